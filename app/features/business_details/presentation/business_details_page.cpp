/*
 * Shows one dealer's card, or a status frame when there is no card to show. load() finds the
 * dealer by a member's linked id or else by the coordinates of the current address, and records
 * the result in m_phase. showPhase() then replaces the view to match. Retrying, pulling down and
 * coming back from the addresses all go through load(), and m_generation lets only the newest run
 * show its result.
 */
#include "business_details_page.h"

#include "features/business/api/dealer_profile_repository.h"
#include "features/order/api/coverage_repository_v2.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/location/coverage_areas.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/user_type/active_role.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/lists/empty_data.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDetailsFlame = 28;
constexpr int kDetailsLoadingBlock = 320;

}  // namespace

BusinessDetailsPage::BusinessDetailsPage(std::optional<DealerSummary> dealer,
                                         MerchantView merchantView, QWidget *parent)
    : QWidget(parent)
    , m_dealer(std::move(dealer))
    , m_merchantView(std::move(merchantView))
    , m_addressBook(read<AddressBook>(parent))
    , m_phase(m_dealer ? Phase::found : Phase::loading)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    showPhase();
    // A dealer passed in is shown as it is; it is fetched only when the user reloads.
    if (!m_dealer) {
        // After the first frame.
        QTimer::singleShot(0, this, [this] { launch(load()); });
    }
}

// An empty result tells load() to search by address instead. That is the case without a role and
// for every user type but member.
QString BusinessDetailsPage::linkedDealerId() const
{
    const ActiveRole *role = ProviderScope::find<ActiveRole>(this);
    if (!role || role->userType() != UserType::member)
        return {};
    return role->isLinkedTo();
}

QCoro::Task<void> BusinessDetailsPage::reload()
{
    const Owner owner(this);
    co_await owner.call(load(true));
}

QCoro::Task<void> BusinessDetailsPage::load(bool fresh)
{
    const Owner owner(this);
    // Raised before any early exit, so that an older request still under way cannot replace the
    // address prompt either.
    const quint64 generation = ++m_generation;
    const bool wasFound = m_phase == Phase::found;
    const QString dealerId = linkedDealerId();
    std::optional<std::pair<double, double>> point;
    if (dealerId.isEmpty()) {
        // Only needed without a linked dealer. Past this block either dealerId is set or point has
        // a value, which is why the coverage branch can dereference it unchecked.
        point = parseLatLng(m_addressBook.currentAddress().locationRaw.trimmed());
        if (!point) {
            m_phase = Phase::addressRequired;
            showPhase();
            co_return;
        }
    }
    // A card already on screen stays there during a reload instead of giving way to the flame.
    if (!wasFound) {
        m_phase = Phase::loading;
        showPhase();
    }
    // If both stay empty, the request succeeded but nobody serves the place. For example, an
    // answer with available false sets neither, and the phase becomes noMerchant.
    std::optional<DealerSummary> dealer;
    std::optional<ApiException> failure;
    if (!dealerId.isEmpty()) {
        const DealerProfileRepository profiles =
            (fresh ? DealerProfileRepository().fresh() : DealerProfileRepository()).ownedBy(owner);
        QCoro::Task<DealerProfileModel> fetching = asApiFailure(profiles.fetch(dealerId));
        auto profile = co_await owner.attempt(std::move(fetching));
        if (profile)
            dealer = profile->toSummary();
        else
            failure = profile.error();
    } else {
        const CoverageRepositoryV2 coverage =
            (fresh ? CoverageRepositoryV2().fresh() : CoverageRepositoryV2()).ownedBy(owner);
        QCoro::Task<CoverageModel> asking =
            asApiFailure(coverage.getCoverage(point->first, point->second));
        auto answer = co_await owner.attempt(std::move(asking));
        if (answer && answer->available)
            dealer = answer->dealer;
        else if (!answer)
            failure = answer.error();
    }
    // A load that another one overtook shows nothing.
    if (generation != m_generation)
        co_return;
    if (failure) {
        // With a card on screen a failed reload only shows a message and keeps the old data. The
        // full error frame appears only when there is nothing else to show.
        if (m_phase == Phase::found) {
            showSnack(this, messageCode(failure->code(), this), SnackType::error);
            co_return;
        }
        m_errorCode = failure->code();
        m_phase = Phase::failed;
        showPhase();
        co_return;
    }
    m_dealer = dealer;
    m_phase = dealer ? Phase::found : Phase::noMerchant;
    showPhase();
}

void BusinessDetailsPage::showPhase()
{
    // The old view is kept until the new one is in the layout. It is hidden at once but deleted
    // later, because the call may come from a button inside it, such as retry, whose handler is
    // still running.
    QWidget *old = m_view;
    if (m_phase == Phase::found && m_dealer)
        m_view = m_merchantView(*m_dealer, [this] { return reload(); }, this);
    else
        m_view = statusFrame();
    m_layout->addWidget(m_view);
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

// Builds the frame for every phase without a card. Its texts are read here once, so a change of
// language needs a new frame.
QWidget *BusinessDetailsPage::statusFrame()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    const VornaIcon noLocation{QStringLiteral("location_off")};
    switch (m_phase) {
    case Phase::loading: {
        auto *block = new QWidget;
        block->setMinimumHeight(kDetailsLoadingBlock);
        (new QVBoxLayout(block))->addWidget(new IgnitingFlame(kDetailsFlame), 0, Qt::AlignCenter);
        column->addWidget(block);
        break;
    }
    case Phase::addressRequired:
        column->addWidget(new EmptyData({.icon = noLocation,
                                         .title = l10n::addAddressToViewBusinessDetails(this),
                                         .buttonText = l10n::yourAddress(this),
                                         .onButtonTap = [this] { launch(openAddresses()); }}));
        break;
    case Phase::noMerchant:
        column->addWidget(new EmptyData(
            {.icon = noLocation,
             .title = l10n::sorryOurServiceIsOnlyAvailableForThisRegion(this),
             .buttonText = l10n::requestAServiceForThisArea(this),
             .onButtonTap = [this] { requestService(); }}));
        column->addWidget(new VornaTextButton(TextKey(&l10n::yourAddress),
                                              [this] { launch(openAddresses()); }),
                          0, Qt::AlignHCenter);
        break;
    case Phase::failed:
        column->addWidget(new EmptyData({.icon = {QStringLiteral("business_center")},
                                         .title = messageCode(m_errorCode, this),
                                         .buttonText = l10n::retry(this),
                                         .onButtonTap = [this] { launch(load()); }}));
        break;
    case Phase::found:
        break;
    }
    column->addStretch(1);
    // Pulling down works in each of these phases and asks for fresh data, unlike the retry button,
    // which calls load() without that flag.
    auto *pull = new VornaRefreshIndicator([this] { return reload(); },
                                           VornaScaffold::scrollingBody(content));
    auto *bar = new VornaAppBar(TextKey(&l10n::newConversationMerchant));
    return new VornaScaffold({.appBar = bar, .body = pull}, this);
}

void BusinessDetailsPage::changeEvent(QEvent *event)
{
    // The card is left alone, since rebuilding it would discard the view that m_merchantView made.
    if (event->type() == QEvent::LanguageChange && m_phase != Phase::found)
        showPhase();
    QWidget::changeEvent(event);
}

QCoro::Task<void> BusinessDetailsPage::openAddresses()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kSavedAddressesRoute));
    // Runs once the push has completed, as the user may have chosen another address meanwhile.
    co_await owner.call(load());
}

void BusinessDetailsPage::requestService()
{
    if (VornaNavigator *navigator = VornaNavigator::of(this))
        navigator->go(kNavBottomRoute.path() + QStringLiteral("?initialTab=0"));
}

}  // namespace vorna
