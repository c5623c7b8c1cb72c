/*
 * Runs the one-tap order screen by tying every price to the request it answers. The page records
 * what it asks a quote for, the cubit's states come back through onState, and refresh redraws the
 * widgets from the members that onState changed. Switching redemption or choosing a recipient's
 * saved address goes back through prepare. Such an address waits in m_pending until its quote
 * arrives, and confirm compares the shown delivery with the recorded request before it submits.
 */
#include "easy_order_page.h"

#include "easy_order_quote_view.h"

#include "features/loyalty/api/loyalty_repository.h"
#include "features/order/api/coverage_repository_v2.h"
#include "features/order/api/order_create_request.h"
#include "features/ordering/presentation/compose/order_for_someone_else_sheet.h"
#include "features/ordering/api/brand_cubit.h"
#include "features/ordering/presentation/cubit/easy_order_cubit.h"
#include "features/ordering/presentation/order_request_maps.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/lists/read_state_view.h"
#include "features/ordering/api/ordering_routes.h"
#include "features/setting/api/setting_routes.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kEasyOrderPadding = Spacing::s16;

}  // namespace

// The widgets come first, because readTexts ends in refresh, which writes to nearly all of them.
// Listening begins before start is queued, so the answer to the page's first request is not
// missed.
EasyOrderPage::EasyOrderPage(CoverageModel coverage, QString location, QString locationRaw,
                             QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<EasyOrderCubit>(parent))
    , m_brands(read<BrandCubit>(parent))
    , m_addressBook(read<AddressBook>(parent))
    , m_role(read<ActiveRole>(parent))
    , m_delivery{std::move(coverage), std::move(location), std::move(locationRaw), std::nullopt}
{
    auto *stackHost = new QWidget;
    m_stack = new QStackedLayout(stackHost);
    m_skeleton = new ReadStateView(
        {.loading = true,
         .onRetry = [this] { prepare(); },
         .child = VornaScaffold::scrollingBody(new EasyOrderQuoteView(true, {}, {}, this))},
        this);
    m_stack->addWidget(m_skeleton);
    m_quoteView = new EasyOrderQuoteView(
        false, [this](bool on) { toggleRedeem(on); }, [this] { launch(openOrderForSomeoneElse()); },
        this);
    m_stack->addWidget(VornaScaffold::scrollingBody(m_quoteView));

    m_confirm = new CusButton({.onPressed = [this] { confirm(); }});
    m_bottomBar = new QWidget;
    auto *barLayout = new QHBoxLayout(m_bottomBar);
    barLayout->setContentsMargins(kEasyOrderPadding, Spacing::s8, kEasyOrderPadding,
                                  kEasyOrderPadding);
    barLayout->addWidget(m_confirm);

    m_appBar = new VornaAppBar(l10n::easyOrderTitle(this));
    m_connectivity = new ConnectivityWrapper(stackHost, {});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = m_appBar, .body = m_connectivity, .bottomBar = m_bottomBar}));

    readTexts();
    m_subscription = m_cubit.listen([this](const EasyOrderState &state) { onState(state); });
    launch(loadLoyaltySummary());
    // After the first frame.
    QTimer::singleShot(0, this, [this] { launch(start()); });
}

EasyOrderPage::~EasyOrderPage() = default;

// Splits at the comma and trims both parts, so "27.7, 85.3" gives lat 27.7 and lng 85.3. Text
// without a comma, with two of them, or with a part that is not a number gives no point, and
// callers must check for that.
std::optional<EasyOrderPage::Point> EasyOrderPage::pointOf(const QString &locationRaw)
{
    const QStringList parts = locationRaw.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool latOk = false;
    bool lngOk = false;
    const double lat = parts[0].trimmed().toDouble(&latOk);
    const double lng = parts[1].trimmed().toDouble(&lngOk);
    if (!latOk || !lngOk)
        return std::nullopt;
    return Point{lat, lng};
}

// m_lastReady is never cleared, so after the first quote the page stays on the quote while later
// ones load or fail. Before that, a readable point decides between the skeleton and the location
// card.
EasyOrderPage::View EasyOrderPage::view() const
{
    if (m_lastReady)
        return View::quote;
    return pointOf(m_delivery.locationRaw) ? View::skeleton : View::setLocation;
}

bool EasyOrderPage::canRedeemNow() const
{
    return m_loyalty && m_loyalty->allowsRedemption();
}

void EasyOrderPage::readTexts()
{
    m_appBar->setTitle(l10n::easyOrderTitle(this));
    if (m_setLocationCard) {
        // Taken out of the stack at once, since deleteLater acts only when control is back in the
        // event loop and the old card would keep its index until then.
        m_stack->removeWidget(m_setLocationCard);
        m_setLocationCard->deleteLater();
    }
    m_setLocationCard =
        new VornaStateCard({.kind = VornaStateKind::error,
                            .title = l10n::setYourLocationToOrder(this),
                            .actionLabel = l10n::setYourLocation(this),
                            .onAction =
                                [this] {
                                    if (VornaNavigator *navigator = VornaNavigator::of(this))
                                        navigator->replace(kYourAddressRoute);
                                },
                            .icon = {.name = QStringLiteral("location_off")}});
    // refresh uses the View value as the stack index: setLocation 0, skeleton 1, quote 2. The
    // constructor adds the skeleton and the quote at 0 and 1, and this insert moves them up by
    // one. Adding the card at the end would show the wrong page for each view.
    m_stack->insertWidget(0, m_setLocationCard);
    refresh();
}

void EasyOrderPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

void EasyOrderPage::refresh()
{
    const EasyOrderState &state = m_cubit.state();
    const View shown = view();
    m_stack->setCurrentIndex(int(shown));
    m_bottomBar->setVisible(shown != View::setLocation);
    const EasyOrderPrepareError *failed = state.as<EasyOrderPrepareError>();
    m_skeleton->setError(failed ? std::optional(messageCode(failed->code, this)) : std::nullopt);

    if (m_lastReady) {
        const std::optional<DealerSummary> &dealer = m_delivery.coverage.dealer;
        m_quoteView->setQuote(dealer ? dealer->displayName : QString(), m_lastReady->brand.name,
                              npr(this, double(m_lastReady->quote.totals.grandTotal)));
    }
    m_quoteView->setUpdating(state.is<EasyOrderPreparing>());
    std::optional<EasyOrderQuoteView::Redemption> redemption;
    if (m_loyalty)
        redemption =
            EasyOrderQuoteView::Redemption{.balance = m_loyalty->balance,
                                           .required = m_loyalty->pointsRequiredForRedemption,
                                           .on = m_redeem,
                                           .enabled = canRedeemNow()};
    m_quoteView->setRedemption(redemption);
    m_quoteView->setDelivery(m_recipient
                                 ? m_recipient->name + QStringLiteral(" • ") + m_delivery.location
                                 : m_delivery.location);
    CusButton::Args args = m_confirm->args();
    args.label = m_busy && m_checking ? l10n::writeChecking(this) : l10n::confirm(this);
    args.busy = m_busy;
    // Without a quote (loading, or its error card) a press does nothing, and it looks so.
    args.disabled = !m_lastReady;
    m_confirm->setArgs(std::move(args));
}

// The brands are awaited before the first prepare, because prepare hands the brand list to the
// cubit.
QCoro::Task<void> EasyOrderPage::start()
{
    const Owner owner(this);
    m_delivery.address = m_addressBook.currentAddress();
    co_await owner.call(m_brands.loadBrands());
    if (!m_brands.state().is<BrandLoading>()) {
        prepare();
        co_return;
    }
    // Another page's load is under way: prepare when its answer arrives.
    m_brandSubscription = m_brands.listen([this](const BrandState &state) {
        if (state.is<BrandLoading>())
            return;
        m_brandSubscription = {};
        prepare();
    });
}

// Asks for a quote for target(): the waiting recipient's delivery if there is one, otherwise the
// shown one. Without a readable point nothing is requested.
void EasyOrderPage::prepare()
{
    const Delivery &delivery = target();
    const std::optional<Point> point = pointOf(delivery.locationRaw);
    if (!point)
        return;
    const CoverageModel &coverage = delivery.coverage;
    // Recorded before the request is launched, so onState can tie the answer to it. A missing
    // dealer is recorded as an empty id; confirm stops on a missing dealer before it compares.
    m_requested = QuotedFor{coverage.dealer ? coverage.dealer->id : QString(), *point, m_redeem};
    launch(m_cubit.prepare(m_brands.brands(), coverage, m_redeem, point->lat, point->lng));
}

void EasyOrderPage::onState(const EasyOrderState &state)
{
    // Cleared on each state, so the checking label lasts only while a submitting state sets it
    // again.
    m_checking = false;
    if (const auto *ready = state.as<EasyOrderReady>()) {
        m_busy = false;
        m_lastReady = *ready;
        // A quote that no request of this page asked for (an earlier visit's) is shown but
        // not confirmable.
        m_lastQuotedFor = std::exchange(m_requested, std::nullopt);
        if (m_pending) {
            // The recipient's delivery takes over in the same step as its quote, so the refresh
            // below draws both together.
            m_delivery = std::move(*m_pending);
            m_pending.reset();
        }
    } else if (const auto *submitting = state.as<EasyOrderSubmitting>()) {
        m_busy = true;
        m_checking = submitting->checking;
    } else if (const auto *success = state.as<EasyOrderSuccess>()) {
        m_busy = false;
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            navigator->replace(kOrderSuccessRoute, success->order);
        return;
    } else if (state.is<EasyOrderPriceChanged>()) {
        // Only a new quote is fetched here. The order is not sent again by itself; the customer
        // has to see the new total and press Confirm once more.
        m_busy = false;
        showSnack(this, l10n::priceHasChangedPleaseReview(this), SnackType::error);
        refresh();
        return prepare();
    } else if (const auto *refused = state.as<EasyOrderSubmitError>()) {
        m_busy = false;
        showSnack(this, messageCode(refused->code, this), SnackType::error);
    } else if (const auto *failed = state.as<EasyOrderPrepareError>()) {
        // If the failed request stayed recorded, a later quote that the page did not ask for would
        // be taken as its answer.
        m_requested.reset();
        if (m_pending)
            dropPending(messageCode(failed->code, this));
    }
    refresh();
}

// Makes target() the shown delivery again, whether the coverage lookup or the quote failed.
// m_lastReady and m_lastQuotedFor are left alone, so the old quote stays tied to the old delivery.
void EasyOrderPage::dropPending(const QString &why)
{
    m_pending.reset();
    m_busy = false;
    showSnack(this, why, SnackType::error);
    refresh();
}

void EasyOrderPage::toggleRedeem(bool value)
{
    if (!canRedeemNow()) {
        // Puts the switch back to m_redeem, as the press may already have moved it.
        refresh();
        return;
    }
    // The quote on screen was asked for with the old value. If the new request fails, redeem false
    // in m_lastQuotedFor differs from true here, and confirm quotes again instead of sending.
    m_redeem = value;
    refresh();
    prepare();
}

void EasyOrderPage::confirm()
{
    if (!m_connectivity->isOnline() || m_busy || m_cubit.state().is<EasyOrderPreparing>() ||
        !m_lastReady)
        return;
    // Read from m_delivery and not from target(), as an address still waiting for its quote must
    // not be ordered to.
    const std::optional<Point> point = pointOf(m_delivery.locationRaw);
    const std::optional<DealerSummary> &dealer = m_delivery.coverage.dealer;
    if (!point || !dealer)
        return;
    // A total quoted for another point, dealer or redemption is not sent: quote again.
    if (m_lastQuotedFor != QuotedFor{dealer->id, *point, m_redeem})
        return prepare();
    const AddressState address = m_delivery.address.value_or(AddressState{});
    OrderCreateRequest request{.contact = contactRequestMap(m_recipient, m_role.phoneNumber()),
                               .delivery = deliveryRequestMap(m_delivery.location, address,
                                                              dealer->offering, std::nullopt),
                               .expectedTotal = m_lastReady->quote.totals.grandTotal,
                               .lat = point->lat,
                               .lng = point->lng,
                               .redeemLoyaltyPoints = m_redeem};
    launch(m_cubit.submit(m_lastReady->brand.id, std::move(request), dealer->id));
}

// A failed read shows no snack and leaves m_loyalty empty, so the redemption card stays hidden and
// ordering works without it.
QCoro::Task<void> EasyOrderPage::loadLoyaltySummary()
{
    const Owner owner(this);
    const LoyaltyRepository repository = LoyaltyRepository().ownedBy(owner);
    auto summary = co_await owner.attempt(asApiFailure(repository.getSummary()));
    if (!summary)
        co_return;
    m_loyalty = *summary;
    refresh();
}

QCoro::Task<void> EasyOrderPage::openOrderForSomeoneElse()
{
    const Owner owner(this);
    auto ask = OrderForSomeoneElseSheet::askRecipient(this, m_recipient);
    // A false answer changes nothing further here. After a true one m_recipient must hold a value,
    // since its address is read directly below.
    if (!co_await owner.call(std::move(ask)))
        co_return;
    refresh();
    // Without a saved address the recipient changes only the order's contact; the delivery and its
    // quote stay as they are.
    if (!m_recipient->address)
        co_return;
    const SavedAddressModel &saved = *m_recipient->address;
    if (!GetSetStorage::hasValidCoordinates(saved.locationRaw)) {
        showSnack(this, l10n::setYourLocationToOrder(this), SnackType::error);
        co_return;
    }
    Delivery pending{{}, saved.location, saved.locationRaw, saved.toAddressState()};
    co_await owner.call(readRecipientCoverage(std::move(pending)));
}

// Looks up the dealer for the recipient's address before it may become the target. m_busy is still
// set on return, which blocks Confirm: onState clears it when the quote arrives, dropPending when
// something fails.
QCoro::Task<void> EasyOrderPage::readRecipientCoverage(Delivery pending)
{
    const Owner owner(this);
    const std::optional<Point> point = pointOf(pending.locationRaw);
    if (!point)
        co_return;
    m_busy = true;
    refresh();
    const CoverageRepositoryV2 repository = CoverageRepositoryV2().ownedBy(owner);
    auto coverage =
        co_await owner.attempt(asApiFailure(repository.getCoverage(point->lat, point->lng)));
    if (!coverage)
        co_return dropPending(messageCode(coverage.error().code(), this));
    // The lookup can succeed and still name no dealer. confirm needs the dealer's id and offering,
    // so this ends like a failure.
    if (!coverage->dealer)
        co_return dropPending(l10n::noCoverageAtThisLocation(this));
    pending.coverage = std::move(coverage).value();
    // Set before prepare, which reads target() to learn the point and dealer to quote.
    m_pending = std::move(pending);
    prepare();
}

// This and the accessors below are defined here because the header only forward-declares the quote
// view, and calling it needs the full type.
QStringList EasyOrderPage::quoteTexts() const
{
    return m_quoteView->texts();
}

bool EasyOrderPage::showsUpdatingPrice() const
{
    return m_quoteView->showsUpdating();
}

QWidget *EasyOrderPage::redeemCard() const
{
    return m_quoteView->redeemCard();
}

CusAdaptiveSwitch *EasyOrderPage::redeemSwitch() const
{
    return m_quoteView->redeemSwitch();
}

KitText *EasyOrderPage::deliveryRow() const
{
    return m_quoteView->deliveryText();
}

VornaTextButton *EasyOrderPage::someoneElseButton() const
{
    return m_quoteView->someoneElseButton();
}

}  // namespace vorna
