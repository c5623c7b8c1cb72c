/*
 * Flows children into lines, wrapping when the next one would pass the right edge. One function,
 * arrange(), does both measuring and placing: heightForWidth() runs it without applying, while
 * resizes, option changes and child events run it with the geometry applied. Sharing the loop
 * keeps the reported height equal to the height the placed lines take.
 */
#include "flow_row.h"

#include <QEvent>

#include <vector>

namespace vorna {

FlowRow::FlowRow(int spacing, QWidget *parent)
    : QWidget(parent)
    , m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void FlowRow::add(QWidget *child)
{
    child->setParent(this);
    // Showing or hiding a child is delivered to the child, so the row has to watch it to close or
    // open the gap.
    child->installEventFilter(this);
    m_children << child;
    updateGeometry();
}

bool FlowRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
        updateGeometry();
        arrange(width(), true);
    }
    return QWidget::eventFilter(watched, event);
}

void FlowRow::setCentred(bool centred)
{
    // Centring moves children within their lines and leaves the height alone, so no
    // updateGeometry() is needed.
    m_centred = centred;
    arrange(width(), true);
}

void FlowRow::setLinesCentred(bool centred)
{
    m_linesCentred = centred;
    arrange(width(), true);
}

int FlowRow::arrange(int width, bool apply) const
{
    struct Placed
    {
        QWidget *child;
        QRect box;
    };
    std::vector<Placed> line;
    // Moves the line's children right by half the room left after them, when centred, and
    // each down by half the room its line leaves under it, when the lines centre theirs.
    const auto finishLine = [&] {
        // QRect::right() is x + width - 1, hence the extra 1: in a width of 100, a last box at 40
        // that is 30 wide has right 69, leaves 30 free and shifts the line by 15.
        const int shift = m_centred && !line.empty() ? (width - line.back().box.right() - 1) / 2 : 0;
        int tallest = 0;
        for (const Placed &placed : line)
            tallest = qMax(tallest, placed.box.height());
        if (apply) {
            for (const Placed &placed : line) {
                const int down = m_linesCentred ? (tallest - placed.box.height()) / 2 : 0;
                placed.child->setGeometry(placed.box.translated(qMax(shift, 0), down));
            }
        }
        line.clear();
    };
    int x = 0;
    int y = 0;
    int lineHeight = 0;
    for (QWidget *child : m_children) {
        // A hidden child takes no room.
        if (child->isHidden())
            continue;
        QSize size = child->sizeHint();
        size.setWidth(qMin(size.width(), width));
        if (child->hasHeightForWidth())
            size.setHeight(child->heightForWidth(size.width()));
        // The x > 0 test keeps a line's first child from wrapping. With width 100 and spacing 8,
        // two children of 50 need 58 + 50 = 108, so the second wraps.
        if (x > 0 && x + size.width() > width) {
            finishLine();
            x = 0;
            y += lineHeight + m_spacing;
            lineHeight = 0;
        }
        line.push_back({child, QRect(QPoint(x, y), size)});
        x += size.width() + m_spacing;
        lineHeight = qMax(lineHeight, size.height());
    }
    // The last line has no wrap to close it, so it is placed here.
    finishLine();
    return y + lineHeight;
}

int FlowRow::heightForWidth(int width) const
{
    return arrange(width, false);
}

QSize FlowRow::sizeHint() const
{
    // Before the row has a width, 400 stands in so that a height can be computed.
    return {width() > 0 ? width() : 400, heightForWidth(width() > 0 ? width() : 400)};
}

bool FlowRow::event(QEvent *event)
{
    // A child asks for another size (larger text): pass it up and lay out again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        arrange(width(), true);
        return true;
    }
    return QWidget::event(event);
}

void FlowRow::resizeEvent(QResizeEvent *)
{
    arrange(width(), true);
}

}  // namespace vorna
