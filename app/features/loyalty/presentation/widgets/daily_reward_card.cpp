/*
 * Draws a reward card whose whole state arrives as a Look: setLook passes it to the subtitle and
 * the claim button, and starts or ends the celebration. A celebration runs three animations from 0
 * to 1. The pop drives the button's scale through a signal, while the burst and the ring repaint
 * an overlay that reads their current values back from the card. The overlay is a child of the
 * window, not of the card, so the card places it over the button and deletes it itself. The texts
 * and the button sit in a row or a column, rebuilt when the appearance changes.
 */
#include "daily_reward_card.h"

#include "daily_reward_motion.h"

#include "core/bloc/media_settings.h"
#include "core/illustration/igniting_flame.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"
#include "l10n/text_key.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QSpacerItem>

#include <cmath>

namespace vorna {

namespace {

constexpr int kRewardButtonHeight = 48;
constexpr int kRewardButtonPaddingH = 20;
constexpr qreal kRewardFlameSize = 16;
constexpr qreal kRewardGapShare = 0.03;
constexpr qreal kRewardRingOutset = 5;
constexpr qreal kRewardRingWidth = 2;
// Space between the button's top edge and the bottom of the floating label before it rises.
constexpr qreal kRewardFloatLift = 4;
// Room above the button for the floating label's rise.
constexpr int kRewardOverlayRise = 64;
constexpr qreal kRewardCardRadius = Radius::r16;

TextStyle rewardLabelStyle(const VornaTheme &theme, bool claimed)
{
    return claimed ? smSemibold(theme.textMuted)
                   : smSemibold(readableOn(QColor(Qt::white), theme.primary, theme.textContrast));
}

// The ring and the floating "+points" over the button while the card celebrates.
class CelebrationOverlay final : public QWidget
{
public:
    // The parent is the window, so the card is held by a QPointer that turns null if it goes
    // first. Mouse events pass through to the button underneath.
    CelebrationOverlay(DailyRewardCard *card, QWidget *window)
        : QWidget(window)
        , m_card(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        connect(&card->burst(), &QVariantAnimation::valueChanged, this, [this] { update(); });
        connect(&card->ring(), &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    // The button's rectangle in this widget's coordinates.
    QRectF button;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_card)
            return;
        namespace motion = daily_reward_motion;
        const VornaTheme &theme = VornaTheme::of(m_card);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal ringT = m_card->ring().currentValue().toReal();
        // The outset applies before the scale: a 120 by 48 button gives a ring of 130 by 58, drawn
        // at about 110 by 49 when t is 0 and growing from its centre. The pen scales along with
        // it.
        const QRectF ring = button.adjusted(-kRewardRingOutset, -kRewardRingOutset,
                                            kRewardRingOutset, kRewardRingOutset);
        // The ring's translation, scale and opacity are dropped again by restore, so that the
        // label below starts from the overlay's own coordinates.
        painter.save();
        painter.translate(ring.center());
        painter.scale(motion::ringScale(ringT), motion::ringScale(ringT));
        painter.setOpacity(motion::ringOpacity(ringT));
        painter.setPen(QPen(readableOn(theme.accent, theme.surface, 3), kRewardRingWidth));
        painter.setBrush(Qt::NoBrush);
        const QRectF circle(-ring.width() / 2, -ring.height() / 2, ring.width(), ring.height());
        const qreal radius = circle.height() / 2;
        painter.drawRoundedRect(circle, radius, radius);
        painter.restore();

        const qreal burstT = m_card->burst().currentValue().toReal();
        const QString label = QStringLiteral("+") + QString::number(m_card->look().reward.points);
        const TextStyle style = mdSemibold(readableOn(theme.accent, theme.surface, 3));
        const QFont font = style.font(m_card->textScale());
        const QFontMetricsF metrics(font);
        const QSizeF size(metrics.horizontalAdvance(label) + 2, metrics.height());
        // The label's centre, in overlay coordinates. A label 20 pixels high starts 4 + 10 = 14
        // above the button's top and ends 38 higher, at 52, which leaves its upper edge within the
        // 64 pixels kept free there.
        const QPointF centre(button.center().x(), button.top() - kRewardFloatLift -
                                                      size.height() / 2 + motion::floatY(burstT));
        painter.translate(centre);
        painter.scale(motion::floatScale(burstT), motion::floatScale(burstT));
        // At t = 1 the label's opacity and the ring's are both 0, so the overlay can stay in place
        // unseen until a look without celebrating deletes it.
        painter.setOpacity(motion::floatOpacity(burstT));
        painter.setFont(font);
        painter.setPen(style.color);
        painter.drawText(QRectF(-size.width() / 2, -size.height() / 2, size.width(), size.height()),
                         Qt::AlignCenter, label);
    }

private:
    QPointer<DailyRewardCard> m_card;
};

// Starting an animation that is already running does nothing, so it is stopped first to begin
// again from 0. The easing stays linear because the motion functions ease the value themselves; a
// curve set here would ease it twice.
void runForward(QVariantAnimation &animation, int durationMs)
{
    animation.stop();
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setDuration(durationMs);
    animation.start();
}

}  // namespace

RewardClaimButton::RewardClaimButton(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_flame(new IgnitingFlame(kRewardFlameSize, std::nullopt, this))
{
    m_flame->hide();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool RewardClaimButton::claimable() const
{
    return !m_look.claiming && !m_look.reward.claimedToday;
}

// The claimed text wins over the points. While claiming the points text is still returned, though
// it is not painted, so the button's width and accessible name hold steady under the flame.
QString RewardClaimButton::label() const
{
    if (m_look.reward.claimedToday)
        return TextKey(&l10n::dailyRewardClaimedBtn).read(this).value_or(QString());
    const qint64 points = m_look.reward.points;
    return TextKey([points](const QWidget *context) {
               return l10n::dailyRewardClaimBtn(context, points);
           })
        .read(this)
        .value_or(QString());
}

// The look is stored first, since claimable() and label() read it. readTextKeys then refreshes the
// name, the size and the painting, as another look can mean a longer or shorter label.
void RewardClaimButton::setLook(const DailyRewardCard::Look &look)
{
    m_look = look;
    setTapEnabled(claimable());
    m_flame->setVisible(look.claiming);
    readTextKeys();
}

void RewardClaimButton::setScale(qreal scale)
{
    m_scale = scale;
    update();
}

void RewardClaimButton::readTextKeys()
{
    setAccessibleName(label());
    updateGeometry();
    update();
}

QSize RewardClaimButton::sizeHint() const
{
    // The claimed flag changes only the label's colour, not its font, so false measures both
    // cases.
    const QFontMetricsF metrics(rewardLabelStyle(VornaTheme::of(this), false).font(textScale()));
    const int width =
        int(std::ceil(metrics.horizontalAdvance(label()))) + 2 * kRewardButtonPaddingH;
    const int height = qMax(kRewardButtonHeight, int(std::ceil(metrics.height())) + Spacing::s16);
    // The pill is at least twice as wide as it is high: a label 50 pixels wide needs 50 + 40 = 90,
    // but at a height of 48 the button takes 96.
    return {qMax(width, height * 2), height};
}

void RewardClaimButton::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moving the origin to the centre and back makes the pill scale in place instead of from its
    // top left corner.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(m_scale, m_scale);
    painter.translate(-width() / 2.0, -height() / 2.0);
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = pill.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_look.reward.claimedToday ? theme.surfaceMuted : theme.primary);
    painter.drawRoundedRect(pill, radius, radius);
    // The flame is a child widget, so the painter's scale does not reach it. It is centred here
    // from the button's current size.
    m_flame->move((width() - m_flame->width()) / 2, (height() - m_flame->height()) / 2);
    if (!m_look.claiming) {
        const TextStyle style = rewardLabelStyle(theme, m_look.reward.claimedToday);
        painter.setFont(style.font(textScale()));
        painter.setPen(style.color);
        painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, label());
    }
    if (hasFocus())
        paintFocusRing(painter, pill, radius);
}

DailyRewardCard::DailyRewardCard(Look look, std::function<void()> onClaim, QWidget *parent)
    : KitWidget(parent)
    , m_look(look)
    , m_button(new RewardClaimButton(std::move(onClaim), this))
    , m_texts(new QWidget(this))
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    followLanguage(this, [this] { setAccessibleName(l10n::dailyRewardTitle(this)); });
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *texts = new QVBoxLayout(m_texts);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(Spacing::s2);
    texts->addWidget(
        new KitText({.key = &l10n::dailyRewardTitle,
                     .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }},
                    m_texts));
    m_subtitle = new KitText(
        {.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}, m_texts);
    texts->addWidget(m_subtitle);
    m_layout->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    // Both ends at 0 leave the pop with nothing to play until runForward sets its range.
    m_pop.setStartValue(0.0);
    m_pop.setEndValue(0.0);
    connect(&m_pop, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The pop is not stopped when celebrating ends, so its remaining ticks must give 1 or they
        // would undo the scale that setLook has reset.
        m_button->setScale(m_look.celebrating ? daily_reward_motion::popScale(value.toReal()) : 1);
    });
    arrange();
    // m_look already holds this look, so setLook sees no change in celebrating here: a card built
    // with it on does not start the animations.
    setLook(look);
}

DailyRewardCard::~DailyRewardCard()
{
    // The window owns the overlay and would keep it after the card is gone.
    delete m_overlay;
}

bool DailyRewardCard::stacked() const
{
    return useStackedLayout(this);
}

// Empties the layout and fills it again for the current direction. Deleting a taken item leaves
// its widget alone, but the gap is itself an item and dies here, so m_gap is cleared; it stays
// null in a column, where the layout's own spacing separates the two parts.
void DailyRewardCard::arrange()
{
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    m_gap = nullptr;
    const bool column = stacked();
    m_layout->setDirection(column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setSpacing(column ? Spacing::s12 : 0);
    if (column) {
        m_layout->addWidget(m_texts);
        m_layout->addWidget(m_button, 0, Qt::AlignLeft);
        return;
    }
    m_layout->addWidget(m_texts, 1, Qt::AlignVCenter);
    m_gap = new QSpacerItem(gapWidth(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_layout->addItem(m_gap);
    m_layout->addWidget(m_button, 0, Qt::AlignVCenter);
}

int DailyRewardCard::gapWidth() const
{
    // Three hundredths of the window's width, rounded: 412 gives 12.36, so 12.
    return int(std::lround((window() ? window()->width() : width()) * kRewardGapShare));
}

void DailyRewardCard::setLook(Look look)
{
    // Compared before m_look is overwritten, so only the change from off to on starts a
    // celebration; further looks with celebrating still on let it run.
    const bool starts = look.celebrating && !m_look.celebrating;
    m_look = look;
    const bool claimed = look.reward.claimedToday;
    m_subtitle->setArgs({.key = claimed ? TextKey(&l10n::dailyRewardClaimedSubtitle)
                                        : TextKey(&l10n::dailyRewardSubtitle),
                         .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }});
    m_button->setLook(look);
    if (starts)
        startCelebration();
    if (!look.celebrating) {
        m_button->setScale(1);
        delete m_overlay;
    }
}

void DailyRewardCard::startCelebration()
{
    // Reduced motion: the ring and the label stand at their first values, unseen, and the
    // button keeps its size.
    if (MediaSettings::of(this).disableAnimations || reducedMotion())
        return;
    delete m_overlay;
    // A card that is its own window gets no overlay, but the button still pops.
    if (QWidget *top = window(); top && top != this) {
        m_overlay = new CelebrationOverlay(this, top);
        placeOverlay();
        m_overlay->show();
        m_overlay->raise();
    }
    runForward(m_pop, daily_reward_motion::kPopMs);
    runForward(m_burst, daily_reward_motion::kBurstMs);
    runForward(m_ring, daily_reward_motion::kRingMs);
}

void DailyRewardCard::placeOverlay()
{
    auto *overlay = static_cast<CelebrationOverlay *>(m_overlay.data());
    if (!overlay)
        return;
    const QRect button(m_button->mapTo(window(), QPoint()), m_button->size());
    // The overlay reaches 64 pixels past the button to the left, top and right and 16 below. A
    // button at (200, 300) of 120 by 48 gives an area at (136, 236) of 248 by 128, in which the
    // button lies at (64, 64).
    const QRect area = button.adjusted(-kRewardOverlayRise, -kRewardOverlayRise, kRewardOverlayRise,
                                       kRewardOverlayRise / 4);
    overlay->setGeometry(area);
    overlay->button = QRectF(button.translated(-area.topLeft()));
}

void DailyRewardCard::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    if (m_gap && m_gap->sizeHint().width() != gapWidth()) {
        // A spacer changed after it joined a layout takes effect only once the layout is
        // invalidated. Comparing the widths first avoids a new layout pass on each resize.
        m_gap->changeSize(gapWidth(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_layout->invalidate();
    }
    placeOverlay();
}

void DailyRewardCard::appearanceChanged()
{
    KitWidget::appearanceChanged();
    arrange();
}

void DailyRewardCard::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    // The half pixel inset centres the one pixel border on whole pixels, inside the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRewardCardRadius,
                            kRewardCardRadius);
}

}  // namespace vorna
