/*
 * Builds the order feature's preview targets from fixed data. buildOrderPreview first starts a
 * fake platform server and hands it to the environment, then makes the widget for the target's
 * name. Full pages go through OrderPagePreview, which provides the state holders and routes before
 * it opens a location; the sheets are built directly on the host. Targets that need a server
 * answer wait for it before they are returned, while the detail, invoice and tracking pages get
 * their order passed in.
 */
#include "order_preview.h"

#include "features/loyalty/presentation/widgets/delivery_qr_sheet.h"
#include "features/order/api/cancel_reason_bottom_sheet.h"
#include "features/order/api/order_action_cubit.h"
#include "features/order/api/order_list_cubit.h"
#include "features/order/order_pages_routes.h"
#include "features/order/order_routes.h"
#include "features/order/presentation/views/delivery_qr_opener.h"
#include "features/order/presentation/views/widget/order_rating_bottom_sheet.h"
#include "features/ordering/ordering_routes.h"

#include "core/bloc/provider.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/core_routes.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// One order as the server would send it. For n = 1 the id is "o1", the number "VOR-2603-001001"
// and the payment cash; an even n pays by credit. The grand total has to stay the sum of the
// lines: 3800 + 5200 + 50 = 9050.
ordered_json fixtureOrder(int n, const char *status, bool nepali)
{
    const char *dealer = nepali ? "सगरमाथा ग्यास सेवा" : "Sagarmatha Gas Sewa";
    const char *brand = nepali ? "नेपाल ग्यास" : "Nepal Gas";
    // The JSON library reads a braced list as an object when each element is a pair starting with
    // a string, and otherwise as an array. The extra braces around the lines therefore make an
    // array of three objects.
    return {{"_id", "o" + std::to_string(n)},
            {"orderNumber", "VOR-2603-00" + std::to_string(1000 + n)},
            {"status", status},
            {"dealerNameSnapshot", dealer},
            {"lines",
             {{{"kind", "refill_exchange"},
               {"qty", 2},
               {"lineTotal", 3800},
               {"brandNameSnapshot", brand}},
              {{"kind", "new_cylinder"},
               {"qty", 1},
               {"lineTotal", 5200},
               {"brandNameSnapshot", "Everest"}},
              {{"kind", "delivery_fee"}, {"qty", 1}, {"lineTotal", 50}}}},
            {"totals", {{"grandTotal", 9050}}},
            {"payment", {{"method", n % 2 ? "cash" : "credit"}, {"state", "unpaid"}}},
            {"placedBy", {{"name", nepali ? "राम" : "Ram"}, {"roleTag", "agent"}}},
            {"placedAt", "2026-03-01T04:15:00Z"}};
}

// The platform's server for the previews' requests, serving the target's environment.
class PreviewPlatform final
{
public:
    // Points the environment at the server and scripts its answers. The server is a member, so it
    // already has its address when this body runs.
    PreviewPlatform(bool nepali, PreviewEnvironment &environment)
    {
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        // Items and total are given separately, so a page can report a total without carrying any
        // items.
        const auto page = [](std::vector<ordered_json> items, int total) {
            return QByteArray::fromStdString(
                ordered_json{{"items", items}, {"page", 1}, {"total", total}, {"hasMore", false}}
                    .dump());
        };
        std::vector<ordered_json> ongoing = {fixtureOrder(1, "out_for_delivery", nepali),
                                             fixtureOrder(2, "pending_docs", nepali),
                                             fixtureOrder(3, "accepted", nepali)};
        const QByteArray list = page(ongoing, 3);
        // An empty page with a total of 14, for requests that only want a count.
        const QByteArray counts = page({}, 14);
        // The path holds the id "o1", the same one that the delivery QR target opens its sheet
        // with; the two have to change together.
        m_server.on("GET", "/v2/orders/o1/qr-token",
                    test::ScriptedResponse::json(
                        200, R"({"token":"h.eyJwdXJwb3NlIjoicXJfZGVsaXZlcnlfdmVyaWZ5In0.s",)"
                             R"("code":"482913"})"));
        // The list and the counts share one path and differ in the query: limit=20 gets the three
        // orders, any other query the count page. Both answers are captured by value because the
        // handler is called after this constructor has returned.
        m_server.onRequest("GET", "/v2/orders", [list, counts](const test::RecordedRequest &r) {
            return test::ScriptedResponse::json(200,
                                                r.rawQuery.contains("limit=20") ? list : counts);
        });
    }

private:
    test::FakePlatformServer m_server;
};

// Hosts one order page together with the holders it reads. They are members, so each preview
// starts with fresh state.
class OrderPagePreview final : public QWidget
{
public:
    OrderPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                     QWidget *parent)
        : QWidget(parent)
    {
        // Holders and routes have to be in place before open, which builds the page that looks
        // them up.
        ProviderScope &scope = ProviderScope::of(this);
        scope.provide(&m_orders);
        scope.provide(&m_actions);
        scope.provide<ActiveRole>(&m_role);
        scope.provide(&m_deliveryQr);
        addOrderRoutes(m_pages.routes());
        addOrderingRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
    }

    // Lets the page's first answers arrive.
    void settleList()
    {
        // Waits until the order list is loaded, with 3000 as the limit, so the picture does not
        // show the loading state.
        settleUntil([this] { return m_orders.state().isLoaded(); }, 3000);
    }

private:
    OrderListCubit m_orders;
    OrderActionCubit m_actions;
    // The pictures show a customer's pages.
    test::FakeActiveRole m_role{{.userId = QStringLiteral("u-preview")}};
    DeliveryQrOpener m_deliveryQr{.open = [](QWidget *context, const QString &orderId) {
        DeliveryQrSheet::open(context, orderId);
    }};
    PreviewNavigator m_pages;
};

// A delivered order with every section the detail page has.
OrderV2Model detailFixture(bool nepali, const char *status)
{
    // Order 7 gets the given status, plus the contact, agent, address and history that the plain
    // fixture lacks. Being odd, it is paid in cash.
    ordered_json order = fixtureOrder(7, status, nepali);
    order["dealerContact"] = {
        {"name", ""}, {"phone", "9801234567"}, {"address", nepali ? "ललितपुर-३" : "Lalitpur-3"}};
    order["assignedAgent"] = {{"name", nepali ? "हरि थापा" : "Hari Thapa"},
                              {"phone", "9807654321"}};
    order["delivery"] = {{"text", nepali ? "पुल्चोक, ललितपुर" : "Pulchowk, Lalitpur"},
                         {"street", nepali ? "साझा मार्ग" : "Sajha Marg"},
                         {"floor", "2"}};
    // The history runs from oldest to newest and ends with the given status, so its last entry
    // agrees with the order itself.
    order["statusHistory"] = {{{"status", "placed"}, {"at", "2026-03-01T04:15:00Z"}},
                              {{"status", "accepted"}, {"at", "2026-03-01T04:18:00Z"}},
                              {{"status", "out_for_delivery"}, {"at", "2026-03-01T05:00:00Z"}},
                              {{"status", status}, {"at", "2026-03-01T05:40:00Z"}}};
    return OrderV2Model::fromMap(order);
}

}  // namespace

// Each name here needs a branch with the same text in buildOrderPreview, or the target yields
// null.
QStringList orderPreviewTargets()
{
    return {QStringLiteral("my_orders_page"),
            QStringLiteral("order_detail_page"),
            QStringLiteral("order_detail_page_on_the_way"),
            QStringLiteral("order_rating_sheet"),
            QStringLiteral("cancel_reason_sheet"),
            QStringLiteral("delivery_qr_sheet"),
            QStringLiteral("invoice_page"),
            QStringLiteral("live_tracking_page")};
}

QWidget *buildOrderPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    const bool nepali = options.language == QLatin1String("ne");
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The server has to run before any page or sheet is built, as these may send requests at once.
    // The environment takes ownership, so it goes on answering after this function returns.
    environment.keep(std::make_unique<PreviewPlatform>(nepali, environment));
    if (target == QLatin1String("my_orders_page")) {
        auto *preview = new OrderPagePreview(kMyOrdersRoute.path(), {}, options, host);
        preview->settleList();
        return preview;
    }
    if (target == QLatin1String("order_detail_page"))
        return new OrderPagePreview(kOrderDetailRoute.path(), detailFixture(nepali, "delivered"),
                                    options, host);
    // Same page as above, but with the status "arrived" in place of "delivered".
    if (target == QLatin1String("order_detail_page_on_the_way"))
        return new OrderPagePreview(kOrderDetailRoute.path(), detailFixture(nepali, "arrived"),
                                    options, host);
    if (target == QLatin1String("invoice_page"))
        return new OrderPagePreview(kInvoiceRoute.path(), detailFixture(nepali, "delivered"),
                                    options, host);
    if (target == QLatin1String("live_tracking_page")) {
        OrderV2Model order = detailFixture(nepali, "out_for_delivery");
        // 17 × 60 + 30 = 1050 seconds ahead. The spare half minute keeps the time left at 17 whole
        // minutes while the page is being built.
        order.delivery.etaAt = Clock::current().now().addSecs(17 * 60 + 30);
        return new OrderPagePreview(kLiveTrackingRoute.path(), order, options, host);
    }
    if (target == QLatin1String("order_rating_sheet"))
        return new OrderRatingBottomSheet(host);
    if (target == QLatin1String("cancel_reason_sheet"))
        return new CancelReasonBottomSheet(true, host);
    if (target == QLatin1String("delivery_qr_sheet")) {
        auto *sheet = new DeliveryQrSheet(QStringLiteral("o1"), DeliveryQrRepository(), host);
        // The code arrives from the server, so the sheet is returned after waiting for it, again
        // with 3000 as the limit.
        settleUntil([sheet] { return sheet->qrCode() != nullptr; }, 3000);
        return sheet;
    }
    return nullptr;
}

void registerOrderPreviews(RenderTargetRegistry &registry)
{
    registry.add(orderPreviewTargets(), buildOrderPreview);
    // These three targets are bare sheet bodies without a page of their own; the others bring a
    // whole page.
    registry.showInSheet({QStringLiteral("order_rating_sheet"),
                          QStringLiteral("cancel_reason_sheet"),
                          QStringLiteral("delivery_qr_sheet")});
}

}  // namespace vorna::render
