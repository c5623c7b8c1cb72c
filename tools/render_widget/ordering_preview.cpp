/*
 * Builds the ordering pages and sheets on fixture data, with a scripted local server answering
 * their requests. The entry function first starts that server, then creates the holders and
 * provides them on the host, and only then builds the target. Pages are opened by route in a
 * navigator of their own, and the event loop runs for a limited time so that their first answers
 * can arrive. Sheets are built directly on the host and returned at once. Server and holders are
 * handed to the preview environment, because the returned widget goes on using them after the
 * function ends.
 */
#include "ordering_preview.h"

#include "features/order/data/models/coverage_model.h"
#include "features/order/data/models/order_draft_model.h"
#include "features/order/order_routes.h"
#include "features/order/presentation/cubit/brand_cubit.h"
#include "features/order/presentation/cubit/order_action_cubit.h"
#include "features/order/presentation/cubit/order_create_cubit.h"
#include "features/order/presentation/cubit/order_list_cubit.h"
#include "features/order/presentation/views/compose/brand_picker_bottom_sheet.h"
#include "features/order/presentation/views/compose/cylinder_half_full_bottom_sheet.h"
#include "features/order/presentation/views/compose/delivery_location_bottom_sheet.h"
#include "features/order/presentation/views/compose/order_for_someone_else_sheet.h"
#include "features/order/presentation/views/compose/saved_address_picker_bottom_sheet.h"
#include "features/order/presentation/views/placed/order_success_page.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/user_type/active_role.h"
#include "core/utils/get_set_storage.h"
#include "kit_renderer.h"
#include "preview_environment.h"

#include "fake_platform_server.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// A fixed customer identity for the pages to read. Setting another user type does nothing, so the
// role cannot change during a render.
class OrderingCustomer final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::customer; }
    UserType displayUserType() const override { return UserType::customer; }
    QString phoneNumber() const override { return QStringLiteral("9801234567"); }
    QString userId() const override { return QStringLiteral("u-preview"); }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
};

// The language changes only the dealer's name, and half only sellsHalfCylinder. Brands b1 and b3
// override the default exchange charge of 150 with 0, while b2 has no override and is the one
// marked sellsNew. Brand b4 of orderingBrands() has no policy here.
ordered_json orderingCoverage(bool nepali, bool half)
{
    // In a braced json list, items that are all pairs led by a string make an object; anything
    // else makes an array. So brandPolicies, a list of three objects, becomes an array, and the
    // braces around each policy matter.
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

// The ids b1 to b3 must match the brandId values in orderingCoverage(). The names of b2 and b4 are
// the same in both languages.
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
    OrderingPlatform(bool nepali, PreviewEnvironment &environment)
    {
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        // The server's answer is made from the same list that the brand picker sheet receives, so
        // ids and names agree between the two.
        ordered_json brands = ordered_json::array();
        for (const CylinderBrandModel &brand : orderingBrands(nepali))
            brands.push_back({{"_id", brand.id.toStdString()}, {"name", brand.name.toStdString()}});
        m_server.on("GET", "/v2/brands",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(brands.dump())));
        m_server.on("GET", "/v2/me/loyalty",
                    test::ScriptedResponse::json(
                        200, R"({"balance":120,"pointsRequiredForRedemption":100})"));
        // The lines add up to the total: 1900 + 50 - 95 = 1855. The payment page's draft expects
        // the same 1855, so a changed line means changing both totals.
        const ordered_json quote = {{"dealer", {{"id", "d1"}}},
                                    {"lines",
                                     {{{"kind", "refill_exchange"},
                                       {"qty", 1},
                                       {"lineTotal", 1900},
                                       {"brandNameSnapshot", nepali ? "नेपाल ग्यास" : "Nepal Gas"}},
                                      {{"kind", "delivery_fee"}, {"qty", 1}, {"lineTotal", 50}},
                                      {{"kind", "discount"}, {"qty", 1}, {"lineTotal", -95}}}},
                                    {"totals", {{"grandTotal", 1855}}}};
        // The dealer id d1 is the one used in the quote, the coverage and the payment draft, which
        // ties this credit limit to that dealer.
        m_server.on("GET", "/v2/me/credit",
                    test::ScriptedResponse::json(
                        200, R"({"items":[{"dealerId":"d1","limitAmount":5000}]})"));
        m_server.on("GET", "/v2/me/signature", test::ScriptedResponse::json(404, "{}"));
        m_server.on("GET", "/v2/content/safety",
                    test::ScriptedResponse::json(200, R"({"items":[]})"));
        m_server.on("POST", "/v2/orders/quote",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(quote.dump())));
    }

private:
    test::FakePlatformServer m_server;
};

// The holders the ordering pages read, provided on host.
struct OrderingHolders
{
    explicit OrderingHolders(bool nepali)
    {
        // The same coordinates appear in the saved home address below and in composerLocation();
        // keep the three alike so that they mean one place.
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
        // This entry has a label but no location text, street or floor, and home is the reverse,
        // so the picker is drawn with both kinds.
        SavedAddressModel work;
        work.id = QStringLiteral("a2");
        work.locationRaw = QStringLiteral("27.7172,85.3240");
        work.label = QStringLiteral("work");
        saved.addSavedAddress(work);
    }

    // Provides pointers to the members, not copies, so the holders must outlive the widget's use
    // of them. It is called for the host and again for each page preview. The current address and
    // the saved list are not provided themselves; they are reached through the book.
    void provideOn(QWidget *widget)
    {
        ProviderScope &scope = ProviderScope::of(widget);
        scope.provide(&orders);
        scope.provide(&actions);
        scope.provide(&brands);
        scope.provide(&create);
        // The interface is named explicitly here and for the role. Otherwise the type would be
        // deduced as the concrete class, not the one the pages ask for.
        scope.provide<AddressBook>(&book);
        scope.provide<ActiveRole>(&role);
    }

    OrderListCubit orders;
    OrderActionCubit actions;
    BrandCubit brands;
    OrderCreateCubit create;
    AddressCubit address{nullptr, nullptr};
    SavedAddressesCubit saved{SavedAddressesRepository(), nullptr};
    // Built from address and saved, so it must stay declared after them: members are initialised
    // in the order of their declaration.
    SettingAddressBook book{address, saved};
    OrderingCustomer role;
};

// Shows one ordering page inside a navigator of its own, opened by its route with the typed data
// that goes along in extra.
class OrderingPagePreview final : public QWidget
{
public:
    OrderingPagePreview(OrderingHolders &holders, const QString &location, std::any extra,
                        const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // Comes before the navigator is created, so that the holders are in place when the first
        // page is built.
        holders.provideOn(this);
        addOrderRoutes(m_routes);
        // An empty page for the bottom of the stack. The previewed page is pushed on top of it and
        // so has something beneath it, as when opened from another page.
        m_routes.add(QStringLiteral("/RenderBase"),
                     [](const RouteState &, QWidget *page) { return new QWidget(page); });
        m_navigator = new VornaNavigator(m_routes, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        m_navigator->go(QStringLiteral("/RenderBase"));
        // Nothing here waits for the page's result. The task is kept as a member for as long as
        // the preview lives.
        m_push = m_navigator->push(location, std::move(extra));
        // Makes the page at least as tall as the requested picture, 900 for the default 420x900.
        setMinimumHeight(options.size.height());
    }

    // Lets the page's first answers arrive: until the work launched since launchedBefore
    // has ended, for at most ms.
    static void settle(std::size_t launchedBefore, int ms)
    {
        QDeadlineTimer deadline(ms);
        // Compares with the earlier count and not with zero, so work that was already running is
        // not waited for. With 2 tasks before and 5 now, the loop ends once 2 are left. Reaching
        // the deadline is no error; the page is then painted as it stands.
        while (!deadline.hasExpired() && launchedRunning() > launchedBefore)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

private:
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    QCoro::Task<std::any> m_push;
};

// Full encoding turns the spaces and the Nepali text into percent escapes, so the whole address
// travels as one query value of the route.
QString composerLocation(bool exchange, bool nepali)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("exchange"), exchange ? "true" : "false");
    query.addQueryItem(QStringLiteral("location"),
                       nepali ? QStringLiteral("पुल्चोक, ललितपुर") : QStringLiteral("Pulchowk"));
    query.addQueryItem(QStringLiteral("locationRaw"), QStringLiteral("27.678,85.316"));
    return QStringLiteral("/CustomerOrderbPage?") + query.toString(QUrl::FullyEncoded);
}

}  // namespace

// A name added here also needs its own branch in buildOrderingPreview(). Without one it passes the
// check there and falls through to the saved address picker.
QStringList orderingPreviewTargets()
{
    return {QStringLiteral("composer_page"),          QStringLiteral("composer_page_new"),
            QStringLiteral("cylinder_type_sheet"),    QStringLiteral("brand_picker_sheet"),
            QStringLiteral("someone_else_sheet"),     QStringLiteral("saved_address_picker_sheet"),
            QStringLiteral("payment_page"),           QStringLiteral("order_placed_page"),
            QStringLiteral("delivery_location_sheet")};
}

// Returns null for an unknown name, otherwise a widget created with host as its parent. For page
// targets the call runs the event loop and can take as long as the limit given to settle().
QWidget *buildOrderingPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // Tested first, so an unknown name starts no server and leaves the host untouched.
    if (!orderingPreviewTargets().contains(target))
        return nullptr;
    const bool nepali = options.language == QLatin1String("ne");
    // Must be read before the holders and the page exist. Work they launch would otherwise count
    // as old, and settle() would not wait for it.
    const std::size_t launchedBefore = launchedRunning();
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Comes before the holders and the page so that the environment already points at this server
    // when they send requests.
    environment.keep(std::make_unique<OrderingPlatform>(nepali, environment));
    auto &holders = environment.keep(std::make_unique<OrderingHolders>(nepali));
    holders.provideOn(host);
    if (target == QLatin1String("composer_page") || target == QLatin1String("composer_page_new")) {
        const bool exchange = target == QLatin1String("composer_page");
        // The two composer targets differ only in the exchange flag of the route. Both get
        // coverage from a dealer that sells no half cylinders.
        auto *preview = new OrderingPagePreview(
            holders, composerLocation(exchange, nepali),
            CoverageModel::fromMap(orderingCoverage(nepali, false)), options, host);
        OrderingPagePreview::settle(launchedBefore, 600);
        return preview;
    }
    if (target == QLatin1String("payment_page")) {
        // The total equals the grandTotal of the scripted quote, so the draft and the server agree
        // on the price.
        OrderDraftModel draft{.dealerId = QStringLiteral("d1"), .order = {.expectedTotal = 1855}};
        auto *preview =
            new OrderingPagePreview(holders, QStringLiteral("/PaymentPage"), draft, options, host);
        OrderingPagePreview::settle(launchedBefore, 400);
        return preview;
    }
    if (target == QLatin1String("order_placed_page")) {
        const OrderV2Model order = OrderV2Model::fromMap(
            {{"_id", "o7"}, {"orderNumber", "VOR-2603-001007"}, {"status", "placed"}});
        auto *preview = new OrderingPagePreview(holders, QStringLiteral("/OrderSuccessPage"), order,
                                                options, host);
        OrderingPagePreview::settle(launchedBefore, 300);
        // The same tip in every picture.
        if (auto *page = preview->findChild<OrderSuccessPage *>())
            page->setTipIndex(0);
        return preview;
    }
    // From here on the sheets find their holders through the host's scope. They need no route, and
    // nothing waits for requests they may start.
    if (target == QLatin1String("delivery_location_sheet"))
        return new DeliveryLocationBottomSheet(host);
    if (target == QLatin1String("cylinder_type_sheet"))
        return new CylinderHalfFullBottomSheet(true, true, host);
    if (target == QLatin1String("brand_picker_sheet"))
        return new BrandPickerBottomSheet(orderingBrands(nepali), host);
    if (target == QLatin1String("someone_else_sheet"))
        return new OrderForSomeoneElseSheet(host);
    // The one name left after the branches above is saved_address_picker_sheet. The callback
    // ignores its argument and finishes at once with true.
    return new SavedAddressPickerBottomSheet([](QString) -> QCoro::Task<bool> { co_return true; },
                                             host);
}

}  // namespace vorna::render
