/*
 * Shows a state of a page as a bordered card with an animated icon, a title, and a body and button
 * when there is something to put in them. Child widgets carry the texts and the action, while the
 * card paints the icon itself, around the centre of an empty widget that reserves its room in the
 * layout. A looping animation writes its progress to m_value and asks for a repaint; paintEvent()
 * turns the kind and m_value into a pose through StateIconMotion::at(). restyle() sets the labels'
 * fonts and colours when the card is shown, gets another parent or hears of a new appearance.
 */
#include "vorna_state_card.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

constexpr int kStateDisc = 56;

struct KindLook
{
    QColor disc;
    QColor icon;
};

KindLook lookOf(const VornaTheme &theme, VornaStateKind kind)
{
    switch (kind) {
    case VornaStateKind::empty:
        return {theme.primaryTint, theme.primaryOnSurface};
    case VornaStateKind::error:
        return {theme.dangerTint, theme.danger};
    case VornaStateKind::offline:
        return {theme.surfaceMuted, theme.textSecondary};
    case VornaStateKind::permissionDenied:
        return {theme.accentTint, theme.onAccentTint};
    }
    return {theme.primaryTint, theme.primaryOnSurface};
}

QString glyphOf(VornaStateKind kind)
{
    switch (kind) {
    case VornaStateKind::empty:
        return QStringLiteral("\u25A1");
    case VornaStateKind::error:
        return QStringLiteral("!");
    case VornaStateKind::offline:
        return QStringLiteral("\u2300");
    case VornaStateKind::permissionDenied:
        return QStringLiteral("\u2316");
    }
    return {};
}

}  // namespace

// v runs from 0 to 1 over one loop and t folds it: 1 at both ends, 0 at v = 0.5. The moves built
// on 1 - t therefore start and end in the same pose, and the loop has no jump. For v = 0.25, t is
// 0.5 and the error icon's scale is 1.04.
StateIconMotion StateIconMotion::at(VornaStateKind kind, qreal v)
{
    const qreal t = std::abs(2 * v - 1);
    StateIconMotion motion;
    switch (kind) {
    case VornaStateKind::empty:
        // Swings between -1.5 at the ends of the loop and -3.3 in the middle, so this icon stays a
        // little above the disc's centre.
        motion.dy = (1 - t) * -3 * 2 * 0.3 - 1.5;
        break;
    case VornaStateKind::error:
        motion.scale = 1 + 0.08 * (1 - t);
        break;
    case VornaStateKind::offline:
        // Uses v itself: the ripple grows from 1 to 1.5 times and has faded out by the time the
        // loop starts over.
        motion.rippleScale = 1 + 0.5 * v;
        motion.rippleOpacity = qBound(0.0, 1 - v, 1.0);
        break;
    case VornaStateKind::permissionDenied:
        motion.dy = -2.5 * (1 - t);
        break;
    }
    return motion;
}

int StateIconMotion::periodMs(VornaStateKind kind)
{
    switch (kind) {
    case VornaStateKind::empty:
        return 2200;
    case VornaStateKind::error:
        return 1600;
    case VornaStateKind::offline:
    case VornaStateKind::permissionDenied:
        return 1800;
    }
    return 1800;
}

// Each kind takes its colours from the theme, and error is the one that changes the variant as
// well. The label doubles as the tooltip.
CusButton::Args VornaStateCard::actionArgs(const VornaTheme &theme, const Args &args)
{
    CusButton::Args button{
        .label = args.actionLabel, .tooltip = args.actionLabel, .onPressed = args.onAction};
    switch (args.kind) {
    case VornaStateKind::error:
        button.variant = CusButtonVariant::secondary;
        button.textColor = theme.primaryOnSurface;
        button.color = theme.primaryOnSurface;
        break;
    case VornaStateKind::offline:
        button.textColor = theme.accent;
        button.color = theme.primary;
        break;
    case VornaStateKind::empty:
    case VornaStateKind::permissionDenied:
        button.textColor = theme.onAccent;
        button.color = theme.accent;
        break;
    }
    return button;
}

VornaStateCard::VornaStateCard(Args args, bool reducedMotion, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    setReducedMotion(reducedMotion);
    setMinimumHeight(200 + m_args.margin.top() + m_args.margin.bottom());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(m_args.margin + QMargins(16, 20, 16, 20));
    layout->setSpacing(10);
    layout->addStretch(1);
    m_icon = new QWidget(this);
    // 84 pixels, one and a half discs: the room the ripple needs at its largest scale of 1.5.
    m_icon->setFixedSize(kStateDisc * 3 / 2, kStateDisc * 3 / 2);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_title = new QLabel(m_args.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_title);
    if (!m_args.body.isEmpty()) {
        QString body = m_args.body;
        // The detail only extends the body; without a body it isn't shown.
        if (!m_args.detail.isEmpty())
            body += QLatin1Char(' ') + m_args.detail;
        m_body = new QLabel(body, this);
        m_body->setTextFormat(Qt::PlainText);
        m_body->setWordWrap(true);
        m_body->setAlignment(Qt::AlignHCenter);
        layout->addWidget(m_body);
    }
    // A label without a callback, or a callback without a label, makes no button, so later code
    // checks m_button for null.
    if (!m_args.actionLabel.isEmpty() && m_args.onAction) {
        m_button = new CusButton(actionArgs(theme(), m_args), this);
        layout->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(StateIconMotion::periodMs(m_args.kind));
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toReal();
        update();
    });
    // Comes last, since it may start the animation, whose duration, loop count and connection must
    // be in place by then.
    setMotionReduced(reducedMotion);
}

void VornaStateCard::setMotionReduced(bool reduced)
{
    setReducedMotion(reduced);
    if (reduced) {
        m_animation.stop();
        // The pose at 0 is the one to rest in: the offline ripple then has the disc's own size and
        // colour and lies under it.
        m_value = 0;
        update();
    } else if (m_animation.state() != QAbstractAnimation::Running) {
        m_animation.start();
    }
}

void VornaStateCard::restyle()
{
    const VornaTheme &colors = theme();
    const auto style = [this](QLabel *label, const TextStyle &text) {
        label->setFont(fontOf(text));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, text.color);
        label->setPalette(palette);
    };
    style(m_title, mdSemibold(colors.textPrimary));
    if (m_body)
        style(m_body, smRegular(colors.textTertiary));
    if (m_button)
        m_button->setTextScale(textScale());
}

void VornaStateCard::changeEvent(QEvent *event)
{
    KitWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        restyle();
}

void VornaStateCard::appearanceChanged()
{
    restyle();
    KitWidget::appearanceChanged();
}

void VornaStateCard::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    restyle();
}

void VornaStateCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // Half a pixel in on each side puts the 1-pixel outline on pixel centres, which keeps it crisp
    // and inside the card.
    const QRectF card = QRectF(rect().marginsRemoved(m_args.margin)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter.fillPath(shape, colors.surface);
    painter.setPen(QPen(colors.divider, 1));
    painter.drawPath(shape);

    const KindLook look = lookOf(colors, m_args.kind);
    const StateIconMotion motion = StateIconMotion::at(m_args.kind, m_value);
    const QPointF centre = QRectF(m_icon->geometry()).center();
    const QRectF disc(centre.x() - kStateDisc / 2.0, centre.y() - kStateDisc / 2.0, kStateDisc,
                      kStateDisc);
    painter.setPen(Qt::NoPen);
    if (motion.rippleOpacity > 0) {
        painter.save();
        painter.setOpacity(motion.rippleOpacity);
        painter.translate(centre);
        painter.scale(motion.rippleScale, motion.rippleScale);
        painter.translate(-centre);
        painter.setBrush(look.disc);
        painter.drawEllipse(disc);
        painter.restore();
    }
    // Drawn over the ripple and before the moves below, so the disc stays still while the glyph
    // moves.
    painter.setBrush(look.disc);
    painter.drawEllipse(disc);
    painter.translate(0, motion.dy);
    // Moving the origin to the centre and back makes the glyph scale about the disc's centre
    // rather than the widget's corner.
    painter.translate(centre);
    painter.scale(motion.scale, motion.scale);
    painter.translate(-centre);
    QFont font = fontOf(mdSemibold(look.icon));
    font.setPixelSize(26);
    painter.setFont(font);
    painter.setPen(look.icon);
    painter.drawText(disc, Qt::AlignCenter, glyphOf(m_args.kind));
}

}  // namespace vorna
