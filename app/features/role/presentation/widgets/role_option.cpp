/*
 * Lays out and paints a selectable card: the two texts are child widgets, while the box, icon and
 * trailing mark are drawn by the card itself. Selection, lock, scale and theme changes all pass
 * through applyLook(), which recolours the texts, places them again and asks for a repaint. The
 * height calculation, the child placement and the painting share textWidth() and rowHeight(), so a
 * measure changed in just one of them pulls the texts away from the icon and the mark.
 */
#include "role_option.h"

#include "core/theme/color_math.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_text.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr qreal kOptionRadius = 16;
constexpr qreal kOptionIconBox = 44;
constexpr qreal kOptionIcon = 24;
constexpr qreal kOptionTrailing = 22;
constexpr int kOptionPadding = 14;
constexpr int kOptionGap = 12;
constexpr qreal kOptionLockedOpacity = 0.55;
constexpr qreal kOptionOutline = 1.2;
constexpr int kOptionTextGap = 2;
constexpr qreal kOptionExtraGap = 10;
constexpr qreal kOptionColumnHint = 320;

}  // namespace

RoleOption::RoleOption(Args args, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_args(std::move(args))
    , m_title(new KitText({}, this))
    , m_description(new KitText({}, this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The texts are the option's name and description, not nodes of their own.
    for (KitText *text : {m_title, m_description}) {
        // Presses on the texts fall through to the card, so the whole surface acts as one button.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->setAccessiblePart(true);
    }
    setTexts(m_args.title, m_args.description);
    applyLook();
}

void RoleOption::setTexts(const QString &title, const QString &description)
{
    // The strings are kept in m_args because applyLook() rebuilds both texts from it; a string set
    // on the child alone would be lost at the next look change.
    m_args.title = title;
    m_args.description = description;
    m_title->setText(title);
    m_description->setText(description);
    setAccessibleName(title);
    setAccessibleDescription(description);
}

void RoleOption::setSelected(bool selected)
{
    // An unchanged state returns early, so no change is announced that did not happen. The
    // announcement comes last because accessibleChecked() reads m_selected.
    if (selected == m_selected)
        return;
    m_selected = selected;
    applyLook();
    announceCheckedChange();
}

void RoleOption::setLocked(bool locked)
{
    m_locked = locked;
    applyLook();
}

void RoleOption::setPageScale(qreal scale)
{
    m_scale = scale;
    applyLook();
}

void RoleOption::setExtraRow(QWidget *row)
{
    // The card owns its extra row, so the old one is deleted here and pointers to it become
    // invalid. Null leaves the card without a row.
    delete m_extra;
    m_extra = row;
    if (row)
        row->setParent(this);
    updateGeometry();
    placeChildren();
}

void RoleOption::setStacked(bool stacked)
{
    m_stacked = stacked;
    updateGeometry();
    placeChildren();
    update();
}

int RoleOption::textTop() const
{
    // Stacked at scale 1, the texts start 44 + 12 = 56 below the top padding, clear of the icon;
    // side by side, they are centred in the row instead.
    return m_stacked ? qRound((kOptionIconBox + kOptionGap) * m_scale) : 0;
}

int RoleOption::textWidth(int width) const
{
    const qreal s = m_scale;
    if (m_stacked)
        return qMax(1, width - 2 * qRound(kOptionPadding * s));
    // At scale 1 a card 320 wide leaves 320 - 28 - 90 = 202 for the texts beside the icon and the
    // mark, against 292 when stacked. The floor of 1 keeps the wrap width positive on a very
    // narrow card.
    return qMax(1, width - 2 * qRound(kOptionPadding * s) -
                       qRound((kOptionIconBox + kOptionGap + kOptionTrailing + kOptionGap) * s));
}

int RoleOption::rowHeight(int width) const
{
    const int text = textWidth(width);
    if (m_stacked)
        return textTop() + m_title->heightForWidth(text) + kOptionTextGap +
               m_description->heightForWidth(text);
    // The icon box sets the least height: texts of 21 and 18 with the gap of 2 need 41, so the row
    // stays 44 at scale 1. Longer texts that wrap make it grow.
    return qMax(qRound(kOptionIconBox * m_scale), m_title->heightForWidth(text) + kOptionTextGap +
                                                      m_description->heightForWidth(text));
}

int RoleOption::heightForWidth(int width) const
{
    const int padding = qRound(kOptionPadding * m_scale);
    int height = 2 * padding + rowHeight(width);
    // The extra row gets its hinted width, capped at the room between the paddings.
    // placeChildren() repeats this calculation, and the two must agree or the row would not fit
    // the height reserved here.
    if (m_extra) {
        const int room = width - 2 * padding;
        const int extra = m_extra->hasHeightForWidth()
                              ? m_extra->heightForWidth(qMin(room, m_extra->sizeHint().width()))
                              : m_extra->sizeHint().height();
        height += qRound(kOptionExtraGap * m_scale) + extra;
    }
    return height;
}

QSize RoleOption::sizeHint() const
{
    const int width = qRound(kOptionColumnHint * m_scale);
    return {width, heightForWidth(width)};
}

QSize RoleOption::minimumSizeHint() const
{
    // The height is measured at the card's current width, not at the minimum width, where the
    // wrapped texts would demand far more height than the card needs.
    return {qRound((kOptionIconBox + kOptionTrailing) * m_scale) + 2 * kOptionPadding,
            heightForWidth(qMax(width(), 1))};
}

void RoleOption::placeChildren()
{
    const qreal s = m_scale;
    const int padding = qRound(kOptionPadding * s);
    const int text = textWidth(width());
    const int row = rowHeight(width());
    const int titleHeight = m_title->heightForWidth(text);
    const int descriptionHeight = m_description->heightForWidth(text);
    const int left = m_stacked ? padding : padding + qRound((kOptionIconBox + kOptionGap) * s);
    // Centres the two texts as one block. With 21 and 18 in a row of 44, the spare 3 gives an
    // integer offset of 1; when the texts themselves set the row height, the offset is 0.
    int top = m_stacked ? padding + textTop()
                        : padding + (row - titleHeight - kOptionTextGap - descriptionHeight) / 2;
    m_title->setGeometry(left, top, text, titleHeight);
    top += titleHeight + kOptionTextGap;
    m_description->setGeometry(left, top, text, descriptionHeight);
    if (m_extra) {
        const int room = width() - 2 * padding;
        const int extraWidth = qMin(room, m_extra->sizeHint().width());
        const int extraHeight = m_extra->hasHeightForWidth() ? m_extra->heightForWidth(extraWidth)
                                                             : m_extra->sizeHint().height();
        m_extra->setGeometry(padding, padding + row + qRound(kOptionExtraGap * s), extraWidth,
                             extraHeight);
    }
}

void RoleOption::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    placeChildren();
}

bool RoleOption::dimmed() const
{
    // High contrast keeps a locked card at full strength: its lock says it is locked.
    return m_locked && theme().textContrast <= kTextContrast;
}

QColor RoleOption::fillColor() const
{
    const VornaTheme &colors = theme();
    if (m_selected)
        return VornaColors::white;
    // Light enough to show as a card, dark enough for its white texts.
    return readableOn(lerpColor(colors.primary, VornaColors::white, 0.1), VornaColors::white,
                      colors.textContrast);
}

// Unselected ink is checked against fillColor(), selected ink against white, which is what
// fillColor() returns for a selected card. A new selected fill has to be changed in both methods.
QColor RoleOption::inkColor() const
{
    const VornaTheme &colors = theme();
    // The selected card stays light in both modes: its ink is a deep shade of the brand.
    if (m_selected)
        return readableOn(lerpColor(colors.primary, VornaColors::black, 0.55), VornaColors::white,
                          colors.textContrast);
    return readableOn(VornaColors::white, fillColor(), colors.textContrast);
}

void RoleOption::applyLook()
{
    const qreal s = m_scale;
    // The texts are children: they take the locked look's opacity in their colour, as far as
    // they stay readable on the card.
    const QColor ground = fillColor();
    const double ratio = theme().textContrast;
    // The fade is blended into the ground before the contrast check, so readableOn() judges the
    // colour that is really seen. The description starts from this result, so it carries the
    // locked fade already and adds only its own 85 %.
    const QColor ink = readableOn(
        composeOver(withOpacity(inkColor(), dimmed() ? kOptionLockedOpacity : 1), ground), ground,
        ratio);
    const QColor description =
        readableOn(composeOver(withOpacity(ink, 0.85), ground), ground, ratio);
    // The style functions capture the scale and colour by value and ignore the theme they are
    // handed, so they go stale until applyLook() runs again.
    m_title->setArgs({.text = m_args.title, .style = [s, ink](const VornaTheme &) {
                          TextStyle style = mdSemibold(ink);
                          style.size = 16 * s;
                          style.height = 1.3;
                          return style;
                      }});
    m_description->setArgs(
        {.text = m_args.description, .style = [s, description](const VornaTheme &) {
             TextStyle style = smRegular(description);
             style.size = 13 * s;
             style.height = 1.4;
             return style;
         }});
    updateGeometry();
    placeChildren();
    update();
}

void RoleOption::appearanceChanged()
{
    KitPressable::appearanceChanged();
    // Needed because the colours held by the texts were computed from the previous theme.
    applyLook();
}

void RoleOption::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    const qreal s = m_scale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // This opacity covers the box, the icon and the mark, which therefore use the plain
    // inkColor(); the colours from applyLook() would be faded twice.
    if (dimmed())
        painter.setOpacity(kOptionLockedOpacity);
    // A stroke is centred on its path, so the box is inset by half the pen, 0.6 on each side, to
    // keep the outline from being clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(kOptionOutline / 2, kOptionOutline / 2,
                                               -kOptionOutline / 2, -kOptionOutline / 2);
    const qreal radius = kOptionRadius * s;
    painter.setPen(QPen(m_selected ? VornaColors::white : withOpacity(VornaColors::white, 0.35),
                        kOptionOutline));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, radius, radius);

    const QColor ink = inkColor();
    const qreal padding = kOptionPadding * s;
    const qreal iconBox = kOptionIconBox * s;
    // The icon and the mark sit beside the texts, or above them when stacked.
    const qreal rowHeight = m_stacked ? iconBox : this->rowHeight(width());
    const qreal rowTop = padding;
    // When stacked, the row is as high as the icon box, so the icon's offset is 0 and the smaller
    // mark is centred beside it, (44 - 22) / 2 = 11 lower at scale 1.
    const QRectF iconRect(padding, rowTop + (rowHeight - iconBox) / 2, iconBox, iconBox);
    painter.setPen(Qt::NoPen);
    const QColor iconFill = m_selected ? lerpColor(VornaColors::white, colors.primary, 0.1)
                                       : withOpacity(VornaColors::white, 0.14);
    painter.setBrush(iconFill);
    painter.drawRoundedRect(iconRect, 12 * s, 12 * s);
    const QColor iconInk =
        m_selected ? readableOn(colors.primary, iconFill, colors.textContrast) : ink;
    paintVornaIcon(painter, iconRect, m_args.icon, kOptionIcon * s, iconInk);

    const qreal trailing = kOptionTrailing * s;
    const QRectF trailingRect(width() - padding - trailing, rowTop + (rowHeight - trailing) / 2,
                              trailing, trailing);
    // The lock is tested first, so a card that is both locked and selected shows the lock and not
    // the check.
    if (m_locked)
        paintVornaIcon(painter, trailingRect, VornaIcon{QStringLiteral("lock_outline")}, trailing,
                       ink);
    else if (m_selected)
        paintVornaIcon(painter, trailingRect, VornaIcon{QStringLiteral("check_circle")}, trailing,
                       readableOn(colors.primary, VornaColors::white, colors.textContrast));
    // Full opacity returns before the focus ring, which stays at full strength on a dimmed card.
    // The ring's radius shrinks by the same 3 as its inset, keeping its corners parallel to the
    // card's.
    painter.setOpacity(1);
    paintFocusRing(painter, QRectF(rect()).adjusted(3, 3, -3, -3), radius - 3,
                   m_selected ? std::optional<QColor>(colors.primary)
                              : std::optional<QColor>(colors.accent));
}

}  // namespace vorna
