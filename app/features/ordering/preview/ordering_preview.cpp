/*
 * Builds the ordering pages and sheets on fixture data so that they can be rendered as pictures.
 * buildOrderingPreview first puts a fake server and a set of state holders into the host's
 * environment, then picks a branch by target name. Page targets open a real route through
 * OrderingPagePreview and wait for the launched work to settle, while sheets are constructed
 * directly on the host. The fixtures share ids and amounts, so a change to one usually needs the
 * same change in the others.
 */
#include "ordering_preview.h"

#include "features/ad/presentation/widgets/ad_banner_carousel.h"
#include "features/business_details/business_details_routes.h"
#include "features/order/api/coverage_model.h"
#include "features/order/api/delivery_location_bottom_sheet.h"
#include "features/order/api/order_action_cubit.h"
#include "features/order/api/order_draft_model.h"
#include "features/order/api/order_list_cubit.h"
#include "features/order/order_pages_routes.h"
#include "features/order/order_routes.h"
#include "features/ordering/ordering_routes.h"
#include "features/ordering/api/brand_picker_bottom_sheet.h"
#include "features/ordering/presentation/compose/cylinder_half_full_bottom_sheet.h"
#include "features/ordering/presentation/compose/order_for_someone_else_sheet.h"
#include "features/ordering/presentation/compose/saved_address_picker_bottom_sheet.h"
#include "features/ordering/api/brand_cubit.h"
#include "features/ordering/presentation/cubit/easy_order_cubit.h"
#include "features/ordering/presentation/cubit/order_create_cubit.h"
#include "features/ordering/presentation/easy/easy_order_page.h"
#include "features/ordering/presentation/placed/order_success_page.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/ad_carousel_slot.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/core_routes.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"
#include "features/ordering/api/ordering_routes.h"

#include <nlohmann/json.hpp>

#include <QUrlQuery>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// Coverage by dealer d1, the id that the quote, the credit answer and the payment draft use too.
// half decides whether half cylinders are sold. Policies exist for b1 to b3 only, while
// orderingBrands also lists b4, so one brand has no policy.
ordered_json orderingCoverage(bool nepali, bool half)
{
    // In nlohmann's brace syntax a list made up of pairs that start with a string becomes an
    // object. The items of brandPolicies are objects themselves, so that list becomes an array;
    // keep the extra braces when editing.
    return {{"available", true},
            {"dealer",
             {{"id", "d1"},
              {"displayName", nepali ? "सगरमाथा ग्यास सेवा" : "Sagarmatha Gas Sewa"},
              {"offering",
               {{"sellsFullCylinder", true},
                {"sellsHalfCylinder", half},
                {"refillPrice", 1900},
                {"defaultExchangeCharge", 150},
                {"slaDays", 1}}},
              {"brandPolicies",
               {{{"brandId", "b1"}, {"accepted", true}, {"exchangeChargeOverride", 0}},
                {{"brandId", "b2"}, {"accepted", true}, {"sellsNew", true}},
                {{"brandId", "b3"}, {"accepted", true}, {"exchangeChargeOverride", 0}}}}}}};
}

// Feeds both the /v2/brands answer and the brand picker sheet, so the two show the same brands.
// The ids must match the brandPolicies in orderingCoverage.
std::vector<CylinderBrandModel> orderingBrands(bool nepali)
{
    return {CylinderBrandModel::named("b1", nepali ? "नेपाल ग्यास" : "Nepal Gas"),
            CylinderBrandModel::named("b2", "Everest Gas"),
            CylinderBrandModel::named("b3", nepali ? "हिमालयन ग्यास" : "Himalayan Gas"),
            CylinderBrandModel::named("b4", "Sagarmatha LPG")};
}

// The platform's server for the previews' requests, serving the target's environment.
class OrderingPlatform final
{
public:
    // Registers its answers before it returns, and buildOrderingPreview creates the pages only
    // afterwards, so no page asks before its answer is there.
    OrderingPlatform(bool nepali, PreviewEnvironment &environment)
    {
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        ordered_json brands = ordered_json::array();
        for (const CylinderBrandModel &brand : orderingBrands(nepali))
            brands.push_back({{"_id", brand.id.toStdString()}, {"name", brand.name.toStdString()}});
        m_server.on("GET", "/v2/brands",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(brands.dump())));
        // The balance of 120 is above the 100 points required, so the previews show a customer who
        // has enough to redeem.
        m_server.on("GET", "/v2/me/loyalty",
                    test::ScriptedResponse::json(
                        200, R"({"balance":120,"pointsRequiredForRedemption":100})"));
        // The lines add up to the total: 1900 + 50 - 95 = 1855. The payment page's draft expects
        // the same 1855, so change the two together.
        const ordered_json quote = {{"dealer", {{"id", "d1"}}},
                                    {"lines",
                                     {{{"kind", "refill_exchange"},
                                       {"qty", 1},
                                       {"lineTotal", 1900},
                                       {"brandNameSnapshot", nepali ? "नेपाल ग्यास" : "Nepal Gas"}},
                                      {{"kind", "delivery_fee"}, {"qty", 1}, {"lineTotal", 50}},
                                      {{"kind", "discount"}, {"qty", 1}, {"lineTotal", -95}}}},
                                    {"totals", {{"grandTotal", 1855}}}};
        // The limit is tied to d1, the dealer named in the quote.
        m_server.on("GET", "/v2/me/credit",
                    test::ScriptedResponse::json(
                        200, R"({"items":[{"dealerId":"d1","limitAmount":5000}]})"));
        // The previews run with no signature found.
        m_server.on("GET", "/v2/me/signature", test::ScriptedResponse::json(404, "{}"));
        // With an empty list OrderSuccessPage::loadRemoteTip returns early and the page keeps a
        // built-in tip, which the order_placed_page target can then fix by index.
        m_server.on("GET", "/v2/content/safety",
                    test::ScriptedResponse::json(200, R"({"items":[]})"));
        m_server.on("POST", "/v2/orders/quote",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(quote.dump())));
        m_server.on("GET", "/v2/orders",
                    test::ScriptedResponse::json(200, R"({"items":[],"page":1,"hasMore":false})"));
        // An easy order being placed stays under way for the picture.
        test::ScriptedResponse placing = test::ScriptedResponse::json(201, "{}");
        placing.delay = std::chrono::minutes(10);
        m_server.on("POST", "/v2/orders", placing);
    }

private:
    // Lives and ends with this object, which is why the object is handed to environment.keep
    // instead of being a local of the builder.
    test::FakePlatformServer m_server;
};

// The holders the ordering pages read, provided on host.
struct OrderingHolders
{
    // Fills the current address and two saved ones that differ in shape: a1 has a location text, a
    // street and a floor but no label, and a2 has a label, a street and a building but no location
    // text. a1 has the same coordinates as the current address.
    explicit OrderingHolders(bool nepali)
    {
        address.setFromMap({{"location", nepali ? "पुल्चोक, ललितपुर" : "Pulchowk, Lalitpur"},
                            {"locationRaw", "27.678,85.316"}});
        SavedAddressModel home;
        home.id = QStringLiteral("a1");
        home.location =
            nepali ? QStringLiteral("पुल्चोक, ललितपुर") : QStringLiteral("Pulchowk, Lalitpur");
        home.locationRaw = QStringLiteral("27.678,85.316");
        home.addressStreet = nepali ? QStringLiteral("साझा मार्ग") : QStringLiteral("Sajha Marg");
        home.addressFloor = QStringLiteral("2");
        saved.addSavedAddress(home);
        SavedAddressModel work;
        work.id = QStringLiteral("a2");
        work.locationRaw = QStringLiteral("27.7172,85.3240");
        work.label = QStringLiteral("work");
        // Long enough to be cut at the end of its lines.
        work.addressStreet = nepali
                                 ? QStringLiteral("कमलादी मोडदेखि पूर्वतर्फ, पुरानो पानी ट्याङ्की "
                                                  "नजिकैको गल्ली, हरियो गेटको घर")
                                 : QStringLiteral("East of Kamaladi junction, the lane beside the "
                                                  "old water tank, house with the green gate");
        work.addressBuilding = nepali ? QStringLiteral("ब्लक सी") : QStringLiteral("Block C");
        saved.addSavedAddress(work);
    }

    // Hands out pointers to the members, so this object must outlive the scope of every widget it
    // is called on. It is called on the host and again on each page or carousel preview.
    void provideOn(QWidget *widget)
    {
        ProviderScope &scope = ProviderScope::of(widget);
        scope.provide(&orders);
        scope.provide(&actions);
        scope.provide(&brands);
        scope.provide(&create);
        scope.provide(&easy);
        // Registered under the interface type, as is the role below, because readers ask for
        // AddressBook and ActiveRole and not for the classes used here. The two address cubits are
        // reached only through the book.
        scope.provide<AddressBook>(&book);
        scope.provide<ActiveRole>(&role);
        scope.provide(&ads);
    }

    OrderListCubit orders;
    OrderActionCubit actions;
    BrandCubit brands;
    OrderCreateCubit create;
    EasyOrderCubit easy;
    AddressCubit address{nullptr, nullptr};
    SavedAddressesCubit saved{SavedAddressesRepository(), nullptr};
    // Built from address and saved, so it has to stay declared after them: members are initialised
    // in the order of declaration.
    SettingAddressBook book{address, saved};
    test::FakeActiveRole role{
        {.phone = QStringLiteral("9801234567"), .userId = QStringLiteral("u-preview")}};
    // Supplies the builder for advertisement carousels; the carousel becomes a child of the parent
    // it is given.
    AdCarouselSlot ads{.build = [](const AdCarouselArgs &args, QWidget *parent) -> QWidget * {
        return new AdBannerCarousel(args, parent);
    }};
};

// Hosts one page opened by its route, so a preview goes through the same route tables that the
// features register.
class OrderingPagePreview final : public QWidget
{
public:
    // location selects the route and may carry a query. extra is the object passed along with it,
    // such as an order, a draft or a coverage, and may be empty.
    OrderingPagePreview(OrderingHolders &holders, const QString &location, std::any extra,
                        const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // Comes before open, because pages read their holders while they are being built:
        // OrderSuccessPage does so in its initialiser list.
        holders.provideOn(this);
        addOrderRoutes(m_pages.routes());
        addOrderingRoutes(m_pages.routes());
        addBusinessDetailsRoutes(m_pages.routes(), makeMerchantDetailView);
        m_pages.open(this, location, std::move(extra), options);
    }

private:
    // A member, so the navigator and its routes last as long as the page they opened.
    PreviewNavigator m_pages;
};

// The composer takes its input from the query, so with exchange set and in English the path is
// followed by ?exchange=true&location=Pulchowk and the coordinates. Full encoding is needed for
// the Nepali place name, which has to be percent-encoded in a URL.
QString composerLocation(bool exchange, bool nepali)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("exchange"), exchange ? "true" : "false");
    query.addQueryItem(QStringLiteral("location"),
                       nepali ? QStringLiteral("पुल्चोक, ललितपुर") : QStringLiteral("Pulchowk"));
    query.addQueryItem(QStringLiteral("locationRaw"), QStringLiteral("27.678,85.316"));
    return kCustomerOrderbRoute.path() + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

// Same place and coordinates as in composerLocation, but without the exchange choice.
QString easyOrderLocation(bool nepali)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("location"),
                       nepali ? QStringLiteral("पुल्चोक, ललितपुर") : QStringLiteral("Pulchowk"));
    query.addQueryItem(QStringLiteral("locationRaw"), QStringLiteral("27.678,85.316"));
    return kEasyOrderRoute.path() + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

// Extends the dealer from orderingCoverage, with half cylinders on, by the contact details that
// the merchant and business pages show. The dealer is copied out of the temporary coverage, so
// adding fields does not touch other fixtures.
ordered_json merchantDealer(bool nepali)
{
    ordered_json dealer = orderingCoverage(nepali, true)["dealer"];
    dealer["code"] = "SGS-014";
    dealer["description"] = nepali ? "सन् १९९८ देखि पुल्चोकमा परिवारले चलाएको ग्यास पसल। बिहान ७ "
                                     "बजेदेखि घरमै डेलिभरी।"
                                   : "A family gas shop in Pulchowk since 1998. Home delivery "
                                     "from 7 in the morning.";
    dealer["contactPhone"] = "9801234567";
    dealer["email"] = "sewa@sagarmatha-gas.com.np";
    dealer["website"] = "sagarmatha-gas.com.np";
    dealer["address"] = nepali ? "पुल्चोक, ललितपुर" : "Pulchowk, Lalitpur";
    return dealer;
}

}  // namespace

// Serves as the guard in buildOrderingPreview and as the list to register. A name added here also
// needs a branch there, or it falls through to the final return and shows the saved address
// picker.
QStringList orderingPreviewTargets()
{
    return {QStringLiteral("composer_page"),
            QStringLiteral("composer_page_new"),
            QStringLiteral("cylinder_type_sheet"),
            QStringLiteral("brand_picker_sheet"),
            QStringLiteral("someone_else_sheet"),
            QStringLiteral("saved_address_picker_sheet"),
            QStringLiteral("payment_page"),
            QStringLiteral("order_placed_page"),
            QStringLiteral("delivery_location_sheet"),
            QStringLiteral("ad_banner_carousel"),
            QStringLiteral("easy_order_page"),
            QStringLiteral("easy_order_error"),
            QStringLiteral("easy_order_submitting"),
            QStringLiteral("merchant_detail_page"),
            QStringLiteral("business_details_page"),
            QStringLiteral("business_details_no_dealer")};
}

// The steps have a fixed order: server, holders, then the page or sheet, which relies on both.
// Pages are returned only after their launched work had time to settle, so the picture shows
// loaded content.
QWidget *buildOrderingPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // Tested before anything is set up, so an unknown target leaves the host and its environment
    // as they were. The prefix tests and the last return below rely on it too.
    if (!orderingPreviewTargets().contains(target))
        return nullptr;
    const bool nepali = options.language == QLatin1String("ne");
    // Taken before the holders and the page exist, so work they launch is not part of the count
    // that settling starts from.
    const std::size_t launchedBefore = launchedRunning();
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Created ahead of the holders, since its constructor is what points the environment at the
    // fake server.
    environment.keep(std::make_unique<OrderingPlatform>(nepali, environment));
    auto &holders = environment.keep(std::make_unique<OrderingHolders>(nepali));
    // The sheets are direct children of the host and find their holders here; page previews
    // provide them again on themselves.
    holders.provideOn(host);
    if (target == QLatin1String("composer_page") || target == QLatin1String("composer_page_new")) {
        // The two composer targets differ only in this flag: composer_page refills by exchange,
        // composer_page_new does not.
        const bool exchange = target == QLatin1String("composer_page");
        auto *preview = new OrderingPagePreview(
            holders, composerLocation(exchange, nepali),
            CoverageModel::fromMap(orderingCoverage(nepali, false)), options, host);
        settleLaunchedWork(launchedBefore, 600);
        return preview;
    }
    if (target == QLatin1String("payment_page")) {
        // Uses the dealer and the grand total of the quote fixture.
        OrderDraftModel draft{.dealerId = QStringLiteral("d1"), .order = {.expectedTotal = 1855}};
        auto *preview =
            new OrderingPagePreview(holders, kPaymentRoute.path(), draft, options, host);
        settleLaunchedWork(launchedBefore, 400);
        return preview;
    }
    if (target == QLatin1String("order_placed_page")) {
        // A present order is what gives the success page its number band and its button to view
        // the order.
        const OrderV2Model order = OrderV2Model::fromMap(
            {{"_id", "o7"}, {"orderNumber", "VOR-2603-001007"}, {"status", "placed"}});
        auto *preview =
            new OrderingPagePreview(holders, kOrderSuccessRoute.path(), order, options, host);
        // Gives the page's remote tip request time to finish before the tip is fixed below. The
        // page picks its built-in tip at random, so without that step the pictures would differ
        // from run to run.
        settleLaunchedWork(launchedBefore, 300);
        // The same tip in every picture.
        if (auto *page = preview->findChild<OrderSuccessPage *>())
            page->setTipIndex(0);
        return preview;
    }
    if (target == QLatin1String("ad_banner_carousel")) {
        // The customer home's carousel: no connection to fetch ads on, so the banners that ship.
        auto *preview = new QWidget(host);
        // Provided on the preview itself, the widget that buildAdCarousel is given as its context.
        holders.provideOn(preview);
        auto *column = new QVBoxLayout(preview);
        column->setContentsMargins(0, Spacing::s16, 0, Spacing::s16);
        column->addWidget(buildAdCarousel(preview, {.placement = QStringLiteral("home_banner"),
                                                    .dealerId = QStringLiteral("d1"),
                                                    .width = 600}));
        column->addStretch(1);
        return preview;
    }
    // Covers easy_order_page, easy_order_error and easy_order_submitting, which share the route
    // and differ in coverage or in what is pressed afterwards.
    if (target.startsWith(QLatin1String("easy_order"))) {
        // The error picture: a location no dealer serves.
        const ordered_json coverage = target == QLatin1String("easy_order_error")
                                          ? ordered_json{{"available", false}}
                                          : orderingCoverage(nepali, false);
        auto *preview = new OrderingPagePreview(holders, easyOrderLocation(nepali),
                                                CoverageModel::fromMap(coverage), options, host);
        settleLaunchedWork(launchedBefore, 600);
        if (target == QLatin1String("easy_order_submitting")) {
            // Pressed once the quote is in and Confirm takes a press, pictured once the
            // order is under way: a loaded machine may take longer than the settling above.
            if (auto *page = preview->findChild<EasyOrderPage *>()) {
                CusButton *confirm = page->confirmButton();
                // Waits for the state and for the button's action, because the press below comes
                // right after and needs both.
                settleUntil([&] {
                    return holders.easy.state().is<EasyOrderReady>() && confirm->hasAction();
                });
                confirm->accessiblePress();
                // The ten-minute delay on POST /v2/orders holds this state, so the picture is
                // taken while the order is still being placed.
                settleUntil([&] { return holders.easy.state().is<EasyOrderSubmitting>(); });
            }
        }
        return preview;
    }
    // The dealer travels with the route as its extra, unlike the business details page below,
    // which is given none and gets its dealer from the server.
    if (target == QLatin1String("merchant_detail_page")) {
        auto *preview =
            new OrderingPagePreview(holders, kMerchantDetailRoute.path(),
                                    DealerSummary::fromMap(merchantDealer(nepali)), options, host);
        settleLaunchedWork(launchedBefore, 300);
        return preview;
    }
    if (target.startsWith(QLatin1String("business_details"))) {
        // The dealer covering the customer's address, or no dealer there.
        auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
        // The two targets differ only in this flag: the covered one answers with the merchant
        // dealer, the other with available set to false and no dealer.
        const bool covered = target == QLatin1String("business_details_page");
        const ordered_json coverage = covered ? ordered_json{{"available", true},
                                                             {"dealer", merchantDealer(nepali)}}
                                              : ordered_json{{"available", false}};
        server.on("GET", "/v2/coverage",
                  test::ScriptedResponse::json(200, QByteArray::fromStdString(coverage.dump())));
        // Points the environment at this server in place of the one from OrderingPlatform, once
        // its only answer, the coverage, is registered. It has to happen before the page below is
        // built.
        environment.serveFrom(server.baseUrl().toString().toUtf8());
        auto *preview =
            new OrderingPagePreview(holders, kBusinessDetailsRoute.path(), {}, options, host);
        settleLaunchedWork(launchedBefore, 600);
        return preview;
    }
    if (target == QLatin1String("delivery_location_sheet"))
        return new DeliveryLocationBottomSheet(host);
    if (target == QLatin1String("cylinder_type_sheet"))
        return new CylinderHalfFullBottomSheet(true, true, host);
    // The same brands as the server lists, here passed in directly.
    if (target == QLatin1String("brand_picker_sheet"))
        return new BrandPickerBottomSheet(orderingBrands(nepali), host);
    if (target == QLatin1String("someone_else_sheet"))
        return new OrderForSomeoneElseSheet(host);
    // Only saved_address_picker_sheet is left at this point, as the guard at the top has turned
    // away unknown names. The callback ignores its argument and reports success at once.
    return new SavedAddressPickerBottomSheet([](QString) -> QCoro::Task<bool> { co_return true; },
                                             host);
}

// The names passed to showInSheet must be spelled as in orderingPreviewTargets. They are the five
// targets built straight on the host as sheets; the other eleven are pages or the carousel.
void registerOrderingPreviews(RenderTargetRegistry &registry)
{
    registry.add(orderingPreviewTargets(), buildOrderingPreview);
    registry.showInSheet(
        {QStringLiteral("cylinder_type_sheet"), QStringLiteral("brand_picker_sheet"),
         QStringLiteral("someone_else_sheet"), QStringLiteral("saved_address_picker_sheet"),
         QStringLiteral("delivery_location_sheet")});
}

}  // namespace vorna::render
