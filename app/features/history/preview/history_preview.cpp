// The legacy history pages, their sheets, the receipt and the member linking page, with
// fixture data answered by an in-process stand-in of the platform's server.
#include "features/history/api/history_routes.h"
#include "features/history/history_routes.h"
#include "features/history/presentation/cubit/history_cubit.h"
#include "features/history/presentation/cubit/history_writes.h"
#include "features/history/presentation/history_page.h"
#include "features/history/presentation/report/order_report_page.h"
#include "features/history/presentation/widgets/history_sheets.h"
#include "features/linked/linked_feature.h"
#include "features/linked/linked_page_routes.h"
#include "features/linked/linked_routes.h"
#include "features/linked/presentation/linked_cubit.h"

#include "core/bloc/provider.h"
#include "fake_active_role.h"
#include "fake_connectivity.h"
#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

#include <QTabBar>

namespace vorna::render {

namespace {

// Builds one order in the shape that the history lists and the receipt read. An empty by makes
// deliveredByName a JSON null instead of a name with nothing after it, and by itself stays an
// empty string. The pointers must not be null, since they are read as C strings.
nlohmann::ordered_json previewOrder(const char *id, const char *status, const char *amount,
                                    bool settled, const char *by, const char *ratings)
{
    // Most fields are the same for all orders; what varies comes from the parameters, apart from
    // cylinderExchange, which is "yes" for id "2" alone.
    return {{"settledWithBusiness", settled},
            {"deliveredBy", by},
            {"deliveredByName", by[0] ? nlohmann::ordered_json(std::string("Ram ") + by)
                                      : nlohmann::ordered_json()},
            {"requestStatus", status},
            {"ratings", ratings},
            {"_id", id},
            {"ticketId", std::string("67631") + id},
            {"phoneNumber", "9812345678"},
            {"deliveryDate", "2081-01-10"},
            {"deliveryTime", "12:00pm - 02:00pm"},
            {"deliveryLocation", "Putalisadak Marg, near the old bus park, Kathmandu, Bagmati"},
            {"deliveryLocationRaw", "27.7041,85.3213"},
            {"cylinderStatus", "Full"},
            {"totalAmount", amount},
            {"cylinderQty", "1"},
            {"cylinderExchange", std::string(id) == "2" ? "yes" : ""},
            {"note", ""},
            {"business", "9800000002"},
            {"date", "2026-04-12T03:00:00.000Z"}};
}

// Gives the items of one status tab together with the counts of all three. Any status other than
// Completed and Ongoing leaves items an empty array, which is how the empty history is produced.
QByteArray previewPage(const char *status)
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    if (QByteArray(status) == "Completed") {
        items.push_back(previewOrder("1", "Completed", "1500", false, "m1", ""));
        items.push_back(previewOrder("2", "Completed", "2390.5", false, "m1", "4.5"));
        items.push_back(previewOrder("3", "Completed", "3890", true, "business", "3.0"));
    } else if (QByteArray(status) == "Ongoing") {
        // The Ongoing page mixes an order under way with one still Ordered, whose amount is empty
        // and whose deliverer is already set.
        items.push_back(previewOrder("4", "Ongoing", "1890", false, "", ""));
        items.push_back(previewOrder("5", "Ordered", "", false, "m2", ""));
    }
    // The counts are fixed numbers sent with every page, so they must be kept in step by hand with
    // the three Completed and two Ongoing orders above. hasMore is false because the whole list
    // fits in this one answer.
    return QByteArray::fromStdString(nlohmann::ordered_json{{"items", items},
                                                            {"OngoingLength", 2},
                                                            {"CompletedLength", 3},
                                                            {"CancalledLength", 0},
                                                            {"hasMore", false}}
                                         .dump());
}

// Picks the page by looking for the status word anywhere in the raw query. Completed is tested
// first, and a query with neither word, or no query, falls to Cancalled and so to an empty list.
test::ScriptedResponse previewAnswer(const test::RecordedRequest &request)
{
    const char *status = request.rawQuery.contains("Completed") ? "Completed"
                         : request.rawQuery.contains("Ongoing") ? "Ongoing"
                                                                : "Cancalled";
    return test::ScriptedResponse::json(200, previewPage(status));
}

// The report's orders: delivered and paid, one with an exchange fee and a discount, one still
// on its way, one without a placing time.
QByteArray previewReportOrders(bool paidOnly)
{
    // Builds one report order. totals is taken by value and moved in, so a row may leave out
    // charges it doesn't have, as the second order does with exchangeCharge and discount.
    const auto order = [](const char *number, const char *status, const char *method,
                          const char *state, nlohmann::ordered_json totals, const char *placed) {
        nlohmann::ordered_json made = {{"_id", std::string("o") + number},
                                       {"orderNumber", std::string("VOR-2612-") + number},
                                       {"status", status},
                                       {"dealerNameSnapshot", "Sagarmatha Gas Sewa, Baneshwor"},
                                       {"totals", std::move(totals)},
                                       {"payment", {{"method", method}, {"state", state}}}};
        // An empty placed leaves the key out altogether instead of sending an empty string, so the
        // reader meets an order without placedAt.
        if (placed[0])
            made["placedAt"] = placed;
        return made;
    };
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // The totals are written out, not computed, and have to add up by hand: 3800 + 50 + 300 - 100
    // = 4050.
    items.push_back(order("100231", "delivered", "cash", "paid",
                          {{"subtotal", 3800}, {"deliveryCharge", 50}, {"exchangeCharge", 300},
                           {"discount", 100}, {"grandTotal", 4050}},
                          "2026-12-15T06:30:00.000Z"));
    // 20:10 UTC is 01:55 the next day in Nepal, so this order and the one above share 15 December
    // in local time but not in UTC.
    items.push_back(order("100232", "delivered", "esewa", "paid",
                          {{"subtotal", 1900}, {"deliveryCharge", 50}, {"grandTotal", 1950}},
                          "2026-12-14T20:10:00.000Z"));
    // The third order is the unpaid one, so a request for paid orders gets two items and any other
    // request gets three.
    if (!paidOnly) {
        items.push_back(order("100233", "out_for_delivery", "credit", "unpaid",
                              {{"subtotal", 1900}, {"deliveryCharge", 0}, {"grandTotal", 1900}},
                              ""));
    }
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"items", items}, {"page", 1}, {"hasMore", false}}.dump());
}

// One event for each listed type, all at the same instant, so their order on the page can't be
// told from the times.
QByteArray previewActivity()
{
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const char *type : {"order_placed", "login", "loyalty_added", "phone_changed",
                             "order_cancelled", "profile_updated", "logout", "device_added"})
        items.push_back({{"type", type}, {"at", "2026-12-15T06:30:00.000Z"}});
    return QByteArray::fromStdString(
        nlohmann::ordered_json{{"items", items}, {"page", 1}, {"hasMore", false}}.dump());
}

class HistoryPagePreview final : public QWidget
{
public:
    // Hosts one real page over real cubits. m_online is declared ahead of the cubits that receive
    // its address, so it is constructed before them and destroyed after them; keep that order when
    // adding members.
    HistoryPagePreview(UserType role, const QString &location, std::any extra,
                       const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
        , m_role(test::FakeActiveRole::Values{.type = role, .phone = QStringLiteral("9812345678")})
        , m_history({}, &m_online, nullptr)
        , m_linked({}, &m_online, nullptr)
        , m_rating(&m_online)
        , m_changes(&m_online)
        , m_linking(LinkedRepository(), &m_online)
    {
        // Role and cubits are provided on this widget, and the routes added, before open is
        // called, because the opened page may look them up while it is being built.
        ProviderScope &scope = ProviderScope::of(this);
        // The type is named so that the role is registered as ActiveRole and not under the deduced
        // type of the fake.
        scope.provide<ActiveRole>(&m_role);
        scope.provide(&m_history);
        scope.provide(&m_linked);
        scope.provide(&m_rating);
        scope.provide(&m_changes);
        scope.provide(&m_linking);
        addHistoryRoutes(m_pages.routes());
        addLinkedRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
    }

    QWidget *currentPage() const { return m_pages.currentPage(); }
    const HistoryState &history(bool linked) const
    {
        // Own and linked history are separate cubits, so a caller waiting for a load must ask for
        // the one its page uses.
        return linked ? m_linked.state() : m_history.state();
    }

private:
    test::FakeConnectivity m_online;
    test::FakeActiveRole m_role;
    HistoryCubit m_history;
    HistoryLinkedCubit m_linked;
    RatingCubit m_rating;
    RequestChangeCubit m_changes;
    LinkedCubit m_linking;
    PreviewNavigator m_pages;
};

// These names are compared as literals in buildHistoryPreview. One added here without a branch
// there would show the own history of a business on the Completed tab, as history_page does.
QStringList historyPageTargets()
{
    return {QStringLiteral("history_page"), QStringLiteral("history_page_customer"),
            QStringLiteral("history_page_empty"), QStringLiteral("history_linked_page"),
            QStringLiteral("order_receipt_page"), QStringLiteral("linked_page"),
            QStringLiteral("order_report_page"), QStringLiteral("order_report_activity"),
            QStringLiteral("order_report_invoices")};
}

QStringList historySheetTargets()
{
    return {QStringLiteral("change_order_status_sheet"), QStringLiteral("rating_sheet")};
}

}  // namespace

// Sets up the server first, then builds the widget the target names: a bare sheet body, or a page
// inside HistoryPagePreview. Pages with lists to load, the histories and the reports, are settled
// before they are returned, so that they are drawn with their data.
QWidget *buildHistoryPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment owns the server, which therefore outlives this call and can go on answering
    // the returned page.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    // All three legacy lists share one answer, so the linked history shows the same orders as the
    // own one.
    for (const char *path : {"/v1/vorna/getrequestcylinder/", "/v1/vorna/getallrequestcylinder/",
                             "/v1/vorna/getlinkedrequestcylinder/"})
        server.onRequest("GET", path, previewAnswer);
    // The filter is a plain substring test; paymentState=unpaid doesn't contain it and so gets the
    // full list.
    server.onRequest("GET", "/v2/orders", [](const test::RecordedRequest &request) {
        return test::ScriptedResponse::json(
            200, previewReportOrders(request.rawQuery.contains("paymentState=paid")));
    });
    server.on("GET", "/v2/me/activity", test::ScriptedResponse::json(200, previewActivity()));
    // Must come before any page is built, or its first requests would not go to this server.
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    // Ongoing has two next statuses, so the sheet shows two buttons with a divider between them.
    if (target == QLatin1String("change_order_status_sheet"))
        return new ChangeOrderStatusBottomSheet(QStringLiteral("Ongoing"), host);
    if (target == QLatin1String("rating_sheet")) {
        auto *body = new RatingBottomSheet(host);
        // 3.5 shows all three star icons at once: three full, one half and one empty.
        body->stars()->setValue(3.5);
        return body;
    }
    // The order travels as the route's extra, parsed from the same map that the lists serve, so
    // this page is returned without waiting for a list.
    if (target == QLatin1String("order_receipt_page")) {
        return new HistoryPagePreview(
            UserType::customer, kOrderReceiptRoute.path(),
            Order::fromMap(previewOrder("1", "Completed", "3890", false, "m1", "")), options, host);
    }
    // The prefix covers the three report targets. order_report_page and order_report_activity both
    // open in activity mode and differ by the selected tab; order_report_invoices changes the mode
    // itself.
    if (target.startsWith(QLatin1String("order_report"))) {
        const bool invoices = target == QLatin1String("order_report_invoices");
        auto *preview = new HistoryPagePreview(
            UserType::customer, kOrderReportRoute.path(),
            invoices ? OrderReportMode::invoices : OrderReportMode::activity, options, host);
        // Null when the current page is of another type or there is none. The condition below then
        // holds at once, so the wait ends instead of running to its limit.
        auto *report = qobject_cast<OrderReportPage *>(preview->currentPage());
        if (report && target == QLatin1String("order_report_activity"))
            report->tabs()->setCurrentIndex(1);
        // Waits for two lists: the orders, and next to them the receipts where the page has them,
        // otherwise the events. Waiting for the orders alone could return a page whose other list
        // is still loading.
        settleUntil(
            [report] {
                return !report || (report->orders().state().status == PagedListStatus::loaded &&
                                   (report->receipts() ? report->receipts()->state().status
                                                       : report->events()->state().status) ==
                                       PagedListStatus::loaded);
            },
            3000);
        return preview;
    }
    if (target == QLatin1String("linked_page"))
        return new HistoryPagePreview(UserType::business, kLinkedRoute.path(), {}, options, host);
    const bool linked = target == QLatin1String("history_linked_page");
    const bool customer = target == QLatin1String("history_page_customer");
    // The customer and linked pages open without a query and so on their default tab; the
    // remaining targets name the tab they want.
    QString location = linked ? kHistoryLinkedRoute.path() : kHistoryRoute.path();
    if (!customer && !linked)
        location += QStringLiteral("?active=Completed");
    // Assigns a whole new location instead of appending, because the step above has already added
    // the Completed query for this target.
    if (target == QLatin1String("history_page_empty"))
        location = kHistoryRoute.path() + QStringLiteral("?active=Cancalled");
    auto *preview = new HistoryPagePreview(customer ? UserType::customer : UserType::business,
                                           location, {}, options, host);
    // Polls the cubit behind the page shown; asking for the other one could wait in vain, as its
    // page was not opened.
    settleUntil([preview, linked] { return preview->history(linked).is<HistorySuccess>(); }, 3000);
    return preview;
}

// Pages and sheets share one builder. The sheet names are registered a second time for display in
// a sheet, since the builder returns just the body for them.
void registerHistoryPreviews(RenderTargetRegistry &registry)
{
    registry.add(historyPageTargets() + historySheetTargets(), buildHistoryPreview);
    registry.showInSheet(historySheetTargets());
}

}  // namespace vorna::render
