#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <functional>
#include <optional>

class QScrollArea;

namespace vorna {

class CusButton;
class KitText;

// The confirmation body of a sheet: an icon in a circle, the question, an optional
// explanation, a yes button and a no button. Open it with showVornaSheet and a
// transparent background: it draws its own rounded surface and drag handle.
class DailogueYesNoBottomSheet final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onYes{};  // closes the sheet itself, usually with a result
        std::function<void()> onNo{};   // default: close the sheet without a result
        QString yesText{};              // default: the text of "yes"
        QString noText{};               // default: the text of "no"
        QString title{};
        QString message{};  // empty: none
        bool danger = false;
        std::optional<VornaIcon> icon{};  // default: a warning with danger, else a question
    };

    explicit DailogueYesNoBottomSheet(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    VornaIcon icon() const;
    QColor circleColor() const;
    QColor iconColor() const;
    CusButton *yesButton() const { return m_yes; }
    CusButton *noButton() const { return m_no; }
    KitText *titleText() const { return m_title; }
    KitText *messageText() const { return m_message; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyLook();
    void answerNo();

    Args m_args;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QWidget *m_badge = nullptr;
    KitText *m_title = nullptr;
    KitText *m_message = nullptr;
    CusButton *m_yes = nullptr;
    CusButton *m_no = nullptr;
};

}  // namespace vorna
