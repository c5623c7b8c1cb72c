/*
 * Draws and measures the foot of a paged list through two static functions, heightFor() and
 * paint(), which take status, context, scale and phase as arguments and so need no footer widget.
 * The widget passes its own state to the same pair from heightForWidth() and paintEvent(), so the
 * height it asks for and what it draws follow one set of metrics. Changes of status, visibility
 * and appearance go through syncAnimation(), which alone starts or stops the flame loop; the
 * callback given to the loop asks for a repaint, and paintEvent() then reads the loop's phase.
 */
#include "paging_footer.h"

#include "core/illustration/flame_loop.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/kit_metrics.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QPainter>

namespace vorna {

namespace {

// Empty until the footer sits under the localizations.
QString endText(const QWidget *context)
{
    return AppLocalizations::of(context) ? l10n::endOfResults(context) : QString();
}

}  // namespace

PagingFooter::PagingFooter(PagingFooterStatus status, QWidget *parent)
    : KitWidget(parent)
    , m_status(status)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_flame = new FlameLoop([this] { update(); }, this);
}

void PagingFooter::setStatus(PagingFooterStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    syncAnimation();
    // The height depends on the status (0 when idle), so the layout has to ask for it again; a
    // repaint alone would keep the old space.
    updateGeometry();
    update();
}

void PagingFooter::syncAnimation()
{
    // The constructor leaves the loop alone because the widget is not visible yet; a footer
    // created as loading starts it from showEvent(), when isVisible() is already true.
    m_flame->setRunning(m_status == PagingFooterStatus::loading && isVisible() && !reducedMotion());
}

int PagingFooter::heightFor(PagingFooterStatus status, const QWidget *context, qreal textScale,
                            int width)
{
    switch (status) {
    case PagingFooterStatus::idle:
        return 0;
    case PagingFooterStatus::loading:
        return st::loader.list + 2 * st::pagingFooter.padding;
    case PagingFooterStatus::end: {
        const QFontMetrics metrics(smRegular({}).font(textScale));
        // The width is at least 1 and the 10000 only leaves room downwards, so the wrapped text
        // alone sets the height.
        const QRect text =
            metrics.boundingRect(QRect(0, 0, qMax(1, width), 10000),
                                 Qt::AlignHCenter | Qt::TextWordWrap, endText(context));
        return text.height() + 2 * st::pagingFooter.padding;
    }
    }
    return 0;
}

void PagingFooter::paint(QPainter &painter, const QRect &rect, PagingFooterStatus status,
                         const QWidget *context, qreal textScale, qreal phase)
{
    const VornaTheme &colors = VornaTheme::of(context);
    // Takes off the padding that heightFor() added above and below.
    const QRect inner = rect.adjusted(0, st::pagingFooter.padding, 0, -st::pagingFooter.padding);
    if (status == PagingFooterStatus::loading) {
        const QRectF box(inner.center().x() - st::loader.list / 2.0,
                         inner.center().y() - st::loader.list / 2.0, st::loader.list,
                         st::loader.list);
        IgnitingFlame::paintFrame(painter, box, phase, std::nullopt);
    } else if (status == PagingFooterStatus::end) {
        const TextStyle style = smRegular(colors.textTertiary);
        painter.save();
        painter.setFont(style.font(textScale));
        painter.setPen(style.color);
        painter.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap, endText(context));
        painter.restore();
    }
}

QSize PagingFooter::sizeHint() const
{
    // A footer not laid out yet may be very narrow, which would wrap the text into a tall column:
    // a width of 120 is measured as 200, one of 640 as 640.
    const int width = qMax(200, this->width());
    return {width, heightForWidth(width)};
}

int PagingFooter::heightForWidth(int width) const
{
    return heightFor(m_status, this, textScale(), width);
}

void PagingFooter::changeEvent(QEvent *event)
{
    KitWidget::changeEvent(event);
    // The translated end text may wrap to another number of lines.
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
}

void PagingFooter::appearanceChanged()
{
    syncAnimation();
    KitWidget::appearanceChanged();
}

void PagingFooter::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    syncAnimation();
}

void PagingFooter::hideEvent(QHideEvent *event)
{
    KitWidget::hideEvent(event);
    syncAnimation();
}

void PagingFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, rect(), m_status, this, textScale(), m_flame->phase());
}

}  // namespace vorna
