/*
 * Paints and drives a button whose look, size and behaviour follow from one argument struct.
 * setArgs stores it, then brings size policy, accessibility and flame in line; measuring and
 * painting read it afresh through shared helpers for font, padding and leading width, so a change
 * to such a helper moves both. The pill variants, those wraps() accepts, are painted in
 * paintEvent, the other three in paintCompact. Mouse, keyboard and assistive presses meet in
 * press(), which relies on its callers to have checked hasAction(). Two animations feed m_scale
 * and m_flamePhase and ask for repaints.
 */
#include "cus_button.h"

#include "core/theme/kit_metrics.h"

#include "kit_toggle.h"

#include "core/widget/kit/centre_in_column.h"
#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_ink.h"

#include "core/illustration/igniting_flame.h"
#include "core/text/text_line_height.h"
#include "core/text/whole_tokens.h"
#include "core/text/wrapped_lines.h"
#include "core/theme/color_math.h"
#include "core/theme/vorna_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr qreal kCusButtonPressedScale = 0.985;
constexpr int kCusButtonPressMs = 120;

}  // namespace

CusButton::CusButton(Args args, QWidget *parent)
    : KitWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Parented although a member: members are destroyed before the QObject base and leave its
    // child list then, so the base doesn't delete it a second time.
    m_pressAnimation.setParent(this);
    m_pressAnimation.setDuration(kCusButtonPressMs);
    m_pressAnimation.setEasingCurve(standardEasing());
    connect(&m_pressAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_scale = v.toReal();
        update();
    });
    m_flameAnimation.setParent(this);
    m_flameAnimation.setStartValue(0.0);
    m_flameAnimation.setEndValue(1.0);
    m_flameAnimation.setDuration(IgnitingFlame::periodMs);
    // Loops until syncFlame() stops it; nothing else ends this animation.
    m_flameAnimation.setLoopCount(-1);
    connect(&m_flameAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_flamePhase = v.toReal();
        update();
    });
    // Comes last because setArgs() goes through setPressed() and syncFlame(), which drive the
    // animations configured above.
    setArgs(std::move(args));
}

void CusButton::setArgs(Args args)
{
    // Stored before anything else: wraps(), hasAction() and stretches() below read m_args, and the
    // parameter is moved from after this line.
    m_args = std::move(args);
    switch (m_args.variant) {
    case CusButtonVariant::link:
        // As wide as its label where there is room, down to its widest word where there is
        // not.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        break;
    case CusButtonVariant::toggle:
        // Wider where its layout gives room, down to its widest word where there is none.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        break;
    case CusButtonVariant::block:
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        break;
    default:
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        break;
    }
    if (wraps())
        unsetCursor();
    else
        setCursor(Qt::PointingHandCursor);
    // New arguments can take the action away in the middle of a press. Letting go here brings the
    // scale back to 1, and the mouse release that follows finds m_pressed false and runs nothing.
    if (!hasAction())
        setPressed(false);
    if (m_args.width)
        setFixedWidth(*m_args.width);
    else if (stretches())
        setMaximumWidth(st::button.maxStretchWidth);
    else
        setMaximumWidth(QWIDGETSIZE_MAX);
    // The given label stands when the key yields no text. Read before applyAccessibility(), which
    // takes the label as the accessible name.
    if (const std::optional<QString> label = m_args.labelKey.read(this))
        m_args.label = *label;
    applyAccessibility();
    syncFlame();
    // Variant, padding, font and leading width may all have changed with the arguments, so the
    // layout has to ask for the size hints again.
    updateGeometry();
    update();
}

// Reads the label again through its key and stops when there is no text or the same text, which
// spares the layout a needless pass. Size policy and flame don't depend on the text, so they are
// left as they are.
void CusButton::readTextKeys()
{
    const std::optional<QString> label = m_args.labelKey.read(this);
    if (!label || *label == m_args.label)
        return;
    m_args.label = *label;
    applyAccessibility();
    updateGeometry();
    update();
}

bool CusButton::isFlameRunning() const
{
    return m_flameAnimation.state() == QAbstractAnimation::Running;
}

// Runs the flame only while the button is busy, visible and motion isn't reduced, so it has to be
// called after a change to any of these. A flame already running is left alone and keeps its phase
// instead of starting again from 0.
void CusButton::syncFlame()
{
    if (m_args.busy && isVisible() && !reducedMotion()) {
        if (!isFlameRunning())
            m_flameAnimation.start();
        return;
    }
    // Stopped before the phase is set, so that no later tick replaces the resting value. No
    // repaint is asked for here; setArgs() does that itself.
    m_flameAnimation.stop();
    m_flamePhase = 0.5;
}

void CusButton::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    syncFlame();
}

void CusButton::hideEvent(QHideEvent *event)
{
    KitWidget::hideEvent(event);
    // Once the button has been hidden isVisible() is false, so this call stops the animation
    // instead of letting it ask for repaints nobody sees. showEvent() starts it again if the
    // button is still busy.
    syncFlame();
}

void CusButton::appearanceChanged()
{
    // Reduced motion may be what changed, and a flame already running wouldn't notice by itself.
    syncFlame();
    KitWidget::appearanceChanged();
}

void CusButton::applyAccessibility()
{
    setToolTip(m_args.tooltip);
    setAccessibleName(m_args.label);
    // Compared trimmed and in lower case, so a tooltip " Save" beside the label "save" counts as a
    // repetition and leaves the description empty.
    const bool sameAsLabel = m_args.tooltip.trimmed().toLower() == m_args.label.trimmed().toLower();
    setAccessibleDescription(sameAsLabel ? QString() : m_args.tooltip);
}

void CusButton::accessiblePress()
{
    if (hasAction())
        press();
}

// Doesn't check the action: each caller tests hasAction() first, because calling an empty
// std::function throws. The button may be gone when this returns, so callers touch no member
// afterwards.
void CusButton::press()
{
    // A copy: the action may give the button new arguments, or delete it.
    const std::function<void()> onPressed = m_args.onPressed;
    onPressed();
}

// The empty optional tells a variant without a checked state from a toggle that is merely
// unchecked.
std::optional<bool> CusButton::accessibleChecked() const
{
    if (m_args.variant == CusButtonVariant::toggle)
        return m_args.checked;
    return std::nullopt;
}

bool CusButton::wraps() const
{
    switch (m_args.variant) {
    case CusButtonVariant::primary:
    case CusButtonVariant::secondary:
    case CusButtonVariant::chipAction:
        return true;
    case CusButtonVariant::link:
    case CusButtonVariant::toggle:
    case CusButtonVariant::block:
        return false;
    }
    // Reached only by a value outside the enum. The switch has no default so that a compiler can
    // warn about a new variant that hasn't been sorted into either group.
    return true;
}

// Only the arguments decide: setArgs() doesn't call setEnabled(), so a disabled or busy button
// still receives events and each handler has to ask here. Busy blocks the action without giving
// the button the disabled look.
bool CusButton::hasAction() const
{
    return !m_args.disabled && !m_args.busy && bool(m_args.onPressed);
}

// Depends on nothing but its parameters and ignores disabled and busy, which the callers handle.
// The braces below follow the field order fill, pressed fill, outline, pressed outline, label. Set
// both outlines or neither: paintEvent() dereferences the pressed one after testing only the
// resting one.
ButtonColors CusButton::resolveColors(const VornaTheme &theme, const Args &args)
{
    const auto colorOr = [&theme](const std::optional<ColorRole> &role, const QColor &fallback) {
        return role ? resolveColor(*role, theme) : fallback;
    };
    // Starting colour for primary, toggle and block. The other variants fall back to
    // theme.primaryOnSurface instead when no colour is given.
    const QColor base = colorOr(args.color, theme.accent);
    switch (args.variant) {
    case CusButtonVariant::primary:
        if (args.outlined) {
            // Text and outline stand on the card or page, not on the base colour.
            const QColor outline =
                KitInk::onSurfaces(theme, colorOr(args.borderColor, base), theme.markContrast);
            return {Qt::transparent, withOpacity(base, 0.10), outline, outline,
                    KitInk::onSurfaces(theme, base, theme.textContrast)};
        }
        // The label is matched to the resting fill. args.textColor isn't applied here for the pill
        // variants; labelColor() does that afterwards.
        return {base,
                lerpColor(base, VornaColors::black, 0.12),
                {},
                {},
                readableOn(labelOn(base, theme.onAccent), base, theme.textContrast)};
    // args.color reaches only the label here and args.borderColor only the resting outline. The
    // pressed fill and pressed outline come from the theme whatever the arguments say.
    case CusButtonVariant::secondary:
    case CusButtonVariant::chipAction:
        // The compact variant takes the secondary look.
        return {Qt::transparent, theme.primaryTint,
                KitInk::onSurfaces(theme, colorOr(args.borderColor, theme.primaryOnSurface),
                                   theme.markContrast),
                theme.primaryDeep,
                KitInk::onSurfaces(theme, colorOr(args.color, theme.primaryOnSurface),
                                   theme.textContrast)};
    case CusButtonVariant::link: {
        const QColor ink = colorOr(args.color, theme.primaryOnSurface);
        const QColor label =
            args.ground ? readableOn(ink, resolveColor(*args.ground, theme), theme.textContrast)
                        : KitInk::onSurfaces(theme, ink, theme.textContrast);
        return {Qt::transparent, Qt::transparent, {}, {}, label};
    }
    case CusButtonVariant::toggle: {
        if (args.checked) {
            const QColor label = readableOn(colorOr(args.textColor, labelOn(base, theme.onAccent)),
                                            base, theme.textContrast);
            return {base, base, {}, {}, label};
        }
        // Unchecked, outline and label stand on the ground, the card or page by default.
        const auto readable = [&](double ratio) {
            return args.ground ? readableOn(base, resolveColor(*args.ground, theme), ratio)
                               : KitInk::onSurfaces(theme, base, ratio);
        };
        const QColor edge = readable(theme.markContrast);
        return {Qt::transparent, Qt::transparent, edge, edge, readable(theme.textContrast)};
    }
    case CusButtonVariant::block: {
        // Pressed, the label colour washes over the fill.
        const QColor label = readableOn(colorOr(args.textColor, labelOn(base, theme.onAccent)),
                                        base, theme.textContrast);
        return {base, base, {}, {}, label};
    }
    }
    return {};
}

// Settles the label colour in order: the disabled look wins, then a busy button keeps its
// variant's own colour, and only then does textColor apply to a pill. A checked toggle and a block
// have already taken textColor in resolveColors(); a link doesn't use it.
QColor CusButton::labelColor() const
{
    if (disabledLook())
        return KitInk::disabledLabel(theme());
    const ButtonColors colors = resolveColors(theme(), m_args);
    if (m_args.busy || !m_args.textColor || !wraps())
        return colors.labelColor;
    const QColor text = resolveColor(*m_args.textColor, theme());
    // On a filled button the label stands on the fill, elsewhere on the card or page.
    if (m_args.variant == CusButtonVariant::primary && !m_args.outlined)
        return readableOn(text, colors.fill, theme().textContrast);
    if (m_args.ground)
        return readableOn(text, resolveColor(*m_args.ground, theme()), theme().textContrast);
    return KitInk::onSurfaces(theme(), text, theme().textContrast);
}

int CusButton::minimumHeight() const
{
    return m_args.variant == CusButtonVariant::chipAction ? st::button.chipMinHeight
                                                          : st::button.minHeight;
}

int CusButton::horizontalPadding() const
{
    // A disabled pill takes the compact padding whatever its variant, and leadingWidth() drops its
    // icon as well, so disabling a button can change its size hint.
    if (disabledLook())
        return st::button.compactHorizontalPadding;
    return m_args.variant == CusButtonVariant::chipAction ? st::button.compactHorizontalPadding
                                                          : st::button.horizontalPadding;
}

TextStyle CusButton::labelStyle() const
{
    switch (m_args.variant) {
    case CusButtonVariant::link: {
        // The invalid colour is a placeholder: the next line sets the colour, also over one that
        // came with a given labelStyle.
        TextStyle style = m_args.labelStyle.value_or(smSemibold(QColor()));
        style.color = labelColor();
        return style;
    }
    case CusButtonVariant::toggle:
        return smSemibold(labelColor());
    case CusButtonVariant::block:
        return mdSemibold(labelColor());
    default:
        break;
    }
    // The small face is for a chipAction at rest. Busy or with the disabled look, it falls through
    // to the medium face of the other pills.
    if (m_args.variant == CusButtonVariant::chipAction && !m_args.busy && !disabledLook())
        return smSemibold(labelColor());
    return mdSemibold(labelColor());
}

// The flame's box: the Part's 18 px, grown to the label's line so that the flame reads
// beside the text at any text scale.
int CusButton::busyFlameSide() const
{
    return qMax(st::loader.buttonFlame,
                qCeil(labelStyle().lineHeight(textScale()) * st::loader.buttonFlameToLine));
}

// The icon glyph's box: the label's line.
int CusButton::glyphSide() const
{
    return qCeil(labelStyle().lineHeight(textScale()));
}

// The width of what stands beside the label: the icon and its gap, or the busy flame.
int CusButton::leadingWidth() const
{
    // The order of these tests, disabled, busy, glyph, icon, is the order of the branches in
    // paintEvent(). If the two part, the label is measured beside one thing and painted beside
    // another. A glyph wins over an icon when both are set.
    if (disabledLook())
        return 0;
    const bool hasLabel = !m_args.label.isEmpty();
    if (m_args.busy)
        return busyFlameSide() + (hasLabel ? st::button.iconGap : 0);
    if (!m_args.glyph.isNull())
        return glyphSide() + (hasLabel ? st::button.iconGap : 0);
    if (m_args.icon.isEmpty())
        return 0;
    return QFontMetrics(fontOf(labelStyle())).horizontalAdvance(m_args.icon) +
           (hasLabel ? st::button.iconGap : 0);
}

QFont CusButton::compactFont() const
{
    QFont font = fontOf(labelStyle());
    font.setUnderline(m_args.variant == CusButtonVariant::link);
    return font;
}

// The larger of the font's spacing and the height measured for this label. heightForWidth() and
// the wrapped drawing share it, so the painted lines take up the height that was asked for.
qreal CusButton::compactLinePitch() const
{
    const QFont font = compactFont();
    return qMax(qreal(QFontMetrics(font).lineSpacing()), textLineHeight(font, m_args.label));
}

int CusButton::linkLineCount(int width) const
{
    // At its label's width it stays on one line however the wrapping measures it.
    if (width >= compactSizeHint().width())
        return 1;
    return wordWrappedLineCount(m_args.label, compactFont(), qMax(1, width));
}

int CusButton::toggleLabelWidth(int width) const
{
    // Held at 1 or more, so a pill narrower than its padding still gives the wrapping a positive
    // width. With a lead of 20 and a padding of 12, a width of 120 leaves 120 - 20 - 24 = 76.
    return qMax(1, width - leadingWidth() - 2 * st::toggleButton.horizontalPadding);
}

int CusButton::toggleLineCount(int width) const
{
    if (width >= compactSizeHint().width())
        return 1;
    return wordWrappedLineCount(m_args.label, compactFont(), toggleLabelWidth(width));
}

// The size with the label on one line. The line counts and heightForWidth() compare against it or
// return it, so it must not call them in turn: that would recurse without end.
QSize CusButton::compactSizeHint() const
{
    const QFont font = compactFont();
    const QFontMetrics metrics(font);
    const int text = metrics.horizontalAdvance(m_args.label);
    switch (m_args.variant) {
    case CusButtonVariant::link:
        return {text + st::linkButton.widthSlack, metrics.height()};
    case CusButtonVariant::toggle: {
        const int line = qCeil(textLineHeight(font, m_args.label));
        return {text + leadingWidth() + 2 * st::toggleButton.horizontalPadding,
                qMax(st::toggleButton.minHeight, line + 2 * st::toggleButton.verticalPadding)};
    }
    default: {
        // The flame's side counts even while idle, so a block that turns busy keeps its height.
        const int content = qMax(metrics.height(), st::blockButton.flame);
        return {text + 2 * st::blockButton.horizontalPadding,
                content + 2 * st::blockButton.verticalPadding};
    }
    }
}

QSize CusButton::sizeHint() const
{
    if (m_args.variant == CusButtonVariant::link || m_args.variant == CusButtonVariant::toggle) {
        // Fixed vertically: the layout takes the height at the width it gave.
        const int natural = compactSizeHint().width();
        return {natural, heightForWidth(hintWidth(*this, natural))};
    }
    if (!wraps())
        return compactSizeHint();
    const QFontMetrics metrics(fontOf(labelStyle()));
    const int width = metrics.horizontalAdvance(m_args.label) + leadingWidth() +
                      2 * horizontalPadding() + st::button.widthSlack;
    const int w = m_args.width.value_or(width);
    return {w, heightForWidth(hintWidth(*this, w))};
}

QSize CusButton::minimumSizeHint() const
{
    // A block may shrink to the width of its flame, less than its label may need; labelFits()
    // tells whether the label still shows whole.
    if (m_args.variant == CusButtonVariant::block)
        return {st::blockButton.flame, compactSizeHint().height()};
    if (m_args.variant == CusButtonVariant::link) {
        // The label breaks between words, never inside one.
        const int least =
            widestWordWidth(m_args.label, compactFont()) + st::linkButton.widthSlack;
        // Measured at the present width when that is above the least, so a link with room to spare
        // doesn't demand the height of its narrowest wrapping.
        return {least, heightForWidth(qMax(least, width()))};
    }
    if (m_args.variant == CusButtonVariant::toggle) {
        const int least = widestWordWidth(m_args.label, compactFont()) + leadingWidth() +
                          2 * st::toggleButton.horizontalPadding;
        // Capped at the one-line width, so the minimum can't exceed what the whole label needs,
        // even if the word is measured a little wider than the line.
        return {qMin(least, compactSizeHint().width()), compactSizeHint().height()};
    }
    if (!wraps())
        return compactSizeHint();
    // A wrapping label breaks between words, never inside one.
    const int label = std::max(st::button.minLabelWidth, longestWordWidth());
    return {2 * horizontalPadding() + leadingWidth() + label, minimumHeight()};
}

int CusButton::longestWordWidth() const
{
    const QFontMetrics metrics(fontOf(labelStyle()));
    int widest = 0;
    // Splits the same text that heightForWidth() measures and paintEvent() draws, so the words
    // counted here are the ones that are set. Repeated spaces add no empty words, and an empty
    // label gives 0.
    for (const QString &word : withTokensKeptWhole(m_args.label).split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

bool CusButton::labelFits() const
{
    if (m_args.label.isEmpty())
        return true;
    // A pixel over still counts as fitting: a widest word of 81 passes in a width of 80. The pill
    // variants, tested last, get no such allowance.
    if (m_args.variant == CusButtonVariant::link)
        return widestWordWidth(m_args.label, compactFont()) <= width() + 1;
    // From the one-line width on, toggleLineCount() doesn't wrap the label, so its words needn't
    // be measured.
    if (m_args.variant == CusButtonVariant::toggle)
        return width() >= compactSizeHint().width() ||
               widestWordWidth(m_args.label, compactFont()) <= toggleLabelWidth(width()) + 1;
    if (!wraps())
        return compactSizeHint().width() <= width() + 1;
    return longestWordWidth() <= width() - 2 * horizontalPadding() - leadingWidth();
}

int CusButton::heightForWidth(int width) const
{
    if (m_args.variant == CusButtonVariant::link) {
        const int lines = linkLineCount(width);
        if (lines == 1)
            return compactSizeHint().height();
        return qCeil(lines * compactLinePitch());
    }
    if (m_args.variant == CusButtonVariant::toggle) {
        const int lines = toggleLineCount(width);
        if (lines == 1)
            return compactSizeHint().height();
        return qMax(st::toggleButton.minHeight,
                    qCeil(lines * compactLinePitch()) + 2 * st::toggleButton.verticalPadding);
    }
    if (!wraps())
        return compactSizeHint().height();
    // The same sum as the available width in paintEvent(). Change both together, or the label may
    // be painted on more lines than this height has room for.
    const int textWidth = qMax(1, width - 2 * horizontalPadding() - leadingWidth());
    const TextStyle style = labelStyle();
    const QFont font = fontOf(style);
    const QFontMetrics metrics(font);
    // A layout asks the same few widths many times while it settles.
    const ShownLabel key{m_args.label, font};
    // Padding and leading width are already taken off textWidth, so label and font are all the key
    // needs. Anything else that comes to affect the wrapping has to join the key, or old line
    // counts stay in use.
    const int *wrapped = m_wrapped.find(key, textWidth);
    if (!wrapped) {
        // The tall box leaves the height unbounded. Its measured height over the line spacing,
        // rounded, gives the lines: 61 px at a spacing of 20 makes 3. The count is held at 1 or
        // more, so an empty label still gets a line.
        const QRect box = metrics.boundingRect(QRect(0, 0, textWidth, 100000),
                                               Qt::AlignHCenter | Qt::TextWordWrap,
                                               withTokensKeptWhole(m_args.label));
        wrapped = &m_wrapped.keep(key, textWidth,
                                  qMax(1, qRound(box.height() / qreal(metrics.lineSpacing()))));
    }
    const int lines = *wrapped;
    // Rounded up after multiplying, so fractions aren't lost per line: 3 lines of 22.4 make 67.2,
    // hence 68.
    const int textHeight =
        qCeil(qMax(qreal(metrics.lineSpacing()), style.lineHeight(textScale())) * lines);
    return qMax(minimumHeight(), textHeight + 2 * st::button.verticalPadding);
}

// Paints link, toggle and block without m_scale. A link, a busy block and a toggle with a wrapped
// label or a glyph finish in their own branch; the rest reach the single drawText at the end.
void CusButton::paintCompact(QPainter &painter)
{
    const ButtonColors colors = resolveColors(theme(), m_args);
    const TextStyle style = labelStyle();
    QFont font = fontOf(style);
    if (m_args.variant == CusButtonVariant::link) {
        font.setUnderline(true);
        painter.setPen(style.color);
        // The same count heightForWidth() uses, so the form painted here agrees with the height
        // the layout was given.
        if (linkLineCount(width()) == 1) {
            painter.setFont(font);
            painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_args.label);
        } else {
            // Narrower than its label: broken between words, each line centred.
            drawCentredWordWrapped(painter, m_args.label, font, {0, 0}, width(), height(),
                                   compactLinePitch());
        }
        paintFocusRing(painter, QRectF(rect()), st::focusRing.width);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_args.variant == CusButtonVariant::toggle) {
        const int inset = st::toggleButton.inset;
        // With a one-line height of 32 and an inset of 1 the radius below is (32 - 2) / 2 = 15. A
        // box grown to 48 for two lines keeps 15 instead of going to 24.
        const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        // A label on more lines than one keeps the one-line pill's round ends.
        const qreal radius = qMin(box.height(), qreal(compactSizeHint().height() - 2 * inset)) / 2;
        // An outline is there only while the toggle is unchecked. The painter still has its
        // default empty brush at this point, so that pill stays hollow.
        if (colors.outline) {
            painter.setPen(QPen(*colors.outline, 1));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.fill);
        }
        painter.drawRoundedRect(box, radius, radius);
        if (showsFocusRing()) {
            const int ring = st::toggleButton.focusInset;
            painter.setPen(QPen(VornaColors::white, 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            // The radius shrinks by the same amount as the box, which keeps the ring's curves
            // parallel to the pill's.
            painter.drawRoundedRect(box.adjusted(ring, ring, -ring, -ring), radius - ring,
                                    radius - ring);
        }
    } else {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), st::blockButton.radius, st::blockButton.radius);
        painter.fillPath(shape, colors.fill);
        if (m_pressed && hasAction())
            painter.fillPath(shape, withOpacity(colors.labelColor, 0.12));
        if (showsFocusRing()) {
            painter.setPen(QPen(colors.labelColor, st::blockButton.focusWidth));
            painter.drawPath(shape);
        }
        if (m_args.busy) {
            const int side = st::blockButton.flame;
            const QRectF flame((width() - side) / 2, (height() - side) / 2, side, side);
            IgnitingFlame::paintFrame(painter, flame, m_flamePhase, std::nullopt);
            return;
        }
    }
    painter.setFont(font);
    painter.setPen(style.color);
    if (m_args.variant == CusButtonVariant::toggle && toggleLineCount(width()) > 1) {
        // Narrower than its label: broken between words, each line centred, after the glyph.
        const int lead = leadingWidth();
        const int room = toggleLabelWidth(width());
        // Comes to the horizontal padding unless the room was held at 1: for a width of 120, a
        // lead of 20 and a room of 76 it is (120 - 96) / 2 = 12.
        const int x = (width() - lead - room) / 2;
        if (!m_args.glyph.isNull() && !disabledLook()) {
            const int side = glyphSide();
            paintVornaIcon(painter, QRectF(x, height() / 2.0 - side / 2.0, side, side),
                           m_args.glyph, side, style.color);
        }
        drawCentredWordWrapped(painter, m_args.label, font, {qreal(x + lead), 0}, room, height(),
                               compactLinePitch());
        return;
    }
    if (m_args.variant == CusButtonVariant::toggle && !m_args.glyph.isNull() && !disabledLook()) {
        // The glyph before the label, the two centred together.
        const int side = glyphSide();
        const int lead = leadingWidth();
        const int text = QFontMetrics(font).horizontalAdvance(m_args.label);
        const int x = (width() - lead - text) / 2;
        paintVornaIcon(painter, QRectF(x, height() / 2.0 - side / 2.0, side, side), m_args.glyph,
                       side, style.color);
        painter.drawText(QRect(x + lead, 0, text + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_args.label);
        return;
    }
    // Without a wrap flag the label stays on one line, so a block narrower than its label shows it
    // cut off at both sides.
    painter.drawText(rect(), Qt::AlignCenter, m_args.label);
}

void CusButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!wraps()) {
        paintCompact(painter);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // With keyboard focus the ring takes the outer edge and the pill stands inside it.
    const qreal edge = st::button.edgeInset + (showsFocusRing() ? st::focusRing.gap : 0);
    QRectF box = QRectF(rect()).adjusted(edge, edge, -edge, -edge);
    // Drawn before the scale is applied, so the ring keeps its size while the pill shrinks inside
    // it.
    paintFocusRing(painter, QRectF(rect()), height() / 2.0);
    if (m_scale != 1) {
        // Painter transforms apply to a point last call first: the centre goes to the origin, is
        // scaled there and goes back, so it stays put. In a box from 0 to 200 the left edge lands
        // on 100 - 100 * 0.985 = 1.5. The label and icon painted later shrink along.
        const QPointF centre = box.center();
        painter.translate(centre);
        painter.scale(m_scale, m_scale);
        painter.translate(-centre);
    }
    const qreal radius = box.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);

    // The disabled look is a plain fill: the outline is left out, also for variants that have one
    // otherwise.
    if (disabledLook()) {
        painter.fillPath(shape, KitInk::disabledFill(colors));
    } else {
        const ButtonColors resolved = resolveColors(colors, m_args);
        const bool pressed = m_pressed && hasAction();
        painter.fillPath(shape, pressed ? resolved.pressedFill : resolved.fill);
        if (resolved.outline) {
            painter.setPen(QPen(pressed ? *resolved.pressedOutline : *resolved.outline,
                                st::button.outlineWidth));
            painter.drawPath(shape);
        }
    }

    const TextStyle style = labelStyle();
    painter.setFont(fontOf(style));
    painter.setPen(style.color);
    const QFontMetrics metrics(painter.font());
    const int padding = horizontalPadding();
    const int lead = leadingWidth();
    const int available = qMax(1, width() - 2 * padding - lead);
    const QRect textBox =
        metrics.boundingRect(QRect(0, 0, available, 100000), Qt::AlignHCenter | Qt::TextWordWrap,
                             withTokensKeptWhole(m_args.label));
    // An empty label counts as 0 wide whatever the measured box says, so a lone flame or glyph
    // stands in the middle.
    const int textWidth = m_args.label.isEmpty() ? 0 : qMin(available, textBox.width());
    // Label and lead are centred as one group: in a width of 200, a lead of 26 and a text of 74
    // start at x = 50.
    const int contentWidth = lead + textWidth;
    int x = (width() - contentWidth) / 2;
    const int midY = height() / 2;

    // While busy x stays where it is: the label starts there and the flame follows it. The glyph
    // and icon branches stand at x themselves and push the label on by the lead. The group is
    // equally wide either way, so it stays centred.
    if (!disabledLook() && m_args.busy) {
        // The igniting flame in the label colour, after the label.
        const int flameX = x + textWidth + (textWidth > 0 ? st::button.iconGap : 0);
        const int side = busyFlameSide();
        const QRectF flame(flameX, midY - side / 2.0, side, side);
        IgnitingFlame::paintFrame(painter, flame, m_flamePhase, style.color);
    } else if (!disabledLook() && !m_args.glyph.isNull()) {
        const int side = glyphSide();
        paintVornaIcon(painter, QRectF(x, midY - side / 2.0, side, side), m_args.glyph, side,
                       style.color);
        x += lead;
    } else if (!disabledLook() && !m_args.icon.isEmpty()) {
        const int iconWidth = metrics.horizontalAdvance(m_args.icon);
        painter.drawText(QRect(x, 0, iconWidth, height()), Qt::AlignCenter, m_args.icon);
        x += lead;
    }
    // The widest line's bounding width can be a pixel short of what shaped text (Devanagari)
    // needs, which would wrap it once more than the height allows. Without a leading glyph
    // the label wraps in the whole width it was measured in; beside one, in its bounding
    // width with a pixel to spare on each side, around the same centre.
    const QRect labelBox = lead == 0 ? QRect(padding, 0, available, height())
                                     : QRect(x - 1, 0, textWidth + 2, height());
    if (!m_args.label.isEmpty())
        painter.drawText(
            labelBox.adjusted(0, st::button.verticalPadding, 0, -st::button.verticalPadding),
            Qt::AlignCenter | Qt::TextWordWrap, withTokensKeptWhole(m_args.label));
}

bool CusButton::stretches() const
{
    return !m_args.width && m_args.variant != CusButtonVariant::link &&
           m_args.variant != CusButtonVariant::toggle;
}

void CusButton::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    // False only for a block, whose height doesn't depend on its width. For the others a new width
    // may break the label into a different number of lines.
    if (hasHeightForWidth())
        refitHeight(*this, *event);
    if (stretches())
        centreInColumn(*this);
}

void CusButton::moveEvent(QMoveEvent *event)
{
    KitWidget::moveEvent(event);
    // A layout can move the button without resizing it, in which case resizeEvent() doesn't run,
    // so the centring is repeated here.
    if (stretches())
        centreInColumn(*this);
}

void CusButton::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    // Only a pill with an action shrinks; the compact variants keep the target 1.
    const qreal target = pressed && hasAction() && wraps() ? kCusButtonPressedScale : 1;
    m_pressAnimation.stop();
    if (reducedMotion() || !isVisible()) {
        m_scale = target;
    } else {
        // Starts from the scale now shown, not from 1 or 0.985: let go at 0.992 halfway through,
        // the pill grows back from 0.992 without a jump.
        m_pressAnimation.setStartValue(m_scale);
        m_pressAnimation.setEndValue(target);
        m_pressAnimation.start();
    }
    // Needed beside the animation's own repaints: a block paints its pressed wash from m_pressed
    // while its scale stays 1, and with reduced motion no animation runs.
    update();
}

// The base handler isn't called, so the event stays accepted and doesn't travel on to the parent,
// even when there is no action to press.
void CusButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && hasAction())
        setPressed(true);
}

void CusButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Read before setPressed() clears it, and cleared before the action runs, because the action
    // may delete the button. Letting go outside the button cancels the press, and so does an
    // action withdrawn in the meantime.
    const bool wasPressed = m_pressed;
    setPressed(false);
    if (wasPressed && hasAction() && rect().contains(event->position().toPoint()))
        press();
}

void CusButton::keyPressEvent(QKeyEvent *event)
{
    // Keys run the action at once, without passing through the pressed state. With no action they
    // go to the base handler like other keys.
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && hasAction()) {
        press();
        return;
    }
    KitWidget::keyPressEvent(event);
}

}  // namespace vorna
