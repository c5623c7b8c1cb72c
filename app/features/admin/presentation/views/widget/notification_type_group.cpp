/*
 * Paints a card of notification types without child widgets, from text boxes worked out
 * beforehand. measure() wraps the texts for one width and stores the boxes and the total height,
 * and the size hints, heightForWidth and paintEvent all go through it. The result is reused until
 * another width is asked for, or until a change of appearance or texts resets m_measuredWidth to
 * -1. Painting steps down the rows just as measuring did, so a change to the spacing must be made
 * in both.
 */
#include "notification_type_group.h"

#include "core/notifications/notification_icon.h"
#include "core/notifications/notification_tap.h"
#include "core/text/cus_text_style.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr int kTypeRowPadX = 12;
constexpr int kTypeRowPadY = 10;
constexpr qreal kTypeIconSize = 38;
constexpr int kTypeIconGap = 12;
constexpr int kTypeDividerIndent = 64;
constexpr qreal kTypeCardRadius = 12;

TextStyle typeNameStyle(const VornaTheme &theme)
{
    TextStyle style = smSemibold(theme.textPrimary);
    style.size = 14;
    style.weight = 600;
    return style;
}

TextStyle typeOpensStyle(const VornaTheme &theme)
{
    TextStyle style = smRegular(theme.textSecondary);
    style.size = 12.5;
    return style;
}

// The style hint lets Qt pick another fixed-width font where the named family is missing. A scale
// of 1.3 gives 14.3, rounded to 14 pixels.
QFont typeWireFont(qreal scale)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(qRound(11 * scale));
    return font;
}

// The great height only keeps the wrapping from being limited downwards. The box keeps the full
// width instead of the measured one, so that drawing breaks the lines where measuring did.
QRect wrappedBox(const QFont &font, int left, int top, int width, const QString &text)
{
    const QRect box = QFontMetrics(font).boundingRect(QRect(left, top, width, 100000),
                                                      Qt::TextWordWrap | Qt::AlignLeft, text);
    return QRect(left, top, width, box.height());
}

}  // namespace

NotificationTypeGroup::NotificationTypeGroup(std::vector<NotificationKind> kinds, QWidget *parent)
    : KitWidget(parent)
    , m_kinds(std::move(kinds))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NotificationTypeGroup::readTextKeys()
{
    // Placed under the localizations, or in another language: the rows are measured again.
    m_measuredWidth = -1;
    updateGeometry();
    update();
}

// Fills the mutable cache, since the const size methods need it. The names are gathered on the way
// for the accessible description.
void NotificationTypeGroup::measure(int width) const
{
    if (width == m_measuredWidth && m_rows.size() == m_kinds.size())
        return;
    // Before the card stands under the localizations there is nothing to measure yet.
    if (!TextKey(&l10n::notifAnyRole).read(this)) {
        // Neither the width nor any rows are recorded here, so the next call tries again.
        m_height = 0;
        return;
    }
    m_measuredWidth = width;
    m_rows.clear();
    const VornaTheme &theme = VornaTheme::of(this);
    const QFont nameFont = fontOf(typeNameStyle(theme));
    const QFont opensFont = fontOf(typeOpensStyle(theme));
    const QFont wireFont = typeWireFont(textScale());
    // If the icon's extent came to 40, left would be 64 and a card 300 wide would leave 224 for
    // the text. The lower bound of 40 keeps the wrapping workable on a very narrow card.
    const int left = kTypeRowPadX + int(notificationIconExtent(kTypeIconSize)) + kTypeIconGap;
    const int textWidth = std::max(40, width - left - kTypeRowPadX);
    int top = 0;
    QStringList names;
    for (const NotificationKind &kind : m_kinds) {
        Row row{.name = notificationTypeName(this, kind.type), .opens = describe(this, kind.tap)};
        int y = top + kTypeRowPadY;
        row.nameBox = wrappedBox(nameFont, left, y, textWidth, row.name);
        // QRect::bottom() is the last row of pixels inside the box, so 1 leads to the first free
        // one and 2 is the gap. A name 18 high at y 10 has its bottom at 27, and the next box
        // starts at 30.
        y = row.nameBox.bottom() + 1 + 2;
        row.opensBox = wrappedBox(opensFont, left, y, textWidth, row.opens);
        y = row.opensBox.bottom() + 1;
        row.wireBox = wrappedBox(wireFont, left, y, textWidth, kind.type);
        y = row.wireBox.bottom() + 1;
        const int iconBottom = top + kTypeRowPadY + int(notificationIconExtent(kTypeIconSize));
        // The taller of the texts and the icon decides: texts that end at 62 beside an icon that
        // ends at 50 make a row of 72, with 10 of padding below.
        row.height = std::max(y, iconBottom) + kTypeRowPadY - top;
        top += row.height + 1;
        names << row.name;
        m_rows.push_back(std::move(row));
    }
    // Each row added one pixel for a divider, but the last has none. Two rows of 72 bring top to
    // 146 and the height to 145.
    m_height = m_rows.empty() ? 2 * kTypeRowPadY : top - 1;
    const_cast<NotificationTypeGroup *>(this)->setAccessibleDescription(names.join(u", "));
}

int NotificationTypeGroup::heightForWidth(int width) const
{
    measure(width);
    return m_height;
}

QSize NotificationTypeGroup::sizeHint() const
{
    // Asking again at the last measured width reuses the cache; 360 serves only until there is
    // one.
    const int width = m_measuredWidth > 0 ? m_measuredWidth : 360;
    return {width, heightForWidth(width)};
}

QSize NotificationTypeGroup::minimumSizeHint() const
{
    return {120, heightForWidth(std::max(120, width()))};
}

// Fonts and text scale decide where lines break, so a new appearance makes the stored boxes stale.
void NotificationTypeGroup::appearanceChanged()
{
    m_measuredWidth = -1;
    updateGeometry();
    update();
}

void NotificationTypeGroup::paintEvent(QPaintEvent *)
{
    // A size hint may have measured for another width since the last paint, and the cache holds
    // one width at a time.
    measure(width());
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(card, kTypeCardRadius, kTypeCardRadius);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawPath(clip);
    // Keeps the dividers, which run to the right edge, inside the rounded corners.
    painter.setClipPath(clip);
    const QFont nameFont = fontOf(typeNameStyle(theme));
    const QFont opensFont = fontOf(typeOpensStyle(theme));
    const QFont wireFont = typeWireFont(textScale());
    int top = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row &row = m_rows[i];
        // measure() adds the rows in the order of m_kinds, so one index serves both.
        const NotificationKind &kind = m_kinds[i];
        paintNotificationIcon(painter, QPointF(kTypeRowPadX, top + kTypeRowPadY), kind.icon,
                              kind.audience, kTypeIconSize, false, theme.surface, theme);
        painter.setPen(theme.textPrimary);
        painter.setFont(nameFont);
        painter.drawText(row.nameBox, Qt::TextWordWrap | Qt::AlignLeft, row.name);
        painter.setPen(theme.textSecondary);
        painter.setFont(opensFont);
        painter.drawText(row.opensBox, Qt::TextWordWrap | Qt::AlignLeft, row.opens);
        painter.setFont(wireFont);
        painter.drawText(row.wireBox, Qt::TextWordWrap | Qt::AlignLeft, kind.type);
        top += row.height;
        if (i + 1 < m_rows.size()) {
            painter.fillRect(QRect(kTypeDividerIndent, top, width() - kTypeDividerIndent, 1),
                             theme.divider);
            top += 1;
        }
    }
}

}  // namespace vorna
