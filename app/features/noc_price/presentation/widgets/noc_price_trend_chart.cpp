/*
 * Draws a price history as a filled line chart inside a card, with a title and a summary of the
 * span. The received order is reversed once to get the drawing order, and the painter class turns
 * those values into pixel positions for whatever size it is given. The drawing widget builds a new
 * painter at each paint, so the line follows the theme's current colours. The card keeps the
 * history itself, because the summary text is worked out from it on request.
 */
#include "noc_price_trend_chart.h"

#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_location_model.h"

#include "core/text/text_look.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QPolygonF>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

// Room for a dot at the extremes: radius 3.5 plus half of the 2.0 outline is 4.5, so a dot on the
// highest or lowest price is not cut off.
constexpr qreal kNocTrendMargin = 4.5;
constexpr qreal kNocTrendFillOpacity = 0.12;
constexpr qreal kNocTrendLineWidth = 2.5;
// A dot with its outline is 9 wide, so at this distance neighbours still have 1.5 between them.
constexpr qreal kNocTrendDotGap = 10.5;
constexpr qreal kNocTrendDotRadius = 3.5;
constexpr qreal kNocTrendDotOutline = 2.0;
constexpr int kNocTrendHeight = 96;

class TrendDrawing final : public KitWidget
{
public:
    explicit TrendDrawing(std::vector<double> values)
        : m_values(std::move(values))
    {
        setFixedHeight(kNocTrendHeight);
        setAccessibleName(QString());
        setAccessiblePart(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        NocTrendPainter(m_values, colors.accent, colors.surface).paint(painter, size());
    }

private:
    std::vector<double> m_values;
};

}  // namespace

std::vector<double> nocTrendValues(const std::vector<NocPriceHistoryEntry> &history)
{
    std::vector<double> values;
    values.reserve(history.size());
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        values.push_back(it->price);
    return values;
}

NocTrendPainter::NocTrendPainter(std::vector<double> values, QColor line, QColor dotFill)
    : m_values(std::move(values))
    , m_line(line)
    , m_dotFill(dotFill)
{
    // An empty list has no smallest element to dereference; the range then stays 0 to 0. The
    // member is read here, since the parameter has been moved from.
    if (!m_values.empty()) {
        const auto [low, high] = std::minmax_element(m_values.begin(), m_values.end());
        m_min = *low;
        m_max = *high;
    }
}

// For five values from 1800 to 1900 in a 209 by 96 drawing, the inner area is 200 by 87: point 1
// has x = 200 / 4 + 4.5 = 54.5, and a price of 1850 has y = 0.5 * 87 + 4.5 = 48. The index must be
// below the number of values.
QPointF NocTrendPainter::point(std::size_t i, const QSizeF &size) const
{
    const std::size_t n = m_values.size();
    const qreal width = size.width() - 2 * kNocTrendMargin;
    const qreal height = size.height() - 2 * kNocTrendMargin;
    const qreal x = n > 1 ? qreal(i) * width / qreal(n - 1) + kNocTrendMargin : kNocTrendMargin;
    // The ratio is subtracted from 1 because y grows downwards and the highest price belongs at
    // the top. Equal prices would divide by zero, so they take the middle instead.
    const qreal y = m_max != m_min
                        ? (1 - (m_values[i] - m_min) / (m_max - m_min)) * height + kNocTrendMargin
                        : height / 2 + kNocTrendMargin;
    return {x, y};
}

// In a width of 100 the inner 91 is shared by the gaps: nine points stand 11.4 apart and get dots,
// ten stand 10.1 apart and get none.
bool NocTrendPainter::drawsDots(const QSizeF &size) const
{
    const std::size_t n = m_values.size();
    return n > 1 && (size.width() - 2 * kNocTrendMargin) / qreal(n - 1) >= kNocTrendDotGap;
}

// Paints from back to front: area, line, dots. The painter is left with the pen and brush of the
// last stage drawn, so a caller that goes on painting has to set its own.
void NocTrendPainter::paint(QPainter &painter, const QSizeF &size) const
{
    const std::size_t n = m_values.size();
    if (n < 2)
        return;
    QPolygonF line;
    line.reserve(qsizetype(n) + 2);
    for (std::size_t i = 0; i < n; ++i)
        line.append(point(i, size));
    // The area under the line, one convex strip per segment: its upper edge lies under the
    // line's stroke, so it is filled without antialiasing (neighbouring strips then share
    // their edge exactly), which keeps a long jagged history within a frame.
    QColor fill = m_line;
    fill.setAlphaF(kNocTrendFillOpacity);
    // Confines the switched-off antialiasing to the area; the restore brings the caller's setting
    // back for the line and the dots.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The area runs to the lower edge of the drawing, past the margin, so even the lowest price
    // has some fill beneath it.
    const qreal bottom = size.height();
    for (qsizetype i = 1; i < line.size(); ++i) {
        // The corners go round the strip in order: along the line, then back along the bottom.
        // With two vertical sides the shape is convex, as drawConvexPolygon requires.
        const QPointF strip[4] = {line[i - 1], line[i], QPointF(line[i].x(), bottom),
                                  QPointF(line[i - 1].x(), bottom)};
        painter.drawConvexPolygon(strip, 4);
    }
    painter.restore();
    // One segment at a time, with round caps: they join as round joins do, where the stroke
    // of the whole line as one path costs many frames on a long jagged history.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_line, kNocTrendLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (qsizetype i = 1; i < line.size(); ++i)
        painter.drawLine(line[i - 1], line[i]);
    if (!drawsDots(size))
        return;
    // The dots come after the line so that their fill covers the stroke passing through them.
    painter.setPen(QPen(m_line, kNocTrendDotOutline));
    painter.setBrush(m_dotFill);
    for (const QPointF &at : line)
        painter.drawEllipse(at, kNocTrendDotRadius, kNocTrendDotRadius);
}

NocPriceTrendChart::NocPriceTrendChart(std::vector<NocPriceHistoryEntry> history, QWidget *parent)
    : KitWidget(parent)
    , m_history(std::move(history))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Hidden explicitly, so showing the parent does not bring up an empty card. m_drawing stays
    // null in this case, and drawing() returns that null.
    if (m_history.size() < 2) {
        hide();
        return;
    }
    auto *card = new NocCard;
    outer->addWidget(card);
    card->column()->addWidget(new KitText(
        {.key = &l10n::nocTrendTitle,
         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}));
    m_drawing = new TrendDrawing(nocTrendValues(m_history));
    card->column()->addWidget(m_drawing);
    // The same condition under which summary() returns text, so no blank row is added to the card.
    if (!m_history.back().priceDate || !m_history.front().priceDate)
        return;
    card->column()->addWidget(new KitText(
        {.key = [this](const QWidget *) { return summary(); },
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
}

QString NocPriceTrendChart::summary() const
{
    if (m_history.size() < 2)
        return {};
    // Drawn reversed: the first drawn entry is the last received.
    const NocPriceHistoryEntry &first = m_history.back();
    const NocPriceHistoryEntry &last = m_history.front();
    if (!first.priceDate || !last.priceDate)
        return {};
    // The lowest and highest prices come from the whole span, not just its two ends. They are
    // iterators into this list, so it has to live until the text is made.
    const std::vector<double> values = nocTrendValues(m_history);
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const QString pattern = QStringLiteral("yMMMd");
    return l10n::nocTrendSummary(this, formatInKathmandu(*first.priceDate, pattern),
                                 formatInKathmandu(*last.priceDate, pattern), nocMoney(*low),
                                 nocMoney(*high));
}

}  // namespace vorna
