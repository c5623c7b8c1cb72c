/*
 * Paints a group's header and animates two independent numbers, the chevron's turn and its
 * opacity. setExpanded() and the pointer events only choose a target; animate() moves the number
 * there, each step writes the member and repaints, and paintEvent() draws whatever the values are
 * at that moment. The tap callback goes straight to KitPressable and nothing here flips the open
 * state on a tap, so the owner has to call setExpanded().
 */
#include "counter_sidebar_section.h"

#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kSectionHeight = 32;
constexpr qreal kSectionPadding = 12;
constexpr qreal kSectionChevron = 18;

}  // namespace

CounterSidebarSection::CounterSidebarSection(QString title, bool expanded,
                                             std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_title(std::move(title))
    , m_expanded(expanded)
    , m_turn(expanded ? 1 : 0)
    , m_chevron(chevronShown() ? 1 : 0)
{
    for (const auto &[animation, value] :
         {std::pair{&m_turnAnimation, &m_turn}, std::pair{&m_chevronAnimation, &m_chevron}}) {
        // Clang 14 cannot capture a structured binding: capture a copy of the pointer.
        connect(animation, &QVariantAnimation::valueChanged, this,
                [this, target = value](const QVariant &now) {
                    *target = now.toReal();
                    update();
                });
    }
    m_turnAnimation.setEasingCurve(QEasingCurve::InOutQuad);
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CounterSidebarSection::animate(QVariantAnimation &animation, qreal &value, qreal target,
                                    int ms)
{
    // Stopping first keeps a running animation from writing over the value set below. The new run
    // starts from the current value, so a header closed again at a turn of 0.6 goes from 0.6 back
    // to 0 without a jump.
    animation.stop();
    if (reducedMotion() || !isVisible()) {
        value = target;
        update();
        return;
    }
    animation.setDuration(ms);
    animation.setStartValue(value);
    animation.setEndValue(target);
    animation.start();
}

void CounterSidebarSection::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    // Set before the calls below, because accessibleExpanded() and chevronShown() read it.
    m_expanded = expanded;
    announceExpandedChange();
    animate(m_turnAnimation, m_turn, expanded ? 1 : 0, kTurnMs);
    animate(m_chevronAnimation, m_chevron, chevronShown() ? 1 : 0, kFadeMs);
}

QSize CounterSidebarSection::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(xsSemibold(theme().textMuted)));
    return {200, qMax(kSectionHeight, qCeil(metrics.height() + 12))};
}

void CounterSidebarSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    const QFont font = fontOf(xsSemibold(colors.textMuted));
    const QRectF box(rect());
    const QRectF chevron(box.right() - kSectionPadding - kSectionChevron,
                         (box.height() - kSectionChevron) / 2, kSectionChevron, kSectionChevron);
    painter.setFont(font);
    painter.setPen(colors.textMuted);
    // At a width of 200 the chevron starts at 200 - 12 - 18 = 170 and the title gets 170 - 12 - 4
    // = 154, which leaves 4 pixels between them.
    const QRectF text(kSectionPadding, 0, chevron.left() - kSectionPadding - 4, box.height());
    painter.drawText(
        text, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(font).elidedText(m_title.toUpper(), Qt::ElideRight, text.width()));
    if (m_chevron > 0) {
        painter.save();
        painter.setOpacity(m_chevron);
        painter.translate(chevron.center());
        // The origin is at the chevron's centre, so it turns in place; a turn of 0.5 gives 45
        // degrees.
        painter.rotate(90 * m_turn);
        paintVornaIcon(painter, chevron.translated(-chevron.center()),
                       {QStringLiteral("chevron_right")}, kSectionChevron, colors.textMuted);
        painter.restore();
    }
    paintFocusRing(painter, box.adjusted(2, 2, -2, -2), 8);
}

void CounterSidebarSection::enterEvent(QEnterEvent *event)
{
    KitPressable::enterEvent(event);
    animate(m_chevronAnimation, m_chevron, 1, kFadeMs);
}

void CounterSidebarSection::leaveEvent(QEvent *event)
{
    KitPressable::leaveEvent(event);
    // The target comes from m_expanded alone, so it does not depend on what underMouse() says
    // during the event.
    animate(m_chevronAnimation, m_chevron, m_expanded ? 0 : 1, kFadeMs);
}

}  // namespace vorna
