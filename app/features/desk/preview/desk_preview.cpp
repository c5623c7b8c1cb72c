/*
 * Builds the desk's pages and sheets over fixture data, by target name. A page gets a DeskPlatform
 * first, which points the preview environment at an in-process server, and then a DeskPagePreview,
 * which provides the shared cubits, opens the route and runs the event loop until the data has
 * arrived. Sheets are built straight from the same fixtures without that server. The ids tie the
 * fixtures together: order o1, member u7 and dealer d1 recur in the orders, fleet, members and
 * cash, so changing one means changing the others.
 */
#include "desk_preview.h"

#include "desk_fleet_feed.h"

#include "features/desk/api/dealer_member_model.h"
#include "features/desk/desk_routes.h"
#include "features/desk/presentation/cubit/dealer_members_cubit.h"
#include "features/desk/presentation/cubit/dealer_order_list_cubit.h"
#include "features/desk/presentation/cubit/my_cash_position_cubit.h"
#include "features/desk/presentation/views/business_orders_page.h"
#include "features/desk/presentation/views/deliveries/my_deliveries_page.h"
#include "features/desk/api/desk_fleet.h"
#include "features/desk/presentation/views/desk_order_detail_sheet.h"
#include "features/desk/presentation/views/settle_bottom_sheet.h"
#include "features/desk/presentation/views/staff/invite_staff_sheet.h"
#include "features/desk/presentation/views/staff/staff_page.h"
#include "features/desk/presentation/widgets/complete_delivery_sheet.h"
#include "features/desk/presentation/widgets/correct_order_bottom_sheet.h"
#include "features/desk/presentation/widgets/eta_picker_bottom_sheet.h"
#include "features/desk/presentation/widgets/report_issue_bottom_sheet.h"
#include "features/desk/presentation/widgets/staff_picker_bottom_sheet.h"
#include "features/order/api/order_action_cubit.h"

#include "core/bloc/provider.h"
#include "core/frame/vorna_text_button.h"
#include "core/navigation/deferred_page.h"
#include "core/utils/get_set_storage.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"

#include "core/navigation/core_routes.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"
#include "wait_for_events.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QUrlQuery>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// The dealer's one delivery on the road, running late.
QCoro::Task<std::vector<FleetItem>> previewFleet()
{
    // Carries the id of deskOrder(1), the order that is out for delivery, with 240 seconds, or
    // four minutes, left to go.
    co_return std::vector<FleetItem>{
        {.orderId = QStringLiteral("o1"),
         .vehicle = DeliveryVehicle::motorcycle,
         .state = TrackState::live,
         .late = true,
         .position = TrackPoint{.lat = 27.67, .lng = 85.32},
         .progress = TrackProgress{.remainingS = 240, .approx = false}},
    };
}

// Builds one order as the server would send it, with n in its id and number: n = 1 gives "o1" and
// "VOR-2603-001001". Each entry of extra is added to the order or replaces the entry of the same
// name.
ordered_json deskOrder(int n, const char *status, bool nepali, ordered_json extra = {})
{
    ordered_json order = {
        {"_id", "o" + std::to_string(n)},
        {"orderNumber", "VOR-2603-00" + std::to_string(1000 + n)},
        {"status", status},
        {"lines",
         {{{"kind", "refill_exchange"},
           {"qty", 2},
           {"brandId", "b1"},
           {"returnedBrandId", "b2"},
           {"brandNameSnapshot", nepali ? "नेपाल ग्यास" : "Nepal Gas"}},
          {{"kind", "delivery_fee"}, {"qty", 1}, {"lineTotal", 50}}}},
        {"totals", {{"grandTotal", 3850}}},
        {"contact", {{"name", nepali ? "सीता शर्मा" : "Sita Sharma"}, {"phone", "9812345678"}}},
        {"delivery", {{"text", nepali ? "पुल्चोक, ललितपुर" : "Pulchowk, Lalitpur"}}},
        {"payment", {{"method", "cash"}, {"state", "unpaid"}}}};
    // The default extra is null rather than an object and is skipped. The merge is shallow: a
    // "lines" entry replaces the whole list, so order 2 has its new cylinder and neither of the
    // two standard lines.
    if (extra.is_object())
        order.update(extra);
    return order;
}

// One order for each of five statuses, so that a request filtered by status has something to find.
// The first is assigned to u7, a member in kDeskMembers.
std::vector<ordered_json> deskOrders(bool nepali)
{
    return {deskOrder(1, "out_for_delivery", nepali, {{"assignedToUserId", "u7"}}),
            deskOrder(2, "placed", nepali,
                      {{"lines",
                        {{{"kind", "new_cylinder"},
                          {"qty", 1},
                          {"brandNameSnapshot", nepali ? "एभरेस्ट" : "Everest"}}}}}),
            deskOrder(3, "accepted", nepali), deskOrder(4, "delivered", nepali),
            deskOrder(5, "cancelled", nepali,
                      {{"cancellation",
                        {{"reasonCode", "customer_unreachable"},
                         {"byRole", "owner"},
                         {"note", nepali ? "फोन उठेन" : "No answer on the phone"}}}})};
}

// Three different members: one with a name and vehicle, one with an empty name and no vehicle, and
// one only invited. The fake server sends this text as it is and previewMembers() parses it for
// the staff picker.
const char *kDeskMembers = R"({"items": [
    {"userId": "u7", "role": "delivery", "name": "Ram Thapa", "phone": "9800000007",
     "vehicle": "motorcycle"},
    {"userId": "u8", "role": "delivery", "name": "", "phone": "9800000008"},
    {"userId": "u9", "role": "manager", "name": "Gita", "state": "invited"}]})";

// The platform's server for the desk's requests, serving the target's environment.
class DeskPlatform final
{
public:
    DeskPlatform(bool nepali, PreviewEnvironment &environment)
    {
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("desk-preview"));
        storage.setIsFirstRun();
        // Done in the constructor, so an object built after this one already finds the environment
        // pointing at the fake server.
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        const std::vector<ordered_json> orders = deskOrders(nepali);
        // The handler takes a copy of the orders because it is called after this constructor, and
        // its local list, are gone.
        m_server.onRequest("GET", "/v2/orders", [orders](const test::RecordedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            // Several statuses come in one value separated by commas, and full decoding turns an
            // encoded comma back before the split. "placed,accepted" finds o2 and o3; a request
            // without a status finds nothing.
            const QStringList statuses =
                query.queryItemValue(QStringLiteral("status"), QUrl::FullyDecoded).split(u',');
            ordered_json items = ordered_json::array();
            for (const ordered_json &order : orders) {
                if (statuses.contains(QString::fromStdString(order.value("status", ""))))
                    items.push_back(order);
            }
            // Everything found goes out as a single page: total counts the filtered orders, not
            // all five, and hasMore marks the page as the last.
            const ordered_json body = {
                {"items", items}, {"page", 1}, {"total", items.size()}, {"hasMore", false}};
            return test::ScriptedResponse::json(200, QByteArray::fromStdString(body.dump()));
        });
        m_server.on("GET", "/v2/dealers/d1/members",
                    test::ScriptedResponse::json(200, kDeskMembers));
        // The second agent has a phone in place of a name, no trips and a negative balance, so the
        // list also shows these cases.
        const std::string cash =
            ordered_json{{"items",
                          {{{"agentUserId", "u7"},
                            {"name", nepali ? "राम थापा" : "Ram Thapa"},
                            {"unsettled", 4250},
                            {"trips", 3}},
                           {{"agentUserId", "u8"}, {"phone", "9800000008"}, {"unsettled", -200}}}}}
                .dump();
        // Has to differ from zero: DeskPagePreview takes a zero balance on the deliveries page as
        // not loaded yet and would wait out its whole deadline.
        m_server.on("GET", "/v2/me/cash-position",
                    test::ScriptedResponse::json(200, R"({"unsettled": 1250})"));
        m_server.on("GET", "/v2/dealers/d1/cash/unsettled",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(cash)));
    }

private:
    test::FakePlatformServer m_server;
};

// Hosts one desk page and returns from its constructor only when the page's data has loaded or the
// time is up, so that a picture taken afterwards shows content rather than a loading state.
class DeskPagePreview final : public QWidget
{
public:
    DeskPagePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
        , m_fleetSource(makeDeskFleets([](const QString &) { return previewFleet; }))
    {
        // The scope is filled before the page opens, so the cubits, fleet source and role can be
        // found while the page is being built. The role is linked to d1, the dealer in the
        // server's member and cash paths.
        ProviderScope &scope = ProviderScope::of(this);
        scope.provide(&m_actions);
        scope.provide(&m_members);
        scope.provide(m_fleetSource.get());
        scope.provide<ActiveRole>(&m_role);
        addDeskRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
        // Waits at most about three seconds. When a request fails or stalls the loop simply ends,
        // and the page is shown in the state it has reached.
        QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired()) {
            test::waitForEvents(std::chrono::milliseconds(10));
            // The casts give null for a page of another kind, so only the test that fits the
            // opened page can end the wait.
            auto *desk = qobject_cast<BusinessOrdersPage *>(m_pages.currentPage());
            auto *staff = qobject_cast<StaffPage *>(DeferredPage::shownPage(m_pages.currentPage()));
            // The orders page needs two answers, its ongoing tab and the members held here; the
            // staff page below is judged by its own members cubit.
            if (desk && desk->orders().state().tab(OrderTabGroup::ongoing).isLoaded() &&
                std::holds_alternative<DealerMembersLoaded>(m_members.state()))
                break;
            if (staff && std::holds_alternative<DealerMembersLoaded>(staff->members().state()))
                break;
            auto *deliveries = qobject_cast<MyDeliveriesPage *>(m_pages.currentPage());
            // The cash state is checked for null before its balance is read, as it may still be
            // empty while the orders are loaded.
            if (deliveries && deliveries->orders().state().tab(OrderTabGroup::ongoing).isLoaded() &&
                deliveries->cash().state() && deliveries->cash().state()->unsettled != 0)
                break;
        }
        // Loaded data still has to reach the widgets. Twenty short turns, about 200 milliseconds
        // at the very most, let queued layout and repaint events run.
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

private:
    OrderActionCubit m_actions;
    DealerMembersCubit m_members;
    std::unique_ptr<DeskFleetSource> m_fleetSource;
    // The desk reads the owner's dealer.
    test::FakeActiveRole m_role{{.type = UserType::business, .linkedTo = QStringLiteral("d1")}};
    PreviewNavigator m_pages;
};

// Gives the staff picker those who can deliver now: u7 and u8 stay, while u9, still invited, is
// left out.
std::vector<DealerMemberModel> previewMembers()
{
    std::vector<DealerMemberModel> members;
    const ordered_json answer = ordered_json::parse(kDeskMembers);
    for (const ordered_json &item : answer.at("items")) {
        DealerMemberModel member = DealerMemberModel::fromMap(item);
        if (!member.isInvited())
            members.push_back(member);
    }
    return members;
}

}  // namespace

// Each name here needs its branch in buildDeskPreview(), which returns null for a name it does not
// know.
QStringList deskPreviewTargets()
{
    return {QStringLiteral("business_orders_page"),
            QStringLiteral("desk_order_detail_sheet"),
            QStringLiteral("eta_picker_sheet"),
            QStringLiteral("staff_picker_sheet"),
            QStringLiteral("correct_order_sheet"),
            QStringLiteral("settle_sheet"),
            QStringLiteral("complete_delivery_sheet"),
            QStringLiteral("my_deliveries_page"),
            QStringLiteral("report_issue_sheet"),
            QStringLiteral("complete_delivery_code"),
            QStringLiteral("staff_page"),
            QStringLiteral("invite_staff_sheet")};
}

QWidget *buildDeskPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    const bool nepali = options.language == QLatin1String("ne");
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    const auto deskPage = [&](const QString &location) {
        // The server is made before the page so that the first request already goes to it, and the
        // environment keeps it because it must outlive this call.
        environment.keep(std::make_unique<DeskPlatform>(nepali, environment));
        return new DeskPagePreview(location, options, host);
    };
    // Order 1 as a model, shared by the sheets below that need an order.
    const OrderV2Model order = OrderV2Model::fromMap(
        deskOrder(1, "out_for_delivery", nepali, {{"assignedToUserId", "u7"}}));
    if (target == QLatin1String("business_orders_page"))
        return deskPage(kBusinessOrdersRoute.path());
    if (target == QLatin1String("my_deliveries_page"))
        return deskPage(kMyDeliveriesRoute.path());
    if (target == QLatin1String("report_issue_sheet"))
        return new ReportIssueBottomSheet(host);
    if (target == QLatin1String("staff_page"))
        return deskPage(kStaffRoute.path());
    if (target == QLatin1String("invite_staff_sheet")) {
        // The cubit is put in the host's scope before the sheet is built, and the environment owns
        // it, as the scope is handed only a pointer.
        ProviderScope::of(host).provide(&environment.keep(std::make_unique<DealerMembersCubit>()));
        return new InviteStaffSheet(QStringLiteral("d1"), host);
    }
    // The handlers are empty: a tap in this preview changes nothing.
    if (target == QLatin1String("desk_order_detail_sheet"))
        return new DeskOrderDetailSheet(
            {.order = order,
             .staffName = nepali ? QStringLiteral("राम थापा") : QStringLiteral("Ram Thapa"),
             .onAction = [](DealerOrderAction) {},
             .onCorrect = [] {}},
            host);
    if (target == QLatin1String("eta_picker_sheet"))
        return new EtaPickerBottomSheet(host);
    if (target == QLatin1String("staff_picker_sheet"))
        return new StaffPickerBottomSheet(previewMembers(), host);
    // front() needs at least one line; order 1 has two, and the first is the refill.
    if (target == QLatin1String("correct_order_sheet"))
        return new CorrectOrderBottomSheet(order.lines.front(), host);
    // The same three trips and 4250 that the cash answer gives for u7.
    if (target == QLatin1String("settle_sheet"))
        return new SettleBottomSheet(
            nepali ? QStringLiteral("राम थापा") : QStringLiteral("Ram Thapa"), 3, 4250, host);
    if (target == QLatin1String("complete_delivery_sheet"))
        return new CompleteDeliverySheet(order, host, {}, host);
    if (target == QLatin1String("complete_delivery_code")) {
        // Changes a copy, so the shared order stays a cash order.
        OrderV2Model credit = order;
        credit.payment.method = QStringLiteral("credit");
        auto *sheet = new CompleteDeliverySheet(credit, host, {}, host);
        // Tapped here so that the sheet is returned with that step already taken and the picture
        // needs no input.
        sheet->codeInsteadButton()->tap();
        return sheet;
    }
    return nullptr;
}

void registerDeskPreviews(RenderTargetRegistry &registry)
{
    registry.add(deskPreviewTargets(), buildDeskPreview);
    // The nine sheet targets; the three pages are left out and stand on their own. A new sheet has
    // to be added here as well as to deskPreviewTargets() and buildDeskPreview().
    registry.showInSheet(
        {QStringLiteral("desk_order_detail_sheet"), QStringLiteral("eta_picker_sheet"),
         QStringLiteral("staff_picker_sheet"), QStringLiteral("correct_order_sheet"),
         QStringLiteral("settle_sheet"), QStringLiteral("complete_delivery_sheet"),
         QStringLiteral("report_issue_sheet"), QStringLiteral("complete_delivery_code"),
         QStringLiteral("invite_staff_sheet")});
}

}  // namespace vorna::render
