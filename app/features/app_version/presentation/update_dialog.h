#pragma once

#include "core/widget/buttons/cus_button.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace vorna {

class KitText;

// An alert over the whole window: a scrim and a card with a title, a text and its actions
// one under the other. A dismissible one closes on a click outside the card or on Escape; the other
// stays until an action closes it, and nothing below it can be reached meanwhile.
class UpdateDialog final : public QWidget
{
    Q_OBJECT

public:
    struct Action
    {
        QString label{};
        CusButtonVariant variant = CusButtonVariant::primary;
        // Given the dialog, which the action may close.
        std::function<void(UpdateDialog &dialog)> onPressed{};
    };
    struct Args
    {
        QString title{};
        QString message{};
        std::vector<Action> actions{};
        bool dismissible = true;
    };

    // Opens over context's window.
    static UpdateDialog *open(QWidget *context, Args args);
    // The dialog open over context's window; null when none.
    static UpdateDialog *openOver(const QWidget *context);

    void closeDialog();
    const Args &args() const { return m_args; }
    CusButton *actionButton(int index) const { return m_buttons.at(index); }
    QWidget *card() const { return m_card; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    UpdateDialog(Args args, QWidget *window);
    // The card at its width (at most 360) and the height it needs there, centred.
    void placeCard();

    Args m_args;
    QWidget *m_card;
    std::vector<CusButton *> m_buttons;
    bool m_closed = false;
};

}  // namespace vorna
