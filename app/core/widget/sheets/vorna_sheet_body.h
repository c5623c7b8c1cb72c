#pragma once

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_widget.h"

#include <QMargins>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

// The body of a sheet: a column that scrolls when the window leaves it too little room,
// above a footer of actions that stays in view. It wants the height of the whole column
// and the footer; given less, only the column gives way.
class VornaSheetBody : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QMargins margins{Spacing::s20, Spacing::s20, Spacing::s20, Spacing::s20};
        int spacing = Spacing::s16;
        // Between the column and the first action.
        int actionsGap = Spacing::s16;
        int actionsSpacing = Spacing::s16;
    };

    explicit VornaSheetBody(Args args, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    // The footer's layout, made on first use; the column then ends at the footer.
    QVBoxLayout *actions();
    // Null while the body has no footer.
    QWidget *actionsArea() const { return m_actionsArea; }
    QScrollArea *scrollArea() const { return m_scroll; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Args m_args;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QWidget *m_actionsArea = nullptr;
    QVBoxLayout *m_actions = nullptr;
};

}  // namespace vorna
