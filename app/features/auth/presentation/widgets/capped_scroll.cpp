#include "capped_scroll.h"

#include "core/bloc/appearance_change.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>

namespace vorna {

namespace {

// Measures the column at the scroll area's whole width again, as a fresh build measures it:
// a scroll bar shown for a narrower window or a larger text would narrow the column and keep
// itself.
void measureAtWholeWidth(QScrollArea *scroll, QWidget *capped)
{
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QLayout *layout : capped->findChildren<QLayout *>())
        layout->invalidate();
    capped->layout()->activate();
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroll, &request);
}

// Tells the scroll area each time the column's layout was done again: the scroll area
// itself only follows a resize of its widget, so a column that grows or shrinks in place
// (a banner shown, a text wrapping anew) would keep a stale scroll range. A new width of the
// scroll area measures the column at its whole width once the area has handled it.
class ColumnFollower final : public QObject
{
public:
    ColumnFollower(QScrollArea *scroll, QWidget *capped)
        : QObject(capped)
        , m_scroll(scroll)
        , m_capped(capped)
    {
        capped->installEventFilter(this);
        scroll->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_scroll) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() != resize->oldSize().width()) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (m_scroll)
                            measureAtWholeWidth(m_scroll, m_capped);
                    },
                    Qt::QueuedConnection);
            }
        } else if (watched == m_capped && event->type() == QEvent::LayoutRequest) {
            // After the column's own layout has handled the request.
            QMetaObject::invokeMethod(
                this,
                [scroll = m_scroll] {
                    if (!scroll)
                        return;
                    QEvent request(QEvent::LayoutRequest);
                    QCoreApplication::sendEvent(scroll, &request);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QScrollArea> m_scroll;
    QWidget *m_capped;
};

}  // namespace

QScrollArea *makeCappedScroll(QWidget *column, int maxWidth, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // The column's controls take the keyboard, and the area follows the focus: a Tab stop of
    // its own would be an unnamed container on the accessibility tree.
    scroll->setFocusPolicy(Qt::NoFocus);
    // A layout, not a fixed box, carries the column: its height follows its width.
    auto *capped = new QWidget;
    capped->setAutoFillBackground(false);
    column->setAutoFillBackground(false);
    column->setMaximumWidth(maxWidth);
    auto *row = new QHBoxLayout(capped);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(column, 1000);
    row->addStretch(1);
    scroll->setWidget(capped);
    new ColumnFollower(scroll, capped);
    onAppearanceChange(scroll, [scroll, capped] { measureAtWholeWidth(scroll, capped); });
    return scroll;
}

}  // namespace vorna
