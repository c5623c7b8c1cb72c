/*
 * Draws frame, icon and an optional prefix itself and lays a frameless, transparent QLineEdit over
 * the rest. m_prefixProgress, from 0 to 1, ties the parts together: it scales prefixWidth, which
 * sets both the editor's left edge and the clip of the painted prefix, so the two slide as one.
 * Whatever changes that width must call placeEditor and update afterwards. restyle gives the
 * editor its font and colours.
 */
#include "sign_in_field.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/page_ink.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace vorna {

namespace {

constexpr int kFieldHeight = 56;
constexpr int kFieldRadius = 16;
constexpr int kFieldIconSlot = 48;
constexpr int kFieldIconSize = 22;
constexpr int kFieldPadding = 14;
constexpr qreal kFieldWeakBorder = 0.4;
constexpr int kFieldPrefixMs = 200;

}  // namespace

// onChanged must hold a function, since the editor's signals call it without a check. It runs on
// selection changes as well as text changes, and also when setText alters the text.
SignInField::SignInField(std::function<void()> onChanged, QWidget *parent)
    : KitWidget(parent)
    , m_editor(new QLineEdit(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_editor);
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textChanged, this, onChanged);
    connect(m_editor, &QLineEdit::selectionChanged, this, onChanged);
    m_prefixAnimation.setDuration(kFieldPrefixMs);
    m_prefixAnimation.setEasingCurve(QEasingCurve::OutCubic);
    // Each step moves the editor and repaints, so that the typed text stays right behind the
    // prefix being revealed.
    connect(&m_prefixAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) {
                m_prefixProgress = value.toReal();
                placeEditor();
                update();
            });
    restyle();
}

void SignInField::setArgs(Args args)
{
    // Read before the new arguments replace the old ones; the comparison below needs both states.
    const bool hadPrefix = !m_args.prefix.isEmpty();
    m_args = std::move(args);
    const bool hasPrefix = !m_args.prefix.isEmpty();
    // Only a prefix with text is remembered, so that one being removed can still be painted while
    // it slides out.
    if (hasPrefix)
        m_shownPrefix = m_args.prefix;
    const qreal target = hasPrefix ? 1 : 0;
    // Only a prefix appearing or disappearing is animated; changing one prefix for another swaps
    // the text at once.
    if (hadPrefix != hasPrefix && isVisible() && !reducedMotion()) {
        m_prefixAnimation.stop();
        // Starts from the current progress, so a reversal does not jump: a prefix removed at 0.6
        // slides from 0.6 back to 0.
        m_prefixAnimation.setStartValue(m_prefixProgress);
        m_prefixAnimation.setEndValue(target);
        m_prefixAnimation.start();
    } else if (m_prefixAnimation.state() != QAbstractAnimation::Running) {
        // Without an animation the end state applies at once. While one runs, a call that leaves
        // the prefix in place, such as a new hint, does not cut it short.
        m_prefixProgress = target;
    }
    m_editor->setPlaceholderText(m_args.hint);
    m_editor->setInputMethodHints(m_args.inputHints);
    m_editor->setAccessibleName(m_args.accessibleName);
    placeEditor();
    update();
}

QString SignInField::text() const
{
    return m_editor->text();
}

void SignInField::setText(const QString &text)
{
    m_editor->setText(text);
}

void SignInField::setStrong(bool strong)
{
    if (m_strong == strong)
        return;
    m_strong = strong;
    update();
}

int SignInField::prefixWidth() const
{
    if (m_shownPrefix.isEmpty())
        return 0;
    // A prefix 48 wide at progress 0.5 counts as 24, and a removed one ends at 0 although its text
    // is still remembered. The font must be the one paintEvent draws with, or the clip would not
    // fit the text.
    return qRound(QFontMetrics(fontOf(mdMedium(QColor()))).horizontalAdvance(m_shownPrefix) *
                  m_prefixProgress);
}

void SignInField::placeEditor()
{
    const int left = kFieldIconSlot + prefixWidth();
    // At a width of 320 with a prefix of 40 the editor starts at 88 and is 218 wide. The lower
    // bound of 0 keeps a very narrow field from giving a negative width.
    m_editor->setGeometry(left, 0, qMax(0, width() - left - kFieldPadding), height());
}

void SignInField::restyle()
{
    m_editor->setFont(fontOf(mdRegular(QColor())));
    const QColor ground = theme().surface;
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Text, readableOn(theme().textPrimary, ground, theme().textContrast));
    palette.setColor(QPalette::PlaceholderText,
                     readableOn(theme().textMuted, ground, theme().textContrast));
    // The editor must not paint a ground of its own, or it would cover the surface and border
    // drawn beneath it.
    palette.setColor(QPalette::Base, Qt::transparent);
    m_editor->setPalette(palette);
    m_editor->setAutoFillBackground(false);
}

// The text scale may have changed, so the prefix is measured again to place the editor, and the
// layout is told to ask for the height again.
void SignInField::appearanceChanged()
{
    restyle();
    placeEditor();
    updateGeometry();
    KitWidget::appearanceChanged();
}

QSize SignInField::sizeHint() const
{
    // Larger text makes the field grow: a line height of 24 gives 48, so the usual 56 holds, while
    // 40 gives 64.
    return {240, qMax(kFieldHeight, qCeil(mdRegular(QColor()).lineHeight(textScale())) + 24)};
}

QSize SignInField::minimumSizeHint() const
{
    return {kFieldIconSlot * 2, sizeHint().height()};
}

void SignInField::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    restyle();
    placeEditor();
}

void SignInField::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    restyle();
    updateGeometry();
}

// Catches presses beside the editor, on the icon or the prefix, and passes the focus on to it.
void SignInField::mousePressEvent(QMouseEvent *)
{
    m_editor->setFocus(Qt::MouseFocusReason);
}

bool SignInField::eventFilter(QObject *watched, QEvent *event)
{
    // The focus belongs to the editor but its border is drawn here, so the field has to repaint
    // when the focus comes or goes. The event itself still goes on to the editor.
    if (watched == m_editor &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return KitWidget::eventFilter(watched, event);
}

void SignInField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = this->theme();
    const bool focused = m_editor->hasFocus();
    const qreal penWidth = focused ? 2 : 1.5;
    // The frame is inset by half the pen, 1 when focused and 0.75 otherwise, so that the whole
    // stroke stays inside the widget.
    const QRectF frame =
        QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    QPainterPath shape;
    shape.addRoundedRect(frame, kFieldRadius, kFieldRadius);
    painter.fillPath(shape, theme.surface);
    const QColor accent = PageInk::onCard(theme).accentEdge;
    // A focused field keeps a full border: the focus must stay visible.
    painter.setPen(
        QPen(m_strong || focused ? accent : withOpacity(accent, kFieldWeakBorder), penWidth));
    painter.drawPath(shape);
    paintVornaIcon(painter, QRectF(0, 0, kFieldIconSlot, height()), m_args.icon, kFieldIconSize,
                   readableOn(theme.textSecondary, theme.surface, theme.textContrast));
    if (prefixWidth() > 0) {
        painter.setFont(fontOf(mdMedium(QColor())));
        painter.setPen(readableOn(theme.textPrimary, theme.surface, theme.textContrast));
        // The text is laid out at full size and the clip uncovers it from the left as the progress
        // grows. Nothing else is painted after it, so the clip needs no undoing.
        painter.setClipRect(QRect(kFieldIconSlot, 0, prefixWidth(), height()));
        painter.drawText(QRect(kFieldIconSlot, 0, width(), height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_shownPrefix);
    }
}

}  // namespace vorna
