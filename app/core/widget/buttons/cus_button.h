#pragma once

#include "core/theme/color_role.h"
#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"
#include "l10n/text_key.h"

#include <QFont>
#include <QVariantAnimation>

#include <functional>
#include <optional>

class QPainter;

namespace vorna {

// primary, secondary and chipAction are fully rounded and shrink a little while pressed.
// The others keep still: link is an underlined text without padding or minimum size that
// wraps between words, each line centred, where it is narrower than its label;
// toggle is a pill that shows whether its mode is active (checked), its label wrapping
// between words the same way; block is a full-width
// box with rounded corners that keeps its fill when disabled and shows the flame alone
// while busy.
enum class CusButtonVariant { primary, secondary, chipAction, link, toggle, block };

// The resolved colours of one button look.
struct ButtonColors final
{
    QColor fill{};
    QColor pressedFill{};
    std::optional<QColor> outline{};
    std::optional<QColor> pressedOutline{};
    QColor labelColor{};

    bool operator==(const ButtonColors &) const = default;
};

// The application's one button: a fully rounded, painted box with a label, an optional
// icon glyph and a busy flame.
class CusButton final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString label{};
        // The label by its key, read where the button stands and on every language change;
        // it replaces label once the button lies under localizations.
        TextKey labelKey{};
        QString tooltip{};
        QString icon{};     // a glyph drawn before the label
        VornaIcon glyph{};  // an icon of the icon font before the label, in its colour
        std::optional<int> width{};
        CusButtonVariant variant = CusButtonVariant::primary;
        bool outlined = false;
        bool disabled = false;
        bool busy = false;
        std::function<void()> onPressed{};
        std::optional<ColorRole> textColor{};
        // For toggle: the fill while checked, and the outline and label while not.
        std::optional<ColorRole> color{};
        std::optional<ColorRole> borderColor{};
        bool checked = false;  // toggle only
        // The label's face for link (its colour is the button's label colour).
        std::optional<TextStyle> labelStyle{};
        // What a link, an unchecked toggle or an unfilled button's textColor stands on,
        // against which its colour is made readable; default: the card and page surfaces.
        std::optional<ColorRole> ground{};
    };

    explicit CusButton(Args args, QWidget *parent = nullptr);

    void setArgs(Args args);
    const Args &args() const { return m_args; }

    static ButtonColors resolveColors(const VornaTheme &theme, const Args &args);
    // The colour the label is painted in for the current arguments and theme.
    QColor labelColor() const;
    bool isPressed() const { return m_pressed; }
    // The scale the button is drawn at: 0.985 while pressed with an action, 1 otherwise,
    // animated between the two over 120 ms unless motion is reduced.
    qreal pressScale() const { return m_scale; }
    // Whether a tap would call onPressed.
    bool hasAction() const;
    // The busy flame's animation value: running through its 1600 ms cycle while busy and
    // shown, standing at its full flame (0.5) while motion is reduced.
    qreal flamePhase() const { return m_flamePhase; }
    bool isFlameRunning() const;
    // Whether the label shows whole at the button's width: a wrapping label's every word
    // within the width it wraps in, a one-line label within the button.
    bool labelFits() const;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleActionEnabled() const override { return hasAction(); }
    void accessiblePress() override;
    std::optional<bool> accessibleChecked() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override
    {
        return wraps() || m_args.variant == CusButtonVariant::link ||
               m_args.variant == CusButtonVariant::toggle;
    }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void appearanceChanged() override;
    void readTextKeys() override;

private:
    // The widest word of the label in the label's font.
    int longestWordWidth() const;
    void syncFlame();
    void press();
    // Whether the button stretches with its layout up to the kit's widest button.
    bool stretches() const;
    // Whether the variant is a rounded label box that wraps its label and shrinks while
    // pressed, rather than a link, a toggle or a block.
    bool wraps() const;
    QSize compactSizeHint() const;
    // The label's font of a variant that keeps still, underlined for link.
    QFont compactFont() const;
    // A link's lines at width, broken between words.
    int linkLineCount(int width) const;
    // The pitch a wrapped link's or toggle's lines stand at.
    qreal compactLinePitch() const;
    // A toggle's room for its label at width and its lines there.
    int toggleLabelWidth(int width) const;
    int toggleLineCount(int width) const;
    void paintCompact(QPainter &painter);
    bool disabledLook() const
    {
        return m_args.disabled && !m_args.busy && m_args.variant != CusButtonVariant::block;
    }
    int minimumHeight() const;
    int horizontalPadding() const;
    TextStyle labelStyle() const;
    int leadingWidth() const;
    int busyFlameSide() const;
    int glyphSide() const;
    void setPressed(bool pressed);
    void applyAccessibility();

    // What a wrapped label is set out in: its lines are kept per width for it.
    struct ShownLabel
    {
        QString label;
        QFont font;

        bool operator==(const ShownLabel &) const = default;
    };

    Args m_args;
    mutable MeasuredByWidth<ShownLabel> m_wrapped;
    bool m_pressed = false;
    qreal m_scale = 1;
    QVariantAnimation m_pressAnimation;
    QVariantAnimation m_flameAnimation;
    qreal m_flamePhase = 0.5;
};

}  // namespace vorna
