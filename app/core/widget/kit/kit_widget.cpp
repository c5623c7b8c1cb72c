/*
 * Resolves text scale and reduced motion from the widget's own override or the media settings
 * above it, and keeps sizes, keyed texts and the focus ring current as events arrive. event()
 * handles appearance changes, text key reads and measuring again on show, while the focus handlers
 * record how focus came, which paintFocusRing consults later. The colour helpers at the end
 * compute contrast from linear light.
 */
#include "kit_widget.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "follow_language.h"
#include "kit_accessible.h"
#include "kit_ink.h"

#include <QFocusEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vorna {

KitWidget::KitWidget(QWidget *parent)
    : QWidget(parent)
{
    installKitAccessibility();
    awaitTextKeys(this);
}

KitWidget::~KitWidget()
{
    stopAwaitingTextKeys(this);
    KitAccessible::widgetGoes(this);
}

qreal KitWidget::textScale() const
{
    if (m_textScale)
        return *m_textScale;
    // An explicit scale has already returned above, so the maximum caps only the followed one:
    // with a maximum of 1.3, a followed 1.5 gives 1.3, but setTextScale(1.5) stays 1.5.
    const double scale = MediaSettings::of(this).textScale;
    const qreal followed = scale > 0 ? scale : 1;
    return m_maxTextScale ? std::min(followed, *m_maxTextScale) : followed;
}

void KitWidget::setTextScale(qreal scale)
{
    m_textScale = scale > 0 ? scale : 1;
    appearanceChanged();
}

void KitWidget::setMaxTextScale(qreal maximum)
{
    m_maxTextScale = maximum > 0 ? maximum : 1;
    appearanceChanged();
}

bool KitWidget::reducedMotion() const
{
    return m_reducedMotion.value_or(MediaSettings::of(this).disableAnimations);
}

void KitWidget::announceCheckedChange()
{
    QAccessible::State changed;
    // The flags name which states changed, not their new values, so this is true for switching off
    // as well.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void KitWidget::announceExpandedChange()
{
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

bool KitWidget::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent()) {
        appearanceChanged();
        return true;
    }
    if (event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange ||
        event->type() == textKeysPlacedEvent()) {
        readTextKeys();
        textKeysRead(this);
    }
    // A layout may have measured the widget before it joined the page whose text scale it
    // takes (a column built before its scroll area is placed): shown at another scale than
    // last time, it is measured again.
    if (event->type() == QEvent::Show && !qFuzzyCompare(textScale(), m_shownScale)) {
        // m_shownScale starts at 0 and textScale() is above 0, so the first show always measures
        // again.
        m_shownScale = textScale();
        updateGeometry();
    }
    return QWidget::event(event);
}

void KitWidget::appearanceChanged()
{
    updateGeometry();
    update();
}

void KitWidget::focusInEvent(QFocusEvent *event)
{
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_keyboardFocus = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break;  // focus comes back as it left
    // A click lands here, and so does a plain setFocus(), whose reason is OtherFocusReason:
    // neither brings up the ring.
    default:
        m_keyboardFocus = false;
        break;
    }
    QWidget::focusInEvent(event);
    update();
}

void KitWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void KitWidget::paintFocusRing(QPainter &painter, const QRectF &box, qreal radius,
                               std::optional<QColor> color) const
{
    if (!showsFocusRing())
        return;
    constexpr qreal kWidth = 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color.value_or(KitInk::focusRing(theme())), kWidth));
    // The pen straddles its path, so the path moves in by half the width: a box from 0 to 40 gives
    // a path from 1 to 39 and a stroke that stays inside the box.
    const QRectF ring = box.adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2);
    const qreal r = qBound(0.0, radius, qMin(ring.width(), ring.height()) / 2);
    painter.drawRoundedRect(ring, r, r);
    painter.restore();
}

namespace {

double channel(double value)
{
    // Undoes the sRGB transfer curve, since luminance weights apply to linear light.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &color)
{
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Lighter over darker, so argument order does not matter: white and black give 1.05 / 0.05 =
    // 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor labelOn(const QColor &background, const QColor &preferred)
{
    return contrastRatio(background, preferred) >= contrastRatio(background, Qt::white)
               ? preferred
               : QColor(Qt::white);
}

}  // namespace vorna
