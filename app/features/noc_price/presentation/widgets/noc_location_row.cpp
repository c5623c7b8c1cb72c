/*
 * Measures and paints a row with wrapped title and subtitle, an optional leading icon and a
 * trailing mark. readTextKeys turns the keys into the stored strings that both measuring and
 * painting use. textBox and textHeight are shared by heightForWidth and paintEvent, so a change to
 * the padding or gaps has to keep the two in step.
 */
#include "noc_location_row.h"

#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/page_ink.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kNocRowPad = 14;
constexpr qreal kNocRowIcon = 22;
constexpr int kNocRowGap = 12;
constexpr qreal kNocRowRadius = 12;

}  // namespace

NocLocationRow::NocLocationRow(Args args, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_args(std::move(args))
{
    // The layout may change the width, but the height is the one heightForWidth gives for it.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void NocLocationRow::setTexts(TextKey title, TextKey subtitle)
{
    m_args.title = std::move(title);
    m_args.subtitle = std::move(subtitle);
    readTextKeys();
}

void NocLocationRow::readTextKeys()
{
    // While the title cannot be read the old texts stay, which also covers the time before the row
    // is placed.
    const std::optional<QString> title = m_args.title.read(this);
    if (!title)
        return;
    m_title = *title;
    m_subtitle = m_args.subtitle.read(this).value_or(QString());
    setAccessibleName(m_subtitle.isEmpty() ? m_title
                                           : m_title + QStringLiteral(", ") + m_subtitle);
    // A new text may wrap to another number of lines, so the layout has to ask for the height
    // again.
    updateGeometry();
    update();
}

// The trailing icon's room is kept even when none is drawn, so selecting a row does not narrow its
// text. At scale 1 and width 300 the text is 300 - 14 - 48 = 238 wide, or 204 with a leading icon.
// The height is 0 for the caller to fill in.
QRectF NocLocationRow::textBox(int width) const
{
    const qreal icon = kNocRowIcon * textScale();
    const qreal left = kNocRowPad + (m_args.leading.isNull() ? 0 : icon + kNocRowGap);
    const qreal right = kNocRowPad + icon + kNocRowGap;
    return QRectF(left, kNocRowPad, std::max<qreal>(1, width - left - right), 0);
}

int NocLocationRow::textHeight(int width, const QString &text, bool title) const
{
    if (text.isEmpty())
        return 0;
    // Only the font is used here, so the black has no effect.
    const QFont font = fontOf(title ? mdMedium(Qt::black) : smRegular(Qt::black));
    // The very tall rectangle lets the text wrap to as many lines as it needs.
    const QRectF bounds = QFontMetricsF(font).boundingRect(
        QRectF(0, 0, textBox(width).width(), 1e6), Qt::TextWordWrap, text);
    return int(std::ceil(bounds.height()));
}

// The texts or the icon, whichever is taller, plus padding. Heights of 20 and 16 give 20 + 2 + 16
// + 28 = 66; a title of 20 alone is lower than the 22 icon and gives 50.
int NocLocationRow::heightForWidth(int width) const
{
    const int texts = textHeight(width, m_title, true) +
                      (m_subtitle.isEmpty() ? 0 : 2 + textHeight(width, m_subtitle, false));
    return std::max<int>(texts, int(kNocRowIcon * textScale())) + 2 * kNocRowPad;
}

// A row narrower than 240 is measured at 240, so a small width does not ask for a needlessly tall
// row.
QSize NocLocationRow::sizeHint() const
{
    const int width = std::max(this->width(), 240);
    return {width, heightForWidth(width)};
}

QSize NocLocationRow::minimumSizeHint() const
{
    return {120, heightForWidth(std::max(width(), 120))};
}

void NocLocationRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_args.onCard) {
        painter.setPen(QPen(colors.border, 1));
        painter.setBrush(colors.surface);
        painter.drawRoundedRect(box, kNocRowRadius, kNocRowRadius);
    }
    const qreal icon = kNocRowIcon * textScale();
    const QColor accent = PageInk::onCard(colors).accentText;
    if (!m_args.leading.isNull())
        paintVornaIcon(painter, QRectF(kNocRowPad, (height() - icon) / 2, icon, icon),
                       m_args.leading, icon, accent);
    QRectF text = textBox(width());
    const int titleHeight = textHeight(width(), m_title, true);
    const int subtitleHeight = textHeight(width(), m_subtitle, false);
    const int total = titleHeight + (m_subtitle.isEmpty() ? 0 : 2 + subtitleHeight);
    // Centres title and subtitle as one block: in a row of 66 with 38 of text the title starts at
    // 14.
    text.moveTop((height() - total) / 2.0);
    text.setHeight(titleHeight);
    const TextStyle titleStyle =
        m_args.selected
            ? mdSemibold(accent)
            : mdMedium(readableOn(colors.textPrimary, colors.surface, colors.textContrast));
    painter.setFont(fontOf(titleStyle));
    painter.setPen(titleStyle.color);
    painter.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_title);
    if (!m_subtitle.isEmpty()) {
        QRectF sub = text;
        // The same gap of 2 that heightForWidth counts.
        sub.moveTop(text.bottom() + 2);
        sub.setHeight(subtitleHeight);
        painter.setFont(fontOf(smRegular(Qt::black)));
        painter.setPen(readableOn(colors.textSecondary, colors.surface, colors.textContrast));
        painter.drawText(sub, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, m_subtitle);
    }
    const QRectF trailing(width() - kNocRowPad - icon, (height() - icon) / 2, icon, icon);
    // The check mark wins when a row is both selected and set to show a chevron.
    if (m_args.selected)
        paintVornaIcon(painter, trailing, VornaIcon{QStringLiteral("check")}, icon, accent);
    else if (m_args.chevron)
        paintVornaIcon(painter, trailing, VornaIcon{QStringLiteral("chevron_right")}, icon,
                       readableOn(colors.textMuted, colors.surface, colors.markContrast));
    // Drawn last so that nothing in the row covers it.
    paintFocusRing(painter, box, kNocRowRadius);
}

}  // namespace vorna
