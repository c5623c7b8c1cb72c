#include "role_option.h"

#include "core/theme/color_math.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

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

}  // namespace

RoleOption::RoleOption(Args args, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_args(std::move(args))
    , m_outer(new QVBoxLayout(this))
    , m_row(new QHBoxLayout)
    , m_rowHeight(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed))
    , m_title(new KitText({}))
    , m_description(new KitText({}))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_description);
    m_row->addItem(m_rowHeight);
    m_row->addLayout(texts, 1);
    m_outer->addLayout(m_row);
    for (QWidget *text : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_description)})
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    setTexts(m_args.title, m_args.description);
    applyLook();
}

void RoleOption::setTexts(const QString &title, const QString &description)
{
    m_args.title = title;
    m_args.description = description;
    m_title->setText(title);
    m_description->setText(description);
    setAccessibleName(title);
    setAccessibleDescription(description);
}

void RoleOption::setSelected(bool selected)
{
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
    delete m_extra;
    m_extra = row;
    if (row)
        m_outer->addWidget(row);
}

QColor RoleOption::fillColor() const
{
    const VornaTheme &colors = theme();
    if (m_selected)
        return colors.surface;
    return lerpColor(colors.primary, VornaColors::white, 0.1);
}

QColor RoleOption::inkColor() const
{
    const VornaTheme &colors = theme();
    if (m_selected)
        return readableOn(colors.textPrimary, colors.surface);
    return readableOn(VornaColors::white, fillColor());
}

void RoleOption::applyLook()
{
    const qreal s = m_scale;
    const int padding = qRound(kOptionPadding * s);
    // Room for the icon box at the start and the trailing mark at the end.
    m_outer->setContentsMargins(padding, padding, padding, padding);
    m_row->setContentsMargins(qRound((kOptionIconBox + kOptionGap) * s), 0,
                              qRound((kOptionTrailing + kOptionGap) * s), 0);
    m_outer->setSpacing(qRound(10 * s));
    // The row is at least as tall as the icon box.
    m_rowHeight->changeSize(0, qRound(kOptionIconBox * s), QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_row->invalidate();
    // The texts are children: they take the locked look's opacity in their colour.
    const QColor ink = withOpacity(inkColor(), m_locked ? kOptionLockedOpacity : 1);
    m_title->setArgs({.text = m_args.title, .style = [s, ink](const VornaTheme &) {
                          TextStyle style = mdSemibold(ink);
                          style.size = 16 * s;
                          style.height = 1.3;
                          return style;
                      }});
    m_description->setArgs({.text = m_args.description, .style = [s, ink](const VornaTheme &) {
                                TextStyle style = smRegular(withOpacity(ink, 0.85));
                                style.size = 13 * s;
                                style.height = 1.4;
                                return style;
                            }});
    update();
}

void RoleOption::appearanceChanged()
{
    KitPressable::appearanceChanged();
    applyLook();
}

void RoleOption::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    const qreal s = m_scale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_locked)
        painter.setOpacity(kOptionLockedOpacity);
    const QRectF box = QRectF(rect()).adjusted(kOptionOutline / 2, kOptionOutline / 2,
                                               -kOptionOutline / 2, -kOptionOutline / 2);
    const qreal radius = kOptionRadius * s;
    painter.setPen(
        QPen(m_selected ? colors.surface : withOpacity(VornaColors::white, 0.35), kOptionOutline));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, radius, radius);

    const QColor ink = inkColor();
    const qreal padding = kOptionPadding * s;
    const qreal iconBox = kOptionIconBox * s;
    const qreal rowHeight = qMax<qreal>(m_row->geometry().height(), kOptionIconBox * s);
    const qreal rowTop = m_row->geometry().top() + (m_row->geometry().height() - rowHeight) / 2;
    const QRectF iconRect(padding, rowTop + (rowHeight - iconBox) / 2, iconBox, iconBox);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? colors.primaryTint : withOpacity(VornaColors::white, 0.14));
    painter.drawRoundedRect(iconRect, 12 * s, 12 * s);
    const QColor iconInk =
        m_selected ? readableOn(colors.primaryOnSurface, colors.primaryTint) : ink;
    paintVornaIcon(painter, iconRect, m_args.icon, kOptionIcon * s, iconInk);

    const qreal trailing = kOptionTrailing * s;
    const QRectF trailingRect(width() - padding - trailing, rowTop + (rowHeight - trailing) / 2,
                              trailing, trailing);
    if (m_locked)
        paintVornaIcon(painter, trailingRect, VornaIcon{QStringLiteral("lock_outline")}, trailing,
                       ink);
    else if (m_selected)
        paintVornaIcon(painter, trailingRect, VornaIcon{QStringLiteral("check_circle")}, trailing,
                       readableOn(colors.primaryOnSurface, colors.surface));
    painter.setOpacity(1);
    paintFocusRing(painter, QRectF(rect()).adjusted(3, 3, -3, -3), radius - 3,
                   m_selected ? std::nullopt : std::optional<QColor>(colors.accent));
}

}  // namespace vorna
