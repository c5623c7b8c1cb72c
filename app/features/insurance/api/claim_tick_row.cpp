/*
 * Builds and paints one tickable row, with a wrapping text child to the right of a marker that
 * paintEvent draws by hand. A tap only calls the callback with the opposite flag; the row looks
 * the same until the owner calls setTicked, which stores the flag, tells accessibility and
 * repaints. The marker's place comes from the same constants that set the layout's margins, so
 * text and marker stay apart.
 */
#include "claim_tick_row.h"

#include "claim_glyph.h"

#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kTickMarker = 22;
constexpr int kTickPadding = 8;
constexpr qreal kTickWash = 0.16;

}  // namespace

// m_key copies the text before m_text moves it away, which relies on m_key being declared before
// m_text.
ClaimTickRow::ClaimTickRow(TextKey text, bool ticked, Marker marker,
                           std::function<void(bool)> onChanged, QWidget *parent)
    : KitPressable({}, parent)
    , m_key(text)
    , m_text(new KitText({.key = std::move(text),
                          .style = TextLook{TextStyleName::smMedium, ColorRole::textPrimary}}))
    , m_marker(marker)
    , m_ticked(ticked)
{
    // Reads m_ticked at the time of the tap, so the reported flag is the opposite of what the row
    // shows then.
    setOnTap([this, onChanged = std::move(onChanged)] {
        if (onChanged)
            onChanged(!m_ticked);
    });
    auto *row = new QHBoxLayout(this);
    // The left margin keeps the marker's strip free: 8 of padding and 22 of marker, then a gap
    // before the text.
    row->setContentsMargins(kTickPadding + kTickMarker + Spacing::s12, kTickPadding, kTickPadding,
                            kTickPadding);
    row->addWidget(m_text, 1, Qt::AlignVCenter);
    m_text->setAccessiblePart(true);
    setMinimumHeight(kTickMarker + 2 * kTickPadding);
}

void ClaimTickRow::setTicked(bool ticked)
{
    // Setting the same flag again must not announce a change that did not happen.
    if (m_ticked == ticked)
        return;
    m_ticked = ticked;
    announceCheckedChange();
    update();
}

QRectF ClaimTickRow::markerRect() const
{
    // Centred on the row's height: a row 38 high puts the marker's top at (38 - 22) / 2 = 8.
    return QRectF(kTickPadding, (height() - kTickMarker) / 2.0, kTickMarker, kTickMarker);
}

void ClaimTickRow::readTextKeys()
{
    setAccessibleName(m_key.read(this).value_or(QString()));
}

void ClaimTickRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box = markerRect();
    if (m_marker == Marker::round) {
        if (m_ticked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(composeOver(withOpacity(VornaColors::successDark, kTickWash),
                                         colors.surface));
            painter.drawEllipse(box);
            paintVornaIcon(painter, box, {QStringLiteral("check")}, 16,
                           ClaimGlyph::success(colors));
        } else {
            painter.setPen(QPen(colors.borderStrong, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        }
    } else {
        // Drawn 2 smaller on each side, so the square is 18 wide in the 22 marker.
        const QRectF square = box.adjusted(2, 2, -2, -2);
        if (m_ticked) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.primaryOnSurface);
            painter.drawRoundedRect(square, 4, 4);
            paintVornaIcon(
                painter, square, {QStringLiteral("check")}, 16,
                readableOn(colors.surface, colors.primaryOnSurface, colors.markContrast));
        } else {
            painter.setPen(QPen(colors.borderStrong, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(square, 4, 4);
        }
    }
    paintFocusRing(painter, QRectF(rect()), Radius::r8);
}

}  // namespace vorna
