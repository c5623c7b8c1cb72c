#pragma once

#include "core/text/cus_text_style.h"
#include "core/text/text_look.h"
#include "core/theme/color_role.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"

#include <QAccessible>
#include <QWidget>

#include <optional>

class QPainter;

namespace vorna {

class KitAccessible;

// What every kit widget shares: the theme in force, the text scale and reduced motion.
// Text scale and reduced motion follow the media settings provided above the widget
// unless the screen sets them; the kit reads no holder. On an appearance change (see
// core/bloc/appearance_change.h) the widget derives its look again.
class KitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KitWidget(QWidget *parent = nullptr);
    ~KitWidget() override;

    qreal textScale() const;
    void setTextScale(qreal scale);
    // The followed text scale goes no higher than maximum (a title that would crowd its page).
    void setMaxTextScale(qreal maximum);
    bool reducedMotion() const;
    void setReducedMotion(bool reduced) { m_reducedMotion = reduced; }

    // How assistive technology sees the widget: its role, whether it can act now, and the
    // action a "press" runs (see kit_accessible.h).
    virtual QAccessible::Role accessibleRole() const { return QAccessible::Client; }
    virtual bool accessibleActionEnabled() const { return false; }
    virtual void accessiblePress() {}
    // A second action, the menu a long press or a secondary click opens; none by default.
    virtual bool accessibleHasMenu() const { return false; }
    virtual void accessibleShowMenu() {}
    // Set for widgets that show an on/off flag.
    virtual std::optional<bool> accessibleChecked() const { return std::nullopt; }
    // Set for widgets that open and close what lies under them (a group's header).
    virtual std::optional<bool> accessibleExpanded() const { return std::nullopt; }
    // A part is drawn as a piece of its parent's node (a text the parent names itself
    // with): assistive technology does not list it among the parent's children.
    bool isAccessiblePart() const { return m_accessiblePart; }
    void setAccessiblePart(bool part) { m_accessiblePart = part; }

    // Whether the widget has focus that the keyboard gave it (Tab, Backtab, a shortcut):
    // the focus ring shows then, and not after a click.
    bool showsFocusRing() const { return hasFocus() && m_keyboardFocus; }

protected:
    // The 2 px ring just inside box while showsFocusRing(): in the kit's focus colour, or in
    // color where the control sits on another background (a header).
    void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius,
                        std::optional<QColor> color = std::nullopt) const;

    const VornaTheme &theme() const { return VornaTheme::of(this); }
    QFont fontOf(const TextStyle &style) const { return style.font(textScale()); }

    // Tells assistive technology that accessibleChecked() changed.
    void announceCheckedChange();
    // The same for accessibleExpanded().
    void announceExpandedChange();

    bool event(QEvent *event) override;
    // Called when the theme or media settings in force changed: sizes and look again.
    virtual void appearanceChanged();
    // Called before the widget first shows and on every language change: a widget given its
    // texts by key (l10n/text_key.h) reads them again where it stands.
    virtual void readTextKeys() {}
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    friend class KitAccessible;

    // The node assistive technology asked for, and whether the widget is going.
    KitAccessible *m_accessible = nullptr;
    bool m_accessibleGone = false;
    bool m_keyboardFocus = false;
    bool m_accessiblePart = false;
    std::optional<qreal> m_textScale;
    std::optional<qreal> m_maxTextScale;
    std::optional<bool> m_reducedMotion;
    qreal m_shownScale = 0;
};

// The WCAG 2 contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

// preferred when its contrast on background is at least that of white, else white.
QColor labelOn(const QColor &background, const QColor &preferred);

}  // namespace vorna
