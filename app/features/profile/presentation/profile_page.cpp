/*
 * Shows the account page: cards for the account record, the business link, tiles for the signature
 * and the loyalty points, and a card for the role. Two sources drive it. The record in m_me comes
 * from loadMe or from a card's update, and showState turns it into placeholder, error card or
 * cards; emissions of the profile cubit go through readTexts and showIdentityParts. The loyalty
 * teaser and the business name load separately, and their failures leave the page as it was.
 */
#include "profile_page.h"

#include "features/loyalty/api/loyalty_repository.h"
#include "features/profile/presentation/profile_cubit.h"
#include "features/profile/presentation/profile_role_cards.h"
#include "features/profile/presentation/widgets/business_link_box.h"
#include "features/profile/presentation/widgets/contact_details_card.h"
#include "features/profile/presentation/widgets/full_name_card.h"
#include "features/profile/presentation/widgets/linked_accounts_card.h"
#include "features/profile/presentation/widgets/profile_placeholder_card.h"
#include "features/profile/presentation/widgets/username_card.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/user_type/user_type.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr int kProfileEdge = 16;
constexpr int kProfileGap = 12;

}  // namespace

ProfilePage::ProfilePage(ProfilePageServices services, QWidget *parent)
    : QWidget(parent)
    , m_profile(read<ProfileCubit>(parent))
    , m_services(std::move(services))
    , m_appBar(new VornaAppBar(l10n::profile(parent)))
    , m_unlink(ProviderScope::find<BusinessUnlink>(parent))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // buildBody creates the sections, the link box and the placeholder that the listeners and
    // loads below rely on, so it has to run before them.
    m_refresh = new VornaRefreshIndicator([this] { return refresh(); },
                                          VornaScaffold::scrollingBody(buildBody()));
    // Offline, the banner slides in over the page, which stays usable.
    m_connectivity = new ConnectivityWrapper(m_refresh, {});
    layout->addWidget(new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}));
    // The role label, the business link and the role card follow the identity holder.
    m_profileSubscription = m_profile.listen([this](const ProfileState &) {
        // Refills the identity card, which works with the same cubit, and rebuilds the tiles on
        // the way.
        readTexts();
        showIdentityParts();
    });
    // The unlink holder is optional. Without one the link box is never busy and confirmUnlink ends
    // at once.
    if (m_unlink)
        m_unlinkSubscription =
            m_unlink->listenUnlink([this](const UnlinkState &state) { onUnlinkState(state); });
    // The number passed along is not used; the change itself is the signal to load the teaser
    // again.
    m_loyaltySubscription =
        LoyaltyRepository::changes().listen([this](int) { launch(loadLoyaltyTeaser(false)); });
    m_tabSubscription =
        NavBottom::activeTab().listen([this](const std::optional<int> &tab) { onTabChanged(tab); });
    // The body was put together outside the window, at the default text scale.
    notifyAppearanceChanged(this);
    // Draws the starting state before the loads are launched, so the page has its look while they
    // run.
    showState();
    showIdentityParts();
    launch(loadMe(false));
    launch(loadLoyaltyTeaser(false));
}

ProfilePage::~ProfilePage() = default;

QWidget *ProfilePage::buildBody()
{
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kProfileEdge, kProfileGap, kProfileEdge, kProfileEdge);
    column->setSpacing(kProfileGap);
    // Sections are widgets, not nested layouts: a nested layout keeps the heights it worked
    // out for the last text size.
    auto *identity = new QWidget(body);
    m_identitySection = new QVBoxLayout(identity);
    m_identitySection->setContentsMargins(0, 0, 0, 0);
    m_identitySection->setSpacing(kProfileGap);
    column->addWidget(identity);
    m_placeholder = new ProfilePlaceholderCard;
    m_identitySection->addWidget(m_placeholder);
    auto *links = new QWidget(body);
    m_links = new QVBoxLayout(links);
    m_links->setContentsMargins(0, 0, 0, 0);
    m_links->setSpacing(kProfileGap);
    column->addWidget(links);
    m_linkBox = new BusinessLinkBox([this] { launch(confirmUnlink()); }, this);
    m_links->addWidget(m_linkBox);
    auto *role = new QWidget(body);
    m_roleSection = new QVBoxLayout(role);
    m_roleSection->setContentsMargins(0, 0, 0, 0);
    column->addWidget(role);
    column->addStretch(1);
    // Runs once the link box is in m_links: the signature card is then inserted above it and the
    // loyalty card appended below.
    buildLinks();
    // The scroll area gives the body the height its width needs: a minimum summed from the
    // children's hints would keep the height of an earlier text size.
    body->setMinimumSize(1, 1);
    // A click on empty space takes the keyboard focus away from a field.
    body->installEventFilter(this);
    m_body = body;
    return body;
}

QCoro::Task<void> ProfilePage::refresh()
{
    const Owner owner(this);
    // Side by side; done when all are.
    QCoro::Task<void> me = loadMe(true);
    QCoro::Task<void> loyalty = loadLoyaltyTeaser(true);
    QCoro::Task<void> business = loadBusinessName(true);
    // QCoro tasks start when they are called, not when awaited, so all three are already under
    // way. With loads of 1, 2 and 3 seconds the indicator stays for about 3, not 6.
    co_await owner.call(std::move(me));
    co_await owner.call(std::move(loyalty));
    co_await owner.call(std::move(business));
}

QCoro::Task<void> ProfilePage::loadBusinessName(bool fresh)
{
    const Owner owner(this);
    // Kept for the comparison after the wait, since an emission of the profile cubit can change
    // m_businessId meanwhile.
    const QString dealerId = m_businessId;
    // Nothing to ask for while the box is hidden, which empties m_businessId, or when the page was
    // given no such service.
    if (dealerId.isEmpty() || !m_services.fetchBusinessName)
        co_return;
    Outcome<QString> name =
        co_await owner.attempt(asApiFailure(m_services.fetchBusinessName(dealerId, fresh)));
    // An answer for a dealer the box no longer shows is dropped.
    if (name && dealerId == m_businessId)
        m_linkBox->setBusinessName(name.value().trimmed());
}

QCoro::Task<void> ProfilePage::loadLoyaltyTeaser(bool fresh)
{
    const Owner owner(this);
    if (!m_services.fetchLoyalty)
        co_return;
    // A failure leaves the teaser as it was.
    Outcome<LoyaltySummaryModel> summary =
        co_await owner.attempt(asApiFailure(m_services.fetchLoyalty(fresh)));
    if (!summary)
        co_return;
    // Kept in a member so that buildLinks can word the teaser again in another language without a
    // new request.
    m_loyalty = std::move(summary).value();
    buildLinks();
}

QCoro::Task<void> ProfilePage::loadMe(bool fresh)
{
    const Owner owner(this);
    Outcome<MeResponseModel> me = co_await owner.attempt(asApiFailure(m_services.fetchMe(fresh)));
    // Cleared on both outcomes: showState takes a missing record for a failure only when no load
    // is pending.
    m_loading = false;
    if (me) {
        m_me = std::move(me).value();
        m_errorCode.reset();
    } else {
        // An earlier m_me is kept, so a failed refresh leaves the cards standing and brings up no
        // error card.
        m_errorCode = me.error().code();
    }
    showState();
}

void ProfilePage::onTabChanged(std::optional<int> tab)
{
    // The Profile tab's index in the layout the shell shows for the current identity.
    const NavBottom *shell = NavBottom::current();
    // Without a selected tab or a shell there is no index to compare.
    if (!tab || !shell)
        return;
    const std::vector<NavTabSpec> &tabs = shell->tabs();
    const auto profile = std::find_if(tabs.begin(), tabs.end(), [](const NavTabSpec &spec) {
        return spec.route == kProfileRoute.path();
    });
    // Layouts can place the tab differently, so it is found by its route. If the profile route is
    // at position 3, only tab 3 gets past this test.
    if (profile == tabs.end() || *tab != int(profile - tabs.begin()))
        return;
    launch(loadLoyaltyTeaser(false));
    // With a record in hand, opening the tab asks only for the teaser. Without one, and with no
    // first load or retry pending, the account is tried again.
    if (!m_me && !m_loading)
        launch(loadMe(false));
}

void ProfilePage::retryMe()
{
    // The fields are reset and drawn before the request starts, so the error card gives way to the
    // placeholder straight away.
    m_errorCode.reset();
    m_loading = true;
    showState();
    launch(loadMe(false));
}

void ProfilePage::onMeUpdated(const MeResponseModel &me)
{
    // Each card reports its change here. The new record then goes to all five cards through
    // showState, so they do not drift apart.
    m_me = me;
    showState();
}

void ProfilePage::showState()
{
    // Without a record the page shows the placeholder while loading and the error card afterwards.
    // With one it shows the cards, even during a refresh.
    m_placeholder->setVisible(m_loading && !m_me);
    const bool failed = !m_loading && !m_me;
    if (failed && !m_errorCard) {
        m_errorCard =
            new VornaStateCard({.kind = VornaStateKind::error,
                                .title = messageCode(m_errorCode.value_or(QString()), this),
                                .actionLabel = l10n::retry(this),
                                .onAction = [this] { retryMe(); },
                                .icon = {.name = QStringLiteral("error_outline")}});
        m_identitySection->addWidget(m_errorCard);
    } else if (!failed && m_errorCard) {
        m_errorCard->hide();
        // The retry button of this very card can be what led here, so the card must outlive the
        // current call; hiding it first takes it off the page at once.
        m_errorCard->deleteLater();
        m_errorCard = nullptr;
    }
    if (!m_me)
        return;
    // Built at the first record, because the cards need one to be constructed. Later records only
    // go through setMe.
    if (!m_cards)
        buildCards();
    m_identity->setMe(*m_me);
    m_fullName->setMe(*m_me);
    m_username->setMe(*m_me);
    m_contact->setMe(*m_me);
    m_linked->setMe(*m_me);
}

void ProfilePage::buildCards()
{
    // One callback for all the cards, leading back to the page's own copy of the record.
    const MeUpdated updated = [this](const MeResponseModel &me) { onMeUpdated(me); };
    // Made under the page, so that they read their texts from its scope.
    m_cards = new QWidget(this);
    auto *column = new QVBoxLayout(m_cards);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kProfileGap);
    m_identity =
        new ProfileIdentityCard(*m_me, updated, m_profile, m_services.uploadAvatar, m_cards);
    m_fullName = new FullNameCard(*m_me, updated, m_cards);
    m_username = new UsernameCard(*m_me, updated, m_cards);
    m_contact = new ContactDetailsCard(*m_me, updated, m_cards);
    m_linked = new LinkedAccountsCard(*m_me, updated, m_services.tokens, m_cards);
    column->addWidget(m_identity);
    column->addWidget(m_fullName);
    column->addWidget(m_username);
    column->addWidget(m_contact);
    column->addWidget(m_linked);
    m_identitySection->addWidget(m_cards);
}

void ProfilePage::buildLinks()
{
    // Rebuilt for a new language: the tiles take their texts when made. The business-link
    // box stays between them.
    delete m_signatureCard;
    // Deleting a widget also takes it out of its layout, so the old cards are gone before the new
    // ones are placed.
    delete m_loyaltyCard;
    auto *card = new VornaCard;
    m_signature = new VornaGroupedTile({.icon = {.name = QStringLiteral("draw")},
                                        .title = l10n::mySignatureTitle(this),
                                        .subtitle = l10n::mySignatureTileHint(this),
                                        .onTap = [this] { launch(open(kMySignatureRoute)); },
                                        .isLast = true});
    card->addWidget(m_signature);
    // Position 0 is above the link box; the loyalty card goes to the end, below it.
    m_links->insertWidget(0, card);
    m_signatureCard = card;

    QString teaser;
    // Until a summary has arrived the tile has an empty subtitle.
    if (m_loyalty) {
        // With 500 points required, a balance of 320 leaves 180 missing and the teaser names both
        // numbers. A balance of 500 or 620 gives 0 or -120, which means ready to redeem.
        const qint64 missing = m_loyalty->pointsRequiredForRedemption - m_loyalty->balance;
        teaser = missing > 0 ? l10n::loyaltyPointsTeaser(this, m_loyalty->balance, missing)
                             : l10n::loyaltyReadyToRedeem(this);
    }
    auto *loyalty = new VornaCard;
    m_loyaltyTile = new VornaGroupedTile({.icon = {.name = QStringLiteral("star")},
                                          .title = l10n::loyaltyTitle(this),
                                          .subtitle = teaser,
                                          .onTap = [this] { launch(open(kLoyaltyRoute)); },
                                          .isLast = true});
    loyalty->addWidget(m_loyaltyTile);
    m_links->addWidget(loyalty);
    m_loyaltyCard = loyalty;
}

BusinessLinkBox *ProfilePage::businessLinkBox() const
{
    // isHidden looks at the box's own flag. isVisible would also be false while the page itself is
    // not on screen.
    return m_linkBox && !m_linkBox->isHidden() ? m_linkBox : nullptr;
}

void ProfilePage::showIdentityParts()
{
    const QString dealerId = m_profile.isLinkedTo().trimmed();
    // The box is for customers linked to a dealer. Status is compared trimmed and without regard
    // to case, so " Customer" passes; a blank dealer id does not.
    const bool linkedCustomer =
        !dealerId.isEmpty() && m_profile.status().trimmed().toLower() == u"customer";
    m_linkBox->setVisible(linkedCustomer);
    const QString shownId = linkedCustomer ? dealerId : QString();
    // The name is requested only when the shown dealer changes, so other emissions of the profile
    // cubit cost no request.
    if (shownId != m_businessId) {
        // Set before the launch, because loadBusinessName reads its dealer from this member.
        m_businessId = shownId;
        // The previous dealer's name must not stand beside the new link while the new name is
        // loading.
        m_linkBox->setBusinessName({});
        launch(loadBusinessName(false));
    }
    // Taken from the holder's state, so a page opened during a running unlink shows it as busy
    // too.
    m_linkBox->setBusy(m_unlink && m_unlink->unlinkState().is<UnlinkLoading>());
    showRoleCard();
}

void ProfilePage::showRoleCard()
{
    const bool member =
        userTypeFromString(m_profile.status()).value_or(UserType::customer) == UserType::member;
    // Sums up what the card depends on: "employer:42" for a member of dealer 42, "admin" for an
    // administrator, empty for neither. Being a member wins over the administrator flag.
    const QString key = member              ? QStringLiteral("employer:") + m_profile.isLinkedTo()
                        : m_profile.admin() ? QStringLiteral("admin")
                                            : QString();
    // An unchanged key keeps the existing card, with whatever it holds. A move from "employer:42"
    // to "employer:43" makes a new one.
    if (key == m_roleCardKey)
        return;
    m_roleCardKey = key;
    delete m_roleCard;
    // The paths below can end without a new card, and the pointer must not be left on the deleted
    // one.
    m_roleCard = nullptr;
    // The cards are supplied from the surrounding scope; with no provider, or no maker for this
    // role, the section stays empty.
    const ProfileRoleCards *cards = ProviderScope::find<ProfileRoleCards>(this);
    if (!cards)
        return;
    if (member && cards->employerCard)
        m_roleCard = cards->employerCard(m_profile.isLinkedTo(), this);
    else if (!member && m_profile.admin() && cards->adminAccessCard)
        m_roleCard = cards->adminAccessCard(this);
    // Made under the page, whose texts they read, then put in their place.
    if (m_roleCard)
        m_roleSection->addWidget(m_roleCard);
}

QCoro::Task<void> ProfilePage::confirmUnlink()
{
    const Owner owner(this);
    // Tested before the sheet opens, so no question is asked while an unlink is already running.
    if (!m_unlink || m_unlink->unlinkState().is<UnlinkLoading>())
        co_return;
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    VornaSheetBuilder builder = [this](VornaSheet &sheet) {
        return new DailogueYesNoBottomSheet({.onYes = [&sheet] { sheet.closeSheet(true); },
                                             .title = l10n::areYouSureYouWantToUnlink(this)},
                                            &sheet);
    };
    const std::optional<bool> yes = co_await owner.call(
        showVornaSheet<bool>(this, builder, {.backgroundColor = ColorRole::transparent}));
    // A sheet closed without an answer gives no value, which counts as no. The result of the
    // unlink is reported to onUnlinkState, not here.
    if (yes.value_or(false))
        m_unlink->unlink(m_profile.phoneNumber());
}

void ProfilePage::onUnlinkState(const UnlinkState &state)
{
    // Set on every state, so the box is freed again after success and after an error alike.
    m_linkBox->setBusy(state.is<UnlinkLoading>());
    if (state.is<UnlinkSuccess>()) {
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        // After the frame that ends the request; dropped with the page.
        QTimer::singleShot(0, this, [this] {
            // The emitted identity has no dealer. The page's own listener then hides the box and
            // empties m_businessId, and a business name still on its way is dropped.
            m_profile.updateIsLinkedTo();
            showSnack(this, l10n::unlinkedWithBusiness(this), SnackType::success);
        });
    } else if (const UnlinkError *error = state.as<UnlinkError>()) {
        showSnack(this, messageCode(error->message, this), SnackType::error);
    }
}

// The request is taken by value, so it lives in the coroutine's frame and does not depend on the
// tile that was tapped, which buildLinks may delete meanwhile.
QCoro::Task<void> ProfilePage::open(RouteRequest request)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (navigator)
        co_await owner.call(navigator->push(std::move(request.location), std::move(request.extra)));
}

void ProfilePage::readTexts()
{
    m_appBar->setTitle(l10n::profile(this));
    buildLinks();
    // The error card takes its texts when made.
    if (m_errorCard) {
        // Cleared so that showState finds no card and, if the failure still stands, makes one in
        // the current language.
        m_errorCard->hide();
        m_errorCard->deleteLater();
        m_errorCard = nullptr;
        showState();
    }
    if (m_identity && m_me)
        m_identity->setMe(*m_me);
}

bool ProfilePage::eventFilter(QObject *watched, QEvent *event)
{
    // Presses on the bare body, or ones its child widgets did not accept, arrive here.
    if (watched == m_body && event->type() == QEvent::MouseButtonPress) {
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
    }
    // The press is only observed: the base class returns false, and the event goes on to the body.
    return QWidget::eventFilter(watched, event);
}

void ProfilePage::changeEvent(QEvent *event)
{
    // Qt delivers this event when the application's translators change.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
