/*
 * Paints a card for a list or page that has a state to report, with an icon disc, a title and,
 * when given, a paragraph and a button. The constructor makes child widgets for the texts and the
 * button, but only an empty placeholder for the icon, whose geometry tells paintEvent where to
 * draw. A looping animation stores its progress in m_value and asks for a repaint, and
 * StateIconMotion::at turns that value into a pose. restyle() carries theme and text scale to the
 * children, while syncMotion() starts or stops the loop; both run again on show and on appearance
 * changes.
 */
#include "vorna_state_card.h"

#include "core/text/wrapped_lines.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/height_follows_width.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace vorna {

namespace {

constexpr int kStateCardMinHeight = 200;

}  // namespace

// Each kind's icon colour goes through readableOn against its own disc colour, so a tint and its
// icon must be changed as a pair. The switch has no default, which lets a compiler warn about a
// kind left out; the last return serves only a value outside the enumerators.
VornaStateCard::Look VornaStateCard::lookOf(const VornaTheme &theme, VornaStateKind kind)
{
    switch (kind) {
    case VornaStateKind::empty:
        return {theme.primaryTint,
                readableOn(theme.primaryOnSurface, theme.primaryTint, theme.markContrast)};
    case VornaStateKind::error:
        return {theme.dangerTint, readableOn(theme.danger, theme.dangerTint, theme.markContrast)};
    case VornaStateKind::offline:
        return {theme.surfaceMuted,
                readableOn(theme.textSecondary, theme.surfaceMuted, theme.markContrast)};
    case VornaStateKind::permissionDenied:
        return {theme.accentTint,
                readableOn(theme.onAccentTint, theme.accentTint, theme.markContrast)};
    }
    return {theme.primaryTint, theme.primaryOnSurface};
}

namespace {

// The body paragraph, centred, with the detail after a space in a smaller face. The detail is
// a message for people (the text of an error code), so it is set in the text face.
// Both are plain text: the runs are styled by ranges, never parsed as markup.
class StateCardBody final : public QWidget
{
public:
    StateCardBody(QString body, QString detail, QWidget *parent)
        : QWidget(parent)
        , m_body(std::move(body))
        , m_detail(std::move(detail))
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setAccessibleName(text());
    }

    // An unchanged look returns early, so repeated restyle() calls cause no new layout pass. A
    // real change needs updateGeometry() as well as update(), because another font or scale alters
    // the wrapped height.
    void setStyles(TextStyle body, TextStyle detail, qreal textScale)
    {
        if (body == m_bodyStyle && detail == m_detailStyle && qFuzzyCompare(textScale, m_scale))
            return;
        m_bodyStyle = std::move(body);
        m_detailStyle = std::move(detail);
        m_scale = textScale;
        updateGeometry();
        update();
    }

    QString text() const
    {
        return m_detail.isEmpty() ? m_body : m_body + QLatin1Char(' ') + m_detail;
    }

    bool hasHeightForWidth() const override { return true; }
    // Rounded up so that the last line is not cut: text 40.2 px high asks for 41.
    int heightForWidth(int width) const override { return int(std::ceil(layOut(width)->height)); }
    QSize sizeHint() const override { return {200, heightForWidth(hintWidth(*this, 200))}; }
    QSize minimumSizeHint() const override { return {60, heightForWidth(hintWidth(*this, 60))}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        refitHeight(*this, *event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const auto laid = layOut(width());
        laid->layout.draw(&painter, QPointF(0, 0));
    }

private:
    struct Laid
    {
        QTextLayout layout;
        qreal height = 0;
    };

    // Lays the text out afresh for each measure and each paint, so at one width both break the
    // lines alike and there is no stored layout to invalidate. The result lives on the heap
    // because a QTextLayout can be neither copied nor moved.
    std::unique_ptr<Laid> layOut(int width) const
    {
        auto laid = std::make_unique<Laid>();
        QTextLayout &layout = laid->layout;
        layout.setText(text());
        layout.setFont(m_bodyStyle.font(m_scale));
        QTextOption option(Qt::AlignHCenter);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QTextCharFormat body;
        body.setForeground(m_bodyStyle.color);
        // The body range sets only a colour and keeps the layout's font; the detail range
        // overrides both. The detail starts one past the body to skip the space that text() puts
        // between them: after a body of 9 characters the space is at index 9 and the detail begins
        // at 10.
        QList<QTextLayout::FormatRange> ranges{{0, int(m_body.size()), body}};
        if (!m_detail.isEmpty()) {
            QTextCharFormat detail;
            detail.setFont(m_detailStyle.font(m_scale));
            detail.setForeground(m_detailStyle.color);
            ranges.append({int(m_body.size()) + 1, int(m_detail.size()), detail});
        }
        // The formats must be in place before the lines are wrapped, since the detail's own font
        // changes both the breaks and the height.
        layout.setFormats(ranges);
        laid->height = wrapLines(layout, width).height;
        return laid;
    }

    QString m_body;
    QString m_detail;
    TextStyle m_bodyStyle = smRegular({});
    TextStyle m_detailStyle = xsRegular({});
    qreal m_scale = 1;
};

}  // namespace

VornaIcon VornaStateCard::defaultIcon(VornaStateKind kind)
{
    switch (kind) {
    case VornaStateKind::empty:
        return {.name = QStringLiteral("inventory_2"), .outlined = true};
    case VornaStateKind::error:
        return {.name = QStringLiteral("error_outline"), .outlined = true};
    case VornaStateKind::offline:
        return {.name = QStringLiteral("wifi_off")};
    case VornaStateKind::permissionDenied:
        return {.name = QStringLiteral("location_off")};
    }
    return {};
}

VornaIcon VornaStateCard::shownIcon() const
{
    return m_args.icon.isNull() ? defaultIcon(m_args.kind) : m_args.icon;
}

// t falls from 1 at v = 0 to 0 at v = 0.5 and climbs back to 1, so moves built on it end where
// they began and the loop shows no jump. For empty, dy runs from -1.5 to -3.3 and back; for error,
// the scale peaks at 1.08. Offline uses v itself: its ripple grows from 1 to 1.5 while fading from
// 1 to 0, so it has vanished when the loop starts over.
StateIconMotion StateIconMotion::at(VornaStateKind kind, qreal v)
{
    const qreal t = std::abs(2 * v - 1);
    StateIconMotion motion;
    switch (kind) {
    case VornaStateKind::empty:
        motion.dy = (1 - t) * -3 * 2 * 0.3 - 1.5;
        break;
    case VornaStateKind::error:
        motion.scale = 1 + 0.08 * (1 - t);
        break;
    case VornaStateKind::offline:
        motion.rippleScale = 1 + 0.5 * v;
        motion.rippleOpacity = qBound(0.0, 1 - v, 1.0);
        break;
    case VornaStateKind::permissionDenied:
        motion.dy = -2.5 * (1 - t);
        break;
    }
    return motion;
}

// The length of one whole loop, there and back: the error icon grows for 800 ms and shrinks for
// 800 ms.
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

// Error is the one kind that sets the variant; the others keep the default of CusButton::Args and
// differ in colours alone.
CusButton::Args VornaStateCard::actionArgs(const Args &args)
{
    CusButton::Args button{
        .label = args.actionLabel, .tooltip = args.actionLabel, .onPressed = args.onAction};
    switch (args.kind) {
    case VornaStateKind::error:
        button.variant = CusButtonVariant::secondary;
        button.textColor = ColorRole::primaryOnSurface;
        button.color = ColorRole::primaryOnSurface;
        break;
    case VornaStateKind::offline:
        button.textColor = ColorRole::accent;
        button.color = ColorRole::primary;
        break;
    case VornaStateKind::empty:
    case VornaStateKind::permissionDenied:
        button.textColor = ColorRole::onAccent;
        button.color = ColorRole::accent;
        break;
    }
    return button;
}

VornaStateCard::VornaStateCard(Args args, std::optional<bool> reducedMotion, QWidget *parent)
    : KitWidget(parent)
    , m_args(std::move(args))
{
    if (reducedMotion)
        setReducedMotion(*reducedMotion);
    // The card is at least 200 px high and as high as its content needs. A layout above
    // asks the card's layout, not the card, for its height at a width: the floor is an item of
    // that layout, beside the content, so that every measure of it holds the floor.
    const QMargins padding(16, 20, 16, 20);
    auto *frame = new QHBoxLayout(this);
    frame->setContentsMargins(m_args.margin + padding);
    frame->setSpacing(0);
    // The spacer is 200 - 20 - 20 = 160 px high, and the padding brings that back to 200. The
    // caller's margin comes on top, outside the painted card. Being 0 wide, the spacer takes no
    // room from the content.
    frame->addSpacerItem(new QSpacerItem(0, kStateCardMinHeight - padding.top() - padding.bottom(),
                                         QSizePolicy::Fixed, QSizePolicy::Minimum));
    auto *layout = new QVBoxLayout;
    layout->setSpacing(10);
    frame->addLayout(layout, 1);
    // This stretch and its twin after the button share any spare height, which centres the content
    // vertically.
    layout->addStretch(1);
    m_icon = new QWidget(this);
    // One and a half discs across, to match the offline ripple's largest scale of 1.5, so the
    // ripple stays clear of the title.
    m_icon->setFixedSize(st::stateCard.disc * 3 / 2, st::stateCard.disc * 3 / 2);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    m_title = new QLabel(m_args.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(m_title);
    // The detail is drawn by the body widget, so a detail without a body is not shown.
    if (!m_args.body.isEmpty()) {
        m_body = new StateCardBody(m_args.body, m_args.detail, this);
        layout->addWidget(m_body);
    }
    // A button needs both a label and a callback; with either missing, actionButton() returns
    // null.
    if (!m_args.actionLabel.isEmpty() && m_args.onAction) {
        m_button = new CusButton(actionArgs(m_args), this);
        layout->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    // The parent does not end up deleting this member: it is destroyed before the QObject base
    // deletes its children, and leaves the child list as it goes.
    m_animation.setParent(this);  // found with the widget's children
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(StateIconMotion::periodMs(m_args.kind));
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_value = v.toReal();
        update();
    });
    // Measured in its own fonts from the start: the layouts above need not measure it again
    // once it is shown.
    restyle();
    syncMotion();
}

void VornaStateCard::setMotionReduced(bool reduced)
{
    setReducedMotion(reduced);
    syncMotion();
}

// May be called at any time after construction: a running loop is left alone and keeps its phase.
// When motion is reduced, the value returns to 0, so the icon rests in its first pose instead of
// freezing midway.
void VornaStateCard::syncMotion()
{
    if (reducedMotion()) {
        m_animation.stop();
        m_value = 0;
        update();
    } else if (m_animation.state() != QAbstractAnimation::Running) {
        m_animation.start();
    }
}

// Relies on m_title, so the constructor calls it only once the children exist. The body and the
// button may be null.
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
    if (m_body) {
        // m_body is declared as a plain QWidget because its class is local to this source; the
        // cast holds as long as nothing but a StateCardBody is assigned to it.
        static_cast<StateCardBody *>(m_body)->setStyles(smRegular(colors.textTertiary),
                                                        xsRegular(colors.textMuted), textScale());
    }
    if (m_button && !qFuzzyCompare(m_button->textScale(), textScale()))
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
    syncMotion();
    KitWidget::appearanceChanged();
}

void VornaStateCard::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    restyle();
    syncMotion();
}

void VornaStateCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // The half-pixel inset puts the 1 px pen on pixel centres: an edge at 0.5 covers exactly 0 to
    // 1 and stays sharp.
    const QRectF card = QRectF(rect().marginsRemoved(m_args.margin)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 12, 12);
    painter.fillPath(shape, colors.surface);
    painter.setPen(QPen(colors.divider, 1));
    painter.drawPath(shape);

    const Look look = lookOf(colors, m_args.kind);
    const StateIconMotion motion = StateIconMotion::at(m_args.kind, m_value);
    const QPointF centre = QRectF(m_icon->geometry()).center();
    const QRectF disc(centre.x() - st::stateCard.disc / 2.0, centre.y() - st::stateCard.disc / 2.0,
                      st::stateCard.disc, st::stateCard.disc);
    painter.setPen(Qt::NoPen);
    // The ripple goes under the disc, so only the part that has grown past the disc's edge shows.
    // Save and restore keep its opacity and scale away from what follows.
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
    painter.setBrush(look.disc);
    painter.drawEllipse(disc);
    // From here the transform applies to the icon alone; the disc, already painted, stays still.
    // Moving the centre to the origin before scaling and back afterwards makes the icon grow about
    // its middle.
    painter.translate(0, motion.dy);
    painter.translate(centre);
    painter.scale(motion.scale, motion.scale);
    painter.translate(-centre);
    paintVornaIcon(painter, disc, shownIcon(), st::stateCard.icon, look.icon);
}

}  // namespace vorna
