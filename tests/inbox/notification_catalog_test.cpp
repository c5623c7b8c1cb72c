// The catalogue of notification types: lookup by type and audience, roles, names, icons.
#include "core/notifications/notification_audience.h"
#include "core/notifications/notification_kind.h"
#include "core/notifications/notification_tap.h"
#include "core/notifications/notification_target.h"
#include "core/text/font_loader.h"
#include "l10n/localizations_scope.h"

#include "build_tree.h"
#include "l10n_test_support.h"

#include <nlohmann/json.hpp>

#include <QWidget>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using A = NotificationAudience;

// The 1-based row of kind in the catalogue; 0 when it is none.
int rowOf(const std::optional<NotificationCatalogRow> &kind)
{
    if (!kind)
        return 0;
    const auto catalog = notificationCatalog();
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        if (catalog[index] == *kind)
            return int(index) + 1;
    }
    return -1;
}

TEST(NotificationCatalog, LookupTakesTheRowOfTypeAndAudienceElseTheFirstOfTheType)
{
    const struct
    {
        const char *type;
        std::optional<A> audience;
        int row;
        NotificationTap tap;
    } cases[] = {
        {"OrderCancelled", A::merchant, 12, NotificationTap::order},
        {"OrderCancelled", A::agent, 11, NotificationTap::order},
        {"OrderCancelled", std::nullopt, 11, NotificationTap::order},
        {"PaymentReceived", A::customer, 18, NotificationTap::credit},
        {"PaymentReceived", std::nullopt, 17, NotificationTap::home},
        {"SupportReply", std::nullopt, 40, NotificationTap::supportThread},
        {"SupportReply", A::merchant, 41, NotificationTap::supportThread},
        {"DebugTestPush", std::nullopt, 58, NotificationTap::none},
        {"DebugTestPush", A::admin, 58, NotificationTap::none},
        {"OrderPlaced", A::customer, 1, NotificationTap::order},
        {"Partnership", A::admin, 57, NotificationTap::coverageQueue},
        // Types compare with their case; unknown types have no row.
        {"orderCancelled", A::customer, 0, NotificationTap::none},
        {"Unheard", std::nullopt, 0, NotificationTap::none},
        {"", std::nullopt, 0, NotificationTap::none},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.type);
        const std::optional<NotificationCatalogRow> kind =
            notificationKindFor(QString::fromLatin1(testCase.type), testCase.audience);
        EXPECT_EQ(rowOf(kind), testCase.row);
        if (kind) {
            EXPECT_EQ(kind->tap, testCase.tap);
        }
    }
}

TEST(NotificationCatalog, RowsThatShareAnIconInTheTableShareItAndEveryIconIsAGlyphOfTheFont)
{
    loadBundledFonts(buildTreePath(QStringLiteral("data/vorna_assets")));
    const auto catalog = notificationCatalog();
    ASSERT_EQ(catalog.size(), 58u);
    const std::vector<std::vector<int>> shared{{17, 18, 21}, {22, 51},     {24, 25},
                                               {26, 30},     {40, 41, 48}, {42, 43, 44, 45}};
    for (const auto &group : shared) {
        for (const int row : group)
            EXPECT_EQ(NotificationKind(catalog[row - 1]).icon,
                      NotificationKind(catalog[group[0] - 1]).icon)
                << "row " << row;
    }
    for (const NotificationKind kind : catalog)
        EXPECT_TRUE(vornaIconResolves(kind.icon)) << kind.type.toStdString();
    EXPECT_TRUE(notificationTypeIcon(QStringLiteral("Unheard")).isNull());
    for (const A audience : {A::customer, A::agent, A::merchant, A::admin})
        EXPECT_TRUE(vornaIconResolves(notification_audience::icon(audience)));
}

TEST(NotificationAudience, WireNamesAreExactAndTheActiveRoleFollowsStatusThenRole)
{
    const struct
    {
        const char *text;
        std::optional<A> audience;
    } wires[] = {{"agent", A::agent},       {"merchant", A::merchant}, {"Merchant", std::nullopt},
                 {"", std::nullopt},        {"admin ", std::nullopt},  {"customer", A::customer},
                 {"business", std::nullopt}};
    for (const auto &wire : wires)
        EXPECT_EQ(notification_audience::fromWire(QString::fromLatin1(wire.text)), wire.audience)
            << wire.text;

    const struct
    {
        const char *status;
        const char *role;
        A audience;
    } roles[] = {
        {"member", "admin", A::agent},  // a platform administrator in agent mode
        {"admin", "admin", A::admin},
        {"business", "business", A::merchant},
        {"customer", "member", A::agent},
        {"customer", "customer", A::customer},
        {"", "", A::customer},
        {"customer", "nobody", A::customer},
    };
    for (const auto &role : roles)
        EXPECT_EQ(notification_audience::current(QString::fromLatin1(role.status),
                                                 QString::fromLatin1(role.role)),
                  role.audience)
            << role.status << " / " << role.role;
    EXPECT_EQ(notification_audience::debugName(A::merchant), u"NotificationAudience.merchant");
}

TEST(NotificationCatalog, TypeNamesAreLocalizedForCatalogueTypesOnly)
{
    QWidget english;
    applyLocale(&english, QLocale(QStringLiteral("en")));
    QWidget nepali;
    applyLocale(&nepali, QLocale(QStringLiteral("ne")));
    const struct
    {
        const char *type;
        const char *key;  // null: the type as it is
    } cases[] = {
        {"OrderCancelled", "activityOrderCancelled"},
        {"OrderCorrected", "correctOrderSaved"},
        {"OrderPlaced", "notifTypeOrderPlaced"},
        {"DebugTestPush", "notifTypeDebugTestPush"},
        {"orderplaced", nullptr},
        {"SomethingNew", nullptr},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.type);
        const QString type = QString::fromLatin1(testCase.type);
        EXPECT_EQ(notificationTypeName(&english, type),
                  testCase.key ? catalogueText("en", testCase.key) : type);
        EXPECT_EQ(notificationTypeName(&nepali, type),
                  testCase.key ? catalogueText("ne", testCase.key) : type);
    }
    EXPECT_EQ(notification_audience::label(&english, A::agent), u"Delivery agent");
    EXPECT_EQ(describe(&english, NotificationTap::stock), u"Opens the Stock tab");
}

TEST(NotificationTarget, ReadsItsDataAndDerivesTheAudienceAndTheAnyRoleCase)
{
    using nlohmann::ordered_json;
    const NotificationTarget order =
        NotificationTarget::fromPush(ordered_json{{"notificationType", "OrderAccepted"},
                                                  {"orderId", "null"},
                                                  {"claimId", ""},
                                                  {"dealerId", 42},
                                                  {"audience", "Customer"}});
    EXPECT_EQ(order.notificationType, u"OrderAccepted");
    EXPECT_EQ(order.orderId, std::nullopt);  // the text "null" is no order
    EXPECT_EQ(order.claimId, std::nullopt);
    EXPECT_EQ(order.dealerId, QStringLiteral("42"));
    EXPECT_EQ(order.audience, std::nullopt);            // not a wire name
    EXPECT_EQ(order.effectiveAudience(), A::customer);  // the type's first row

    const struct
    {
        const char *name;
        ordered_json data;
        std::optional<A> effective;
        bool anyRole;
    } cases[] = {
        {"customer conversation",
         {{"notificationType", "SupportReply"},
          {"audience", "merchant"},
          {"supportThreadId", "t1"},
          {"supportThreadKind", "customer_admin"}},
         A::merchant,
         true},
        {"dealer conversation",
         {{"notificationType", "SupportReply"},
          {"supportThreadId", "t1"},
          {"supportThreadKind", "merchant_admin"}},
         A::customer,
         false},
        {"no thread",
         {{"notificationType", "SupportReply"}, {"supportThreadKind", "customer_admin"}},
         A::customer,
         false},
        {"unknown type", {{"notificationType", "Novel"}}, std::nullopt, false},
        {"test push", {{"notificationType", "DebugTestPush"}}, std::nullopt, false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const NotificationTarget target = NotificationTarget::fromPush(testCase.data);
        EXPECT_EQ(target.effectiveAudience(), testCase.effective);
        EXPECT_EQ(target.opensInAnyRole(), testCase.anyRole);
    }
}

}  // namespace
}  // namespace vorna::test
