/*
 * Runs the onboarding flow. The constructor shows the built-in texts at once and launches two
 * independent loads, one for the permission states and one for the server's slides, each of which
 * refreshes the page when it ends. A tap on the button goes through moveOn, which may ask for a
 * permission, stores the answer and then turns the page or finishes. The page view reports the new
 * index back, and m_index, m_states and m_remote are what the button and texts are rebuilt from.
 */
#include "onboarding_page.h"

#include "features/content/api/content_repository.h"
#include "features/onboard/presentation/widgets/onboarding_slide.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/icon_label_button.h"
#include "core/frame/page_dots.h"
#include "core/frame/vorna_page_view.h"
#include "core/layout/vorna_content_width.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/shared_result.h"
#include "core/user_type/active_role.h"
#include "core/utils/app_permission.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>

#include <algorithm>

namespace vorna {

namespace {

constexpr qreal kOnboardReferenceSide = 390;
constexpr int kOnboardPadding = 24;
constexpr int kOnboardDotsGap = 20;
constexpr int kOnboardButtonHeight = 54;

using PendingSlideState = SharedResult<PermissionSlideState>;

// Both the request and the time limit end here. The first to arrive settles the result and the
// later one is dropped, so it is completed only once.
void settleSlide(PendingSlideState &pending, PermissionSlideState state)
{
    if (!pending.await_ready())
        pending.complete(state);
}

// Asks for the permission of slide index; goes on after the limit has answered denied.
QCoro::Task<void> requestInto(int index, std::shared_ptr<PendingSlideState> pending,
                              Clock::TimerId limit)
{
    PermissionSlideState state = PermissionSlideState::denied;
    try {
        AppPermission permission;
        bool allowed = false;
        if (index == 0) {
            auto request = permission.checkLocation();
            allowed = co_await std::move(request);
        } else if (index == 1) {
            auto request = permission.checkNotification();
            allowed = co_await std::move(request);
        } else {
            auto request = permission.checkCamera();
            allowed = co_await std::move(request);
        }
        state = allowed ? PermissionSlideState::granted : PermissionSlideState::denied;
    } catch (...) {
        state = PermissionSlideState::denied;
    }
    // The answer is in, so the limit has nothing left to do. When the limit has already fired, the
    // settle below changes nothing.
    Clock::current().cancelTimer(limit);
    settleSlide(*pending, state);
}

// The permission request of slide index, answered denied when it fails or takes longer
// than the limit.
QCoro::Task<PermissionSlideState> requestPermissionAt(int index)
{
    // Shared by the timer callback, the request and the awaiter, so a request that ends after the
    // limit still finds a live object to settle.
    const auto pending = std::make_shared<PendingSlideState>();
    const Clock::TimerId limit =
        Clock::current().startTimer(OnboardingPage::kPermissionLimit, [pending] {
            settleSlide(*pending, PermissionSlideState::denied);
        });
    // Launched, not awaited: the wait below can then end at the limit while the request itself is
    // still running.
    launch(requestInto(index, pending, limit));
    SharedAwaiter<PermissionSlideState> answer{pending};
    co_return co_await answer;
}

// Reads one status after another in slide order, so that the array index is the slide index. A
// failure in one read loses all three.
QCoro::Task<std::array<PermissionStatus, 3>> readPermissionStatuses()
{
    AppPermission permission;
    auto location = permission.getLocationStatus();
    const PermissionStatus first = co_await std::move(location);
    auto notification = permission.getNotificationStatus();
    const PermissionStatus second = co_await std::move(notification);
    auto camera = permission.getCameraStatus();
    const PermissionStatus third = co_await std::move(camera);
    co_return std::array<PermissionStatus, 3>{first, second, third};
}

QCoro::Task<std::vector<PublishedContentItem>> fetchOnboardSlides()
{
    const ContentRepository repository;
    auto items = repository.forType(QStringLiteral("onboard"));
    co_return co_await std::move(items);
}

}  // namespace

OnboardingSlideText OnboardingPage::builtInSlide(const QWidget *context, UserType role, int index)
{
    using Text = QString (*)(const QWidget *);
    // Holds functions, not strings: the tables are built once, but the texts are looked up on each
    // call and so follow the current language.
    struct Set
    {
        std::array<Text, 3> titles;
        std::array<Text, 3> bodies;
    };
    static const Set customer{
        {l10n::onboardingTitle2, l10n::onboardingTitle3, l10n::onboardingTitle4},
        {l10n::onboardingBody2, l10n::onboardingBody3, l10n::onboardingBody4}};
    static const Set merchant{{l10n::merchantOnboardingTitle2, l10n::merchantOnboardingTitle3,
                               l10n::merchantOnboardingTitle4},
                              {l10n::merchantOnboardingBody2, l10n::merchantOnboardingBody3,
                               l10n::merchantOnboardingBody4}};
    static const Set agent{
        {l10n::agentOnboardingTitle2, l10n::agentOnboardingTitle3, l10n::agentOnboardingTitle4},
        {l10n::agentOnboardingBody2, l10n::agentOnboardingBody3, l10n::agentOnboardingBody4}};
    const Set &set = role == UserType::business ? merchant
                     : role == UserType::member ? agent
                                                : customer;
    // Keeps the array access in range: -1 gives the first slide and 5 the last.
    const int at = std::clamp(index, 0, 2);
    return {.title = set.titles[at](context), .body = set.bodies[at](context)};
}

OnboardingPage::OnboardingPage(OnboardingArgs args, LegalGate legalGate, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_legalGate(std::move(legalGate))
    , m_view(new VornaPageView(this))
    , m_controls(new QWidget(this))
    , m_dots(new PageDots(
          {.count = 3, .active = ColorRole::accent, .inactive = ColorRole::primaryTintStrong}))
    , m_next(new IconLabelButton({.minHeight = kOnboardButtonHeight}, [this] { onNextTap(); }))
{
    for (int index = 0; index < 3; ++index) {
        m_slides[index] = new OnboardingSlide(index);
        m_view->addPage(m_slides[index]);
    }
    // Only the button moves on.
    m_view->setSwipeEnabled(false);
    // The index follows the view's report, not the tap, so the dots and the button change together
    // with the page shown.
    connect(m_view, &VornaPageView::pageChanged, this, [this](int index) {
        m_index = index;
        m_dots->setCurrent(index);
        showButton();
    });

    m_dots->setParent(m_controls);
    m_next->setParent(m_controls);

    readTexts();
    onAppearanceChange(this, [this] { placeControls(); });
    launch(loadInitialPermissionState());
    launch(loadRemoteSlides());
}

// Taps during a running permission request are dropped, which keeps a second request from starting
// beside it.
void OnboardingPage::onNextTap()
{
    if (m_busy)
        return;
    launch(moveOn());
}

QCoro::Task<void> OnboardingPage::moveOn()
{
    const Owner owner(this);
    // Copied before the wait, so that the answer is stored for the slide that asked and the next
    // page is counted from it.
    const int index = m_index;
    // A slide already granted or denied moves on without asking. After a request the page moves on
    // too, whatever the answer was.
    if (m_states[index] == PermissionSlideState::canRequest) {
        m_busy = true;
        const PermissionSlideState answer = co_await owner.call(requestPermissionAt(index));
        m_busy = false;
        m_states[index] = answer;
        showButton();
    }
    // Slides 0 and 1 turn to the next page; slide 2 finishes.
    if (index < 2) {
        m_view->animateToPage(index + 1, kSlideMs, QEasingCurve::InOutCubic);
        co_return;
    }
    co_await finishOnboarding();
}

QCoro::Task<void> OnboardingPage::finishOnboarding()
{
    const Owner owner(this);
    if (!m_args.switching) {
        GetSetStorage().setIsOnboarded();
        if (VornaNavigator *navigator = VornaNavigator::rootOf(this))
            navigator->go(kAuthMethodsRoute);
        co_return;
    }
    // The role is switched before the gate runs, so it stays active when the gate takes over. In
    // that case the navigation is left to the gate.
    read<ActiveRole>(this).setActiveUserType(m_args.role, m_args.dealerId);
    bool tookOver = false;
    if (m_legalGate) {
        auto gate = m_legalGate(this);
        tookOver = co_await owner.call(std::move(gate));
    }
    if (tookOver)
        co_return;
    if (VornaNavigator *navigator = VornaNavigator::rootOf(this))
        navigator->go(kNavBottomRoute, 0);
}

// Replaces the three starting states together. If the reading fails they stay as they are, and a
// slide still at canRequest asks on the first tap.
QCoro::Task<void> OnboardingPage::loadInitialPermissionState()
{
    const Owner owner(this);
    std::array<PermissionStatus, 3> statuses{};
    try {
        statuses = co_await owner.call(readPermissionStatuses());
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        co_return;
    }
    for (int index = 0; index < 3; ++index)
        m_states[index] = permissionSlideStateOf(statuses[index]);
    showButton();
}

QCoro::Task<void> OnboardingPage::loadRemoteSlides()
{
    const Owner owner(this);
    std::vector<PublishedContentItem> items;
    try {
        items = co_await owner.call(fetchOnboardSlides());
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        co_return;
    }
    if (items.empty())
        co_return;
    // Kept in the page, so that a later language change resolves the texts again without another
    // fetch.
    m_remote = std::move(items);
    readTexts();
}

// Needed after a change of language or of the server's slides, since both feed the resolved texts.
// The button's label is translated as well, hence the refresh at the end.
void OnboardingPage::readTexts()
{
    const AppLocalizations *localizations = AppLocalizations::of(this);
    const QString language = localizations ? localizations->localeName() : QStringLiteral("en");
    for (int index = 0; index < 3; ++index)
        m_slides[index]->setTexts(OnboardingSlideText::resolve(
            builtInSlide(this, m_args.role, index), index, m_remote, language));
    showButton();
}

void OnboardingPage::showButton()
{
    const bool last = m_index == 2;
    // Stays default-constructed while the permission can still be requested; only a settled state
    // sets a check or a close icon.
    VornaIcon icon;
    if (m_states[m_index] == PermissionSlideState::granted)
        icon = {QStringLiteral("check")};
    else if (m_states[m_index] == PermissionSlideState::denied)
        icon = {QStringLiteral("close")};
    m_next->setArgs({.label = last ? l10n::onboardingDone(this) : l10n::onboardingNext(this),
                     .icon = icon,
                     .minHeight = kOnboardButtonHeight});
    // A new label or icon can change the height the button needs, and the slides' bottom inset
    // depends on it.
    placeControls();
}

void OnboardingPage::placeControls()
{
    m_view->setGeometry(rect());
    // The dots over the button: full width on a phone-sized window, the button stopping at
    // the form width on a wide one.
    const int controlsWidth =
        std::min(width(), VornaContentWidth::formMaxWidth + 2 * kOnboardPadding);
    // With controls 390 wide the button gets 390 - 2 * 24 = 342. The lower bound keeps the width
    // positive while the window is narrower than the padding.
    const int buttonWidth = std::max(1, controlsWidth - 2 * kOnboardPadding);
    const int buttonHeight = m_next->heightForWidth(buttonWidth);
    const QSize dots = m_dots->sizeHint();
    const int controlsHeight = dots.height() + kOnboardDotsGap + buttonHeight + kOnboardPadding;
    m_controls->setGeometry(0, height() - controlsHeight, controlsWidth, controlsHeight);
    m_dots->setGeometry(kOnboardPadding, 0, dots.width(), dots.height());
    m_next->setGeometry(kOnboardPadding, dots.height() + kOnboardDotsGap, buttonWidth,
                        buttonHeight);
    // The controls overlap the page view, which fills the whole page, so they have to stand above
    // it to be seen and pressed.
    m_controls->raise();
    // One more gap on top of the controls' height keeps the slide's texts clear of the dots.
    for (OnboardingSlide *slide : m_slides)
        slide->setBottomInset(controlsHeight + kOnboardDotsGap);
}

void OnboardingPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void OnboardingPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize window = this->window()->size();
    // The window's shorter side sets the scale: 360 stays at 1, 585 gives 1.5, and 780 would give
    // 2 but stops at 1.6.
    const qreal scale =
        std::clamp(std::min(window.width(), window.height()) / kOnboardReferenceSide, 1.0, 1.6);
    // Restyling the slides, dots and button is needed only when the scale really changes, not on
    // each resize step.
    if (!qFuzzyCompare(scale, m_scale)) {
        m_scale = scale;
        for (OnboardingSlide *slide : m_slides)
            slide->setPageScale(scale);
        m_dots->setArgs({.count = 3,
                         .active = ColorRole::accent,
                         .inactive = ColorRole::primaryTintStrong,
                         .scale = scale});
        showButton();
    }
    // Also needed when the scale is unchanged, because the geometry depends on the page's own
    // size.
    placeControls();
}

}  // namespace vorna
