// The notification types page, read from the catalogue, and the scheduled tasks page over
// the fake platform: the server's verdict only.
#include "features/admin/api/admin_job_status.h"
#include "features/admin/api/admin_platform_routes.h"
#include "features/admin/presentation/cubit/admin_jobs_cubit.h"
#include "features/admin/presentation/views/admin_jobs_page.h"
#include "features/admin/presentation/views/admin_notification_types_page.h"
#include "features/admin/presentation/views/widget/admin_job_card.h"
#include "features/admin/presentation/views/widget/notification_type_group.h"

#include "core/network/json_read.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"

#include "admin_platform_root.h"


namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Compares what the two pages show with the data they are built from. The types page is checked
// against notificationCatalog(), without a server answer. For the jobs, adminJobsOf() is tested
// first on plain JSON, with what it forgives and what it throws on, and then the page is opened
// over scripted answers to show how the same fields end up on the cards. The answer has to be
// registered before the page opens, since opening loads it.
TEST_F(AdminPlatformTest, NotificationTypesStandUnderEachRoleTheyAreFor)
{
    auto *types = open<AdminNotificationTypesPage>(kAdminNotificationTypesRoute.path());
    ASSERT_TRUE(types);
    // Stops the test on another count, because the groups are read by index below.
    ASSERT_EQ(types->groups().size(), 5u);
    const auto holds = [](const NotificationTypeGroup *group, const char *type) {
        for (const NotificationKind &kind : group->kinds()) {
            if (kind.type == QLatin1String(type))
                return true;
        }
        return false;
    };
    // Customer, agent, merchant, admin, any role: OrderCancelled is the customer's and the
    // merchant's.
    EXPECT_TRUE(holds(types->groups()[0], "OrderCancelled"));
    EXPECT_TRUE(holds(types->groups()[2], "OrderCancelled"));
    EXPECT_FALSE(holds(types->groups()[1], "OrderCancelled"));
    // OrderCancelled is counted once in each of its two groups, and the sum still has to equal the
    // size of the catalogue, so a kind lost in the grouping would show here.
    std::size_t total = 0;
    for (const NotificationTypeGroup *group : types->groups())
        total += group->kinds().size();
    EXPECT_EQ(total, notificationCatalog().size());
}

TEST(AdminJobStatusTest, ReadsTheServersVerdictAndRefusesAWrongShape)
{
    const std::vector<AdminJobStatus> jobs = adminJobsOf(ordered_json::parse(R"({"jobs": [
        {"job": "invoices"},
        {"job": "reminders", "isStale": "true", "lastRun": {"startedAt": "2026-01-15T09:22:00Z", "ok": false}},
        {"job": 7, "isStale": true, "lastRun": {"ok": true, "error": "x"}}]})"));
    ASSERT_EQ(jobs.size(), 3u);
    // A job without lastRun has neither a start nor a result.
    EXPECT_FALSE(jobs[0].startedAt);
    EXPECT_FALSE(jobs[0].ok);
    // The text "true" is not a boolean, so the job is not stale.
    EXPECT_FALSE(jobs[1].isStale);
    // Compared with false instead of using EXPECT_FALSE, which would also pass for a job with no
    // result at all.
    EXPECT_EQ(jobs[1].ok, false);
    EXPECT_FALSE(jobs[1].error);
    // A job named by a number keeps its entry, with the number as text.
    EXPECT_EQ(jobs[2].job, u"7");
    EXPECT_TRUE(jobs[2].isStale);
    // A missing jobs key means an empty list, not an error.
    EXPECT_TRUE(adminJobsOf(ordered_json::object()).empty());
    // A last run is read more strictly than isStale: a lastRun that is not an object, or an ok
    // that is not a boolean, refuses the whole answer.
    EXPECT_THROW(adminJobsOf(ordered_json::parse(R"({"jobs": [{"lastRun": 3}]})")), ModelFormatError);
    EXPECT_THROW(adminJobsOf(ordered_json::parse(R"({"jobs": [{"lastRun": {"ok": "no"}}]})")),
                 ModelFormatError);
    EXPECT_THROW(adminJobsOf(ordered_json::array()), ModelFormatError);
}

TEST_F(AdminPlatformTest, JobsShowTheirLastRunErrorAndVerdict)
{
    m_server.on("GET", "/v2/admin/jobs", ScriptedResponse::json(200, R"({"jobs": [
        {"job": "never"},
        {"job": "failed", "lastRun": {"startedAt": "2026-01-15T09:22:00Z", "ok": false}},
        {"job": "stale", "isStale": true, "lastRun": {"startedAt": "2026-01-15T09:22:00Z", "ok": true}}]})"));
    auto *jobs = open<AdminJobsPage>(kAdminJobsRoute.path());
    ASSERT_TRUE(jobs);
    ASSERT_TRUE(waitUntil([jobs] { return jobs->findChildren<AdminJobCard *>().size() == 3; }));
    const QList<AdminJobCard *> cards = jobs->findChildren<AdminJobCard *>();
    // The card of a job that has not run shows no error, and with no isStale in the answer its
    // verdict is Healthy.
    EXPECT_EQ(cards[0]->lastRunText()->text(), u"Never run");
    EXPECT_FALSE(cards[0]->errorText());
    EXPECT_EQ(cards[0]->verdict()->text(), u"Healthy");
    // The run failed without a message, so the error line is there but empty.
    ASSERT_TRUE(cards[1]->errorText());
    EXPECT_TRUE(cards[1]->errorText()->text().isEmpty());
    // Only the day is compared; the rest of the text is left open.
    EXPECT_TRUE(cards[1]->lastRunText()->text().startsWith(u"Last run: Jan 15, 2026"));
    // The verdict follows isStale and not the result: a failed run is still Healthy, and below a
    // run that went well is Stale.
    EXPECT_EQ(cards[1]->verdict()->text(), u"Healthy");
    EXPECT_EQ(cards[2]->verdict()->text(), u"Stale");
    EXPECT_FALSE(cards[2]->errorText());
    EXPECT_NE(cards[2]->background(), cards[1]->background());
}

TEST_F(AdminPlatformTest, AJobsAnswerOfTheWrongShapeShowsTheErrorCard)
{
    // The status is 200 and the JSON is valid, but it is a list where an object is expected. That
    // has to reach the page as an error and not as an empty list of jobs.
    m_server.on("GET", "/v2/admin/jobs", ScriptedResponse::json(200, R"([1, 2])"));
    auto *jobs = open<AdminJobsPage>(kAdminJobsRoute.path());
    ASSERT_TRUE(jobs);
    EXPECT_TRUE(waitUntil([jobs] { return jobs->stateView()->error().has_value(); }));
}

}  // namespace
}  // namespace vorna::test
