/*
 * Holds a page and lays the patch card over it, following the updater's shared state. Each change
 * goes through follow(), which moves the current card to m_leaving, makes a new one if the state
 * calls for it, and lets one animation fade both. Cards are held in QPointers, which turn null
 * once a deferred deletion has run. Separately, a return of the window to the foreground starts a
 * background check.
 */
#include "patch_update_banner.h"

#include "patch_card.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/widget/kit/window_lifecycle.h"

#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kPatchBannerSide = 16;
constexpr int kPatchBannerBottom = 12;

QCoro::Task<void> patchBannerCheck()
{
    PatchUpdaterService updater;
    co_await updater.checkForPatchInBackground();
}

void setCardOpacity(PatchCard *card, qreal opacity)
{
    if (!card)
        return;
    // The card owns its effect, so it is made once and reused at each step of the fade.
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(card->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(card);
        card->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

}  // namespace

PatchUpdateBanner::PatchUpdateBanner(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setDuration(kFadeMs);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const qreal t = value.toReal();
        setCardOpacity(m_card, t);
        setCardOpacity(m_leaving, 1 - t);
    });
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_leaving)
            m_leaving->deleteLater();
        setCardOpacity(m_card, 1);
    });
    ValueNotifier<PatchUpdateState> &state = PatchUpdaterService::patchUpdateState();
    m_subscription = state.listen([this](const PatchUpdateState &next) { follow(next); });
    // Takes up the state already held, so a download under way shows at once.
    follow(state.value());
}

void PatchUpdateBanner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again and again, and a second watcher would start two checks for each
    // return.
    if (m_lifecycleWatched)
        return;
    m_lifecycleWatched = true;
    auto *lifecycle = new WindowLifecycle(this);
    connect(lifecycle, &WindowLifecycle::resumed, this, &PatchUpdateBanner::checkForPatch);
}

void PatchUpdateBanner::checkForPatch()
{
    ++m_checks;
    launch(patchBannerCheck());
}

void PatchUpdateBanner::follow(PatchUpdateState state)
{
    const bool shown = state == PatchUpdateState::downloading ||
                       (state == PatchUpdateState::ready && !m_dismissed);
    // The same state again must not replace the card or restart its fade.
    if (m_card && shown && m_card->state() == state)
        return;
    // One leaving card is tracked, so one still fading from an earlier change goes now.
    if (m_leaving)
        m_leaving->deleteLater();
    m_leaving = m_card;
    m_card = nullptr;
    if (shown) {
        m_card = new PatchCard(
            state,
            [this] {
                // Set before follow(), which would otherwise find the ready card still wanted and
                // keep it. This runs inside the card's own button, which is why cards are removed
                // with deleteLater().
                m_dismissed = true;
                follow(PatchUpdaterService::patchUpdateState().value());
            },
            this);
        placeCard();
        m_card->show();
        m_card->raise();
    }
    m_fade.stop();
    // A new card has no opacity effect yet, so without the fade it is simply opaque.
    if (MediaSettings::of(this).disableAnimations) {
        if (m_leaving)
            m_leaving->deleteLater();
        return;
    }
    // Transparent before the first step, so the new card does not flash.
    setCardOpacity(m_card, 0);
    m_fade.start();
}

void PatchUpdateBanner::placeCard()
{
    // The leaving card is placed too, so it stays at the foot if the page is resized during the
    // fade. In a banner of 400 by 600, a card 80 high is 368 wide with its top at 508.
    for (PatchCard *card : {m_card.data(), m_leaving.data()}) {
        if (!card)
            continue;
        const int width = std::max(0, this->width() - 2 * kPatchBannerSide);
        const int height = card->heightForWidth(width);
        card->setGeometry(kPatchBannerSide, this->height() - kPatchBannerBottom - height, width,
                          height);
    }
}

void PatchUpdateBanner::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

}  // namespace vorna
