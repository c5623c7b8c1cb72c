/*
 * Lays out a page by hand, without a QLayout: the app bar at the top, the bottom bar at the bottom
 * and the content between them. The constructor wraps the body from the inside out, first the
 * width cap and then the pattern, and afterwards only the outermost wrapper is placed.
 * Construction, resizing, showing, appearance changes and layout requests all lead to
 * placeChildren. The pattern follows the active palette from the first show that finds one.
 */
#include "vorna_scaffold.h"

#include "active_palette.h"
#include "core/bloc/appearance_change.h"
#include "core/bloc/provider.h"
#include "core/illustration/vorna_pattern_background.h"
#include "core/layout/vorna_content_width.h"
#include "core/theme/vorna_theme.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace vorna {

namespace {

// The height the widget takes at this width, held to its own minimum and maximum. A missing bar
// counts as 0, and so does the -1 of an invalid size hint, before the limits apply.
int heightIn(QWidget *widget, int width)
{
    if (!widget)
        return 0;
    const int wanted =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return std::clamp(std::max(wanted, 0), widget->minimumHeight(), widget->maximumHeight());
}

// Paints the scrolling column's fill, which the scroll area turns on, from the column's own
// paint rather than as an opaque background: the repaint manager paints an opaque widget
// inside a page being shown on its own and then again with the page, which would draw the
// whole column twice in the page's first frame. A column whose page turned its fill off
// before it first shows stays clear.
class ColumnFill final : public QObject
{
public:
    using QObject::QObject;

    // Reads the column's fill flag once, at its first show, and turns it off. Without m_shown a
    // second show would read the flag already cleared and lose the fill. Returning false lets each
    // event go on to the column, so its own painting lands on top of the fill.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *column = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            m_fills = column->autoFillBackground();
            column->setAutoFillBackground(false);
        } else if (event->type() == QEvent::Paint && m_fills) {
            // The temporary painter ends with this statement, before the column opens its own; two
            // painters cannot be active on one widget. Only the exposed part is filled.
            QPainter(column).fillRect(static_cast<QPaintEvent *>(event)->rect(),
                                      column->palette().brush(column->backgroundRole()));
        }
        return false;
    }

private:
    bool m_shown = false;
    bool m_fills = false;
};

}  // namespace

VornaScaffold::VornaScaffold(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    QWidget *body = m_args.body ? m_args.body : new QWidget;
    m_args.body = body;
    m_content =
        m_args.fullWidth ? body : new VornaContentWidth(body, VornaContentWidth::pageMaxWidth);
    if (m_args.pattern) {
        // The key given here holds until followPalette reads the active one.
        m_pattern = new VornaPatternBackground(QStringLiteral("maroon"), m_content);
        m_content = m_pattern;
    }
    m_content->setParent(this);
    if (m_args.appBar)
        m_args.appBar->setParent(this);
    if (m_args.bottomBar) {
        m_args.bottomBar->setParent(this);
        // Keeps the bar above the content, which reaches under it with extendBody.
        m_args.bottomBar->raise();
    }
    placeChildren();
}

QColor VornaScaffold::backgroundColor() const
{
    const VornaTheme &theme = VornaTheme::of(this);
    return m_args.backgroundColor ? resolveColor(*m_args.backgroundColor, theme)
                                  : theme.surfaceMuted;
}

QSize VornaScaffold::sizeHint() const
{
    // Widths take the largest and heights add up: content 600 × 400 with bars 56 and 64 high asks
    // for 600 × 520.
    QSize hint = m_content->sizeHint();
    for (QWidget *bar : {m_args.appBar, m_args.bottomBar}) {
        if (bar)
            hint = QSize(std::max(hint.width(), bar->sizeHint().width()),
                         hint.height() + bar->sizeHint().height());
    }
    return hint;
}

void VornaScaffold::placeChildren()
{
    const int width = this->width();
    const int top = heightIn(m_args.appBar, width);
    const int bottom = heightIn(m_args.bottomBar, width);
    if (m_args.appBar)
        m_args.appBar->setGeometry(0, 0, width, top);
    if (m_args.bottomBar)
        m_args.bottomBar->setGeometry(0, height() - bottom, width, bottom);
    // In a frame 800 high with bars of 56 and 64, the content runs from 56 to 736, or to 800 with
    // extendBody. The max below keeps its height at 0 when the bars need more than the frame has.
    const int bodyBottom = m_args.extendBody ? height() : height() - bottom;
    m_content->setGeometry(0, top, width, std::max(0, bodyBottom - top));
}

void VornaScaffold::followPalette()
{
    // Runs on every show, so an active subscription is kept instead of doubled. If no palette was
    // found, the next show looks again.
    if (!m_pattern || m_paletteSubscription.isActive())
        return;
    ActivePalette *palette = ProviderScope::find<ActivePalette>(this);
    if (!palette)
        return;
    m_pattern->setPaletteKey(palette->key.value());
    // The callback holds a guarded pointer and does nothing once the pattern is destroyed.
    QPointer<VornaPatternBackground> pattern = m_pattern;
    m_paletteSubscription = palette->key.listen([pattern](const QString &key) {
        if (pattern)
            pattern->setPaletteKey(key);
    });
}

bool VornaScaffold::event(QEvent *event)
{
    // The bars' heights follow the text scale; a bar that asks for another size is placed
    // again.
    if (event->type() == appearanceChangeEvent() || event->type() == QEvent::LayoutRequest) {
        placeChildren();
        // The size hint includes the bars, so the parent's layout has to ask for it again.
        updateGeometry();
        update();
    }
    return QWidget::event(event);
}

void VornaScaffold::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), backgroundColor());
}

void VornaScaffold::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

void VornaScaffold::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followPalette();
    placeChildren();
}

QWidget *VornaScaffold::scrollingBody(QWidget *content)
{
    // Created without a parent; the scaffold that receives it as its body adopts it. The content
    // must not be null.
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A clear viewport lets the frame's background show through.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    // The filter is a child of content and goes with it. It must be in place before the first
    // show, when it takes over the fill that setWidget turned on.
    content->installEventFilter(new ColumnFill(content));
    return scroll;
}

}  // namespace vorna
