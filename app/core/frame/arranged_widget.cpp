#include "arranged_widget.h"

#include "core/widget/kit/height_follows_width.h"

#include <QEvent>

namespace vorna {

ArrangedWidget::ArrangedWidget(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

bool ArrangedWidget::event(QEvent *event)
{
    // A child asks for another size (a new text, a larger text size): measure again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange();
        return true;
    }
    return QWidget::event(event);
}

void ArrangedWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The vertical policy caps the height at the size hint's: a new width that changes the
    // height needed asks the layout again.
    refitHeight(*this, *event);
    arrange();
}

}  // namespace vorna
