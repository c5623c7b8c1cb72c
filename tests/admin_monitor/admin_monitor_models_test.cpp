// The monitoring documents: what each reads, what it refuses, and the rules derived from
// them (where an AI app returns to, the health problems, whether an invoice can be paid).
#include "features/admin_monitor/data/models/admin_invoice_model.h"
#include "features/admin_monitor/data/models/admin_oauth_client_model.h"
#include "features/admin_monitor/data/models/audit_log_entry_model.h"
#include "features/admin_monitor/data/models/system_health.h"

#include "core/network/json_read.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <QTimeZone>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Reads the registered AI apps. Return addresses are reduced to distinct hosts in the order first
// met, and a page is read leniently for odd entries but strictly for wrongly typed lists and
// numbers.
TEST(AdminOAuthClientModelTest, ReturnsToEachHostOnceAndKeepsNoSecret)
{
    struct Case {
        const char *uris;
        QStringList hosts;
    };
    // The two claude.ai addresses give one host. An address without a host, "myapp:/oauth", falls
    // back to its scheme, and one that does not parse because of the space in its host is passed
    // over without losing the next.
    const Case cases[] = {
        {R"(["https://claude.ai/cb", "https://claude.ai/other", "https://x.dev/cb"])",
         {QStringLiteral("claude.ai"), QStringLiteral("x.dev")}},
        {R"(["cursor://callback/path"])", {QStringLiteral("callback")}},
        {R"(["myapp:/oauth"])", {QStringLiteral("myapp")}},
        {R"(["http://exa mple.com/x", "https://ok.np"])", {QStringLiteral("ok.np")}},
        {R"([])", {}},
    };
    for (const Case &c : cases) {
        const AdminOAuthClientModel client = AdminOAuthClientModel::fromMap(
            ordered_json{{"id", 7}, {"redirectUris", ordered_json::parse(c.uris)}});
        EXPECT_EQ(client.redirectHosts(), c.hosts) << c.uris;
        // The id was sent as the number 7 and is kept as text.
        EXPECT_EQ(client.id, u"7");
    }
    // The stray 5 is skipped, leaving one item. The fractions 2.9 and 4.2 are cut to 2 and 4, and
    // hasMore sent as text counts as false instead of failing.
    const AdminOAuthClientsPageModel page = AdminOAuthClientsPageModel::fromMap(ordered_json::parse(
        R"({"items": [{"id": "c1", "clientId": "vor_mcp_a", "clientSecret": "s3cr3t",
                       "registrationAccessToken": "t0k3n"}, 5],
            "connections": [{"clientName": "Claude", "users": 2.9}], "total": 4.2,
            "hasMore": "true"})"));
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_EQ(page.items[0].clientId, u"vor_mcp_a");
    EXPECT_FALSE(page.items[0].createdAt);
    EXPECT_EQ(page.connections[0].users, 2);
    EXPECT_EQ(page.total, 4);
    EXPECT_FALSE(page.hasMore);
    // A number sent as text is refused even when it looks numeric, and one bad connection fails
    // the whole page.
    for (const char *wrong : {R"({"items": "x"})", R"({"connections": [{"users": "2"}]})",
                              R"({"total": "3"})", R"([])"})
        EXPECT_THROW(AdminOAuthClientsPageModel::fromMap(ordered_json::parse(wrong)),
                     ModelFormatError)
            << wrong;
}

// The text must be valid JSON, or the parser's own exception comes before the model is reached. A
// bare 3 is valid and so reaches the model's check.
SystemHealth healthOf(const char *json)
{
    return SystemHealth::fromMap(ordered_json::parse(json));
}

// Each check adds at most one problem, decided by its state; runs of failures that have not been
// flagged as failing add nothing.
TEST(SystemHealthTest, CountsOneProblemPerFailingCheckAndNotFailuresInARow)
{
    // The failure counters stand at 2, 1 and 3, but no failing flag is set, so this must count as
    // zero problems.
    const char *const fine = R"({"server": {"database": "connected"},
        "sms": {"configured": true, "consecutiveFailures": 2},
        "email": {"configured": true, "consecutiveFailures": 1},
        "noc": {"consecutiveFailures": 3}, "jobs": []})";
    struct Case {
        const char *json;
        int problems;
    };
    // Low credit alone counts one, and so does a missing email section, since it reads as not
    // configured. The five are database, sms, email, noc and the stale job. In the last case the
    // unreadable server and sms sections read as empty, which with the missing email makes three;
    // absent noc and jobs add none.
    const Case cases[] = {
        {fine, 0},
        {R"({"server": {"database": "connected"}, "sms": {"configured": true, "creditLow": true},
             "email": {"configured": true}})", 1},
        {R"({"server": {"database": "connected"}, "sms": {"configured": true}})", 1},
        {R"({"server": {"database": "down"}, "sms": {"failing": true, "configured": true},
             "email": {}, "noc": {"failing": true}, "jobs": [{"job": "a", "isStale": true}]})", 5},
        {R"({"server": 3, "sms": "x"})", 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(healthOf(c.json).problemCount(), c.problems) << c.json;

    // Credits are cut to 12, the threshold falls back to 1000, an unreadable time stays unset, and
    // having no jobs counts as jobs being fine.
    const SystemHealth health = healthOf(R"({"sms": {"credits": 12.7}, "checkedAt": "soon"})");
    EXPECT_EQ(health.smsCredits, 12);
    EXPECT_EQ(health.smsCreditThreshold, 1000);
    EXPECT_FALSE(health.email.configured);
    EXPECT_FALSE(health.checkedAt);
    EXPECT_TRUE(health.jobsOk());
    // A wrongly typed value inside a section throws, whereas a wrongly typed section, as in the
    // table above, is read as empty.
    for (const char *wrong : {R"({"server": {"uptimeSeconds": "9"}})",
                              R"({"sms": {"credits": true}})", R"({"jobs": [3]})", R"(3)"})
        EXPECT_THROW(healthOf(wrong), ModelFormatError) << wrong;
}

TEST(AuditLogEntryModelTest, ReadsNoTimeItWasNotGivenAndTheAskedPageByDefault)
{
    // The 3 passed in is the page that was asked for, used because the answer names none; without
    // it the page is 1. The stray 4 among the items is skipped, and a missing outcome reads as
    // success.
    const AuditLogPage page = AuditLogPage::fromMap(ordered_json::parse(R"({"items": [
        {"action": "dealer.suspend"}, {"at": "not a date"}, {"at": "2026-12-16T18:30:00Z",
         "outcome": "denied"}, 4]})"), 3);
    ASSERT_EQ(page.items.size(), 3u);
    EXPECT_EQ(page.items[0].outcome, u"success");
    EXPECT_FALSE(page.items[0].isDenied());
    EXPECT_FALSE(page.items[0].at);
    EXPECT_FALSE(page.items[1].at);
    EXPECT_TRUE(page.items[2].isDenied());
    EXPECT_EQ(page.items[2].at, QDateTime(QDate(2026, 12, 16), QTime(18, 30), Qt::UTC));
    EXPECT_FALSE(page.hasMore);
    EXPECT_EQ(page.page, 3);
    EXPECT_EQ(AuditLogPage::fromMap(ordered_json::object()).page, 1);
    // hasMore is checked strictly here: a number in its place throws.
    for (const char *wrong : {R"({"items": {}})", R"({"hasMore": 1})", R"({"page": "2"})"})
        EXPECT_THROW(AuditLogPage::fromMap(ordered_json::parse(wrong)), ModelFormatError) << wrong;
}

// Both conditions must hold: the state is issued or partly paid, and the amount due is more than
// what was paid.
TEST(AdminInvoiceModelTest, OnlyAnIssuedOrPartlyPaidInvoiceWithMoneyDueCanBeMarkedPaid)
{
    struct Case {
        const char *json;
        bool canMarkPaid;
    };
    // 1500 due less 1000 paid leaves 500, so it can be paid; 1500 less 1500 leaves nothing. With
    // 10.5 against 10 the remaining half must not be lost to rounding. The last five cases have
    // 100 outstanding and are refused for their state alone, the first of them because a missing
    // state reads as draft.
    const Case cases[] = {
        {R"({"state": "issued", "summary": {"amountDue": 1500}, "paidAmount": 1000})", true},
        {R"({"state": "issued", "summary": {"amountDue": 1500}, "paidAmount": 1500})", false},
        {R"({"state": "partially_paid", "summary": {"amountDue": 10.5}, "paidAmount": 10})", true},
        {R"({"state": "issued"})", false},
        {R"({"summary": {"amountDue": 100}})", false},
        {R"({"state": "paid", "summary": {"amountDue": 100}})", false},
        {R"({"state": "void", "summary": {"amountDue": 100}})", false},
        {R"({"state": "written_off", "summary": {"amountDue": 100}})", false},
        {R"({"state": "carried_forward", "summary": {"amountDue": 100}})", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AdminInvoiceModel::fromMap(ordered_json::parse(c.json)).canMarkPaid(),
                  c.canMarkPaid)
            << c.json;
    // The amounts keep the text of the number sent, so 2450.5 keeps its fraction and 7 gains none.
    const AdminInvoiceModel invoice = AdminInvoiceModel::fromMap(
        ordered_json::parse(R"({"_id": 9, "summary": {"amountDue": 2450.5}, "paidAmount": 7})"));
    EXPECT_EQ(invoice.id, u"9");
    EXPECT_EQ(invoice.state, u"draft");
    EXPECT_EQ(invoice.amountDue.text, u"2450.5");
    EXPECT_EQ(invoice.paidAmount.text, u"7");
    // An amount sent as text is refused rather than converted, and so is a summary that is not an
    // object.
    for (const char *wrong : {R"({"summary": 3})", R"({"summary": {"amountDue": "1"}})",
                              R"({"paidAmount": "1"})"})
        EXPECT_THROW(AdminInvoiceModel::fromMap(ordered_json::parse(wrong)), ModelFormatError)
            << wrong;
}

}  // namespace
}  // namespace vorna::test
