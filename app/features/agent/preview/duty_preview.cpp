#include "duty_preview.h"

#include "features/agent/agent_routes.h"
#include "features/agent/presentation/agent_earnings_cubit.h"
#include "features/agent/presentation/agent_earnings_page.h"
#include "features/agent/presentation/agent_home_page.h"
#include "features/agent/presentation/agent_vehicle_cubit.h"
#include "features/agent/presentation/duty_cubit.h"
#include "features/agent/presentation/widgets/agent_home_tile.h"
#include "features/day_end/day_end_routes.h"
#include "features/day_end/presentation/day_end_cubit.h"
#include "features/day_end/presentation/day_end_page.h"
#include "features/location_sharing/presentation/location_consent_sheet.h"

#include "core/bloc/provider.h"
#include "core/navigation/deferred_page.h"
#include "core/user_type/staff_identity.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/core_routes.h"
#include "fake_platform_server.h"
#include "features/agent/api/agent_routes.h"
#include "features/day_end/api/day_end_routes.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

QByteArray dutyJson(const ordered_json &json)
{
    return QByteArray::fromStdString(json.dump());
}

ordered_json deliveredFixture(int n, qint64 hoursAgo, qint64 total, const char *payment)
{
    ordered_json order = {{"_id", "o" + std::to_string(n)},
                          {"orderNumber", "VOR-2603-00" + std::to_string(1000 + n)},
                          {"status", "delivered"},
                          {"totals", {{"grandTotal", total}}},
                          {"payment", {{"state", payment}}}};
    if (hoursAgo >= 0)
        order["completedAt"] =
            Clock::current().now().addSecs(-hoursAgo * 3600).toString(Qt::ISODate).toStdString();
    return order;
}

// The platform's server for the previews' requests, serving the target's environment.
class DutyPreviewPlatform final
{
public:
    explicit DutyPreviewPlatform(PreviewEnvironment &environment)
    {
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        // The tour has a target of its own: the home shows as a returning agent sees it,
        // however long the picture takes.
        storage.setCoachTourSeen(AgentHomePage::tourId());
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        const std::vector<ordered_json> delivered = {
            deliveredFixture(1, 1, 1850, "paid"), deliveredFixture(2, 3, 3700, "on_account"),
            deliveredFixture(3, 30, 1900, "unpaid"), deliveredFixture(4, 54, 9050, "paid"),
            deliveredFixture(5, -1, 1850, "")};
        m_server.on("GET", "/v2/orders",
                    test::ScriptedResponse::json(
                        200, dutyJson({{"items", delivered}, {"page", 1}, {"total", 5}})));
        m_server.on("GET", "/v2/me/cash-position",
                    test::ScriptedResponse::json(200, R"({"unsettled": 5550})"));
        const ordered_json dayEnd = {
            {"businessDate", QDate::currentDate().toString(Qt::ISODate).toStdString()},
            {"cylinders", {{"cylOut", 38}, {"cylIn", 31}, {"notReturned", 7}}},
            {"money",
             {{"cashCollected", 64850},
              {"cashSettled", 51200},
              {"creditExtended", 18400},
              {"stillWithAgents", 13650},
              {"depositsTaken", 5000},
              {"loanGasCash", 1900}}},
            {"agents",
             {{{"agentUserId", "u1"},
               {"name", "Hari Thapa"},
               {"phone", "9800000001"},
               {"collected", 23750},
               {"unsettled", 13650},
               {"trips", 11}},
              {{"agentUserId", "u2"},
               {"name", ""},
               {"phone", "9800000002"},
               {"collected", 8400},
               {"unsettled", 0},
               {"trips", 4}}}},
            {"closed", false}};
        m_server.on(
            "GET", "/v2/me/duty",
            test::ScriptedResponse::json(200, R"({"onDuty": true, "vehicle": "motorcycle"})"));
        m_server.on(
            "GET", "/v2/dealers/d1",
            test::ScriptedResponse::json(
                200,
                R"({"inHouseRules": "Collect the empty cylinder before handing over the full one. Call the customer when you are five minutes away."})"));
        m_server.on("GET", "/v2/dealers/d1/day-end",
                    test::ScriptedResponse::json(200, dutyJson(dayEnd)));
    }

private:
    test::FakePlatformServer m_server;
};

class DutyPagePreview final : public QWidget
{
public:
    DutyPagePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        m_identity = {.dealerId = [] { return QStringLiteral("d1"); },
                      .userId = [] { return QStringLiteral("u1"); },
                      .name = [] { return QStringLiteral("Hari Thapa"); },
                      .can = [](const QString &) { return true; }};
        ProviderScope::of(this).provide(&m_identity);
        addAgentRoutes(m_pages.routes());
        addDayEndRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
    }

    // Lets the page's first answers arrive.
    void settle(const std::function<bool()> &done) { settleUntil(done, 3000); }
    // The page on top; a role page through the DeferredPage of its route.
    QWidget *page() const { return DeferredPage::shownPage(m_pages.currentPage()); }

private:
    StaffIdentity m_identity;
    PreviewNavigator m_pages;
};

}  // namespace

QStringList dutyPreviewTargets()
{
    return {QStringLiteral("agent_home_page"), QStringLiteral("agent_earnings_page"),
            QStringLiteral("day_end_page"), QStringLiteral("location_consent_sheet")};
}

QWidget *buildDutyPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    environment.keep(std::make_unique<DutyPreviewPlatform>(environment));
    if (target == QLatin1String("agent_earnings_page")) {
        auto *preview = new DutyPagePreview(kAgentEarningsRoute.path(), options, host);
        preview->settle([preview] {
            auto *page = qobject_cast<AgentEarningsPage *>(preview->page());
            return page &&
                   (page->todayTotalText() || page->cubit().state().is<AgentEarningsError>());
        });
        return preview;
    }
    if (target == QLatin1String("agent_home_page")) {
        auto *preview = new DutyPagePreview(kAgentHomeRoute.path(), options, host);
        preview->settle([preview] {
            auto *page = qobject_cast<AgentHomePage *>(preview->page());
            return page && !page->duty().state().is<DutyInitial>() &&
                   !page->duty().state().is<DutyLoading>() &&
                   !page->vehicle().state().is<AgentVehicleLoading>() &&
                   !page->earnings().state().is<AgentEarningsInitial>() &&
                   !page->earnings().state().is<AgentEarningsLoading>();
        });
        return preview;
    }
    if (target == QLatin1String("day_end_page")) {
        auto *preview = new DutyPagePreview(kDayEndRoute.path(), options, host);
        preview->settle([preview] {
            auto *page = qobject_cast<DayEndPage *>(preview->page());
            return page && (page->cubit().state().is<DayEndLoaded>() ||
                            page->cubit().state().is<DayEndError>());
        });
        return preview;
    }
    if (target == QLatin1String("location_consent_sheet"))
        return new LocationConsentSheet(host);
    return nullptr;
}

void registerDutyPreviews(RenderTargetRegistry &registry)
{
    registry.add(dutyPreviewTargets(), buildDutyPreview);
    registry.showInSheet({QStringLiteral("location_consent_sheet")});
}

}  // namespace vorna::render
