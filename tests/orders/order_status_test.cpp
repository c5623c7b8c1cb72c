// The tab groups and the presentation of each status text.
#include "features/order/api/order_status_v2.h"
#include "features/order/api/order_tab_group.h"

#include "core/bloc/provider.h"
#include "core/theme/app_theme.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "l10n/localizations_scope.h"

#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

// QStringList equality compares order as well as content, so each list is pinned in the sequence
// the function returns it. A failed delivery stays among the ongoing orders, since it is neither
// delivered nor cancelled.
TEST(OrderStatusTest, GroupsSplitTheNineStatusesAndTakeUnknownTextsAsOngoing)
{
    EXPECT_EQ(orderStatusesForTabGroup(OrderTabGroup::ongoing),
              (QStringList{"placed", "pending_docs", "accepted", "preparing", "out_for_delivery",
                           "arrived", "failed_delivery"}));
    EXPECT_EQ(orderStatusesForTabGroup(OrderTabGroup::completed), QStringList{"delivered"});
    EXPECT_EQ(orderStatusesForTabGroup(OrderTabGroup::cancelled), QStringList{"cancelled"});
    // The lookup matches the exact, case-sensitive text. "delivered" gives the completed group,
    // while "Delivered" and an empty text match no known status and fall back to ongoing, so an
    // order with an unexpected status still lands in a tab.
    const struct
    {
        const char *status;
        OrderTabGroup group;
    } cases[] = {
        {"delivered", OrderTabGroup::completed},
        {"cancelled", OrderTabGroup::cancelled},
        {"failed_delivery", OrderTabGroup::ongoing},
        {"Delivered", OrderTabGroup::ongoing},
        {"", OrderTabGroup::ongoing},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(orderTabGroupOf(QString::fromUtf8(testCase.status)), testCase.group)
            << testCase.status;
    // Going from index to group and back must return the same index for 0, 1 and 2. This shows
    // that the two mappings agree with each other, but does not say which group sits at which
    // index.
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(orderTabIndex(orderTabGroupAt(index)), index);
}

class OrderStatusLookTest : public testing::Test
{
protected:
    // Each host gets its own theme because the status colours are looked up through the widget
    // passed in. English is applied to both so that labels can be compared with fixed texts.
    OrderStatusLookTest()
        : m_light(AppTheme::themeForLight(QStringLiteral("teal")))
        , m_dark(AppTheme::themeForDark(QStringLiteral("teal")))
    {
        ProviderScope::of(&m_lightHost).provide(&m_light);
        ProviderScope::of(&m_darkHost).provide(&m_dark);
        applyLocale(&m_lightHost, QLocale(QStringLiteral("en")));
        applyLocale(&m_darkHost, QLocale(QStringLiteral("en")));
    }

    // The themes are declared before the hosts that are given their addresses. Members are
    // destroyed in reverse order, so the hosts go first and do not outlive the themes.
    AppThemeData m_light;
    AppThemeData m_dark;
    QWidget m_lightHost;
    QWidget m_darkHost;
};

TEST_F(OrderStatusLookTest, EachStatusHasItsLabelColourIconAndHistoryLine)
{
    const VornaTheme &light = VornaTheme::of(&m_lightHost);
    const VornaTheme &dark = VornaTheme::of(&m_darkHost);
    // The last two rows are texts that match no status: they show the raw text as label, the
    // accent colour, an outlined circle and no history line. "Delivered" has the same label as the
    // real status, so only its colour, icon and history reveal the fallback. Of the known
    // statuses, pending_docs alone is dashed and has an empty history line.
    const struct
    {
        const char *status;
        const char *label;
        QColor lightColor;
        QColor darkColor;
        const char *icon;
        bool outlined;
        const char *history;
        bool dashed;
    } cases[] = {
        {"placed", "Placed", light.textSecondary, dark.textSecondary, "receipt_long", true,
         "You placed the order", false},
        {"pending_docs", "Pending documents", light.textSecondary, dark.textSecondary,
         "description", true, "", true},
        {"accepted", "Accepted", VornaColors::orderAcceptedLight, VornaColors::orderAcceptedDark,
         "check_circle", true, "Merchant confirmed your order", false},
        {"preparing", "Preparing", VornaColors::orderAcceptedLight, VornaColors::orderAcceptedDark,
         "inventory_2", true, "Merchant is preparing your cylinder", false},
        {"out_for_delivery", "Out for delivery", light.accent, dark.accent, "local_shipping", true,
         "On the way with the delivery agent", false},
        {"arrived", "Arrived", light.accent, dark.accent, "pin_drop", true,
         "The delivery agent has arrived", false},
        {"delivered", "Delivered", VornaColors::successLight, VornaColors::successDark,
         "check_circle", false, "Delivered and confirmed", false},
        {"failed_delivery", "Delivery failed", light.danger, dark.danger, "error", true,
         "The delivery attempt failed", false},
        {"cancelled", "Cancelled", light.danger, dark.danger, "cancel", true,
         "This order was cancelled", false},
        {"Delivered", "Delivered", light.accent, dark.accent, "circle", true, "", false},
        {"on_hold", "on_hold", light.accent, dark.accent, "circle", true, "", false},
    };
    for (const auto &testCase : cases) {
        const QString status = QString::fromUtf8(testCase.status);
        // Several checks share one row, so the trace names the status in a failure message.
        SCOPED_TRACE(testCase.status);
        EXPECT_EQ(orderStatusV2Label(&m_lightHost, status), QString::fromUtf8(testCase.label));
        EXPECT_EQ(orderStatusV2Color(&m_lightHost, status), testCase.lightColor);
        EXPECT_EQ(orderStatusV2Color(&m_darkHost, status), testCase.darkColor);
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        EXPECT_EQ(orderStatusV2Icon(status), (VornaIcon{.name = QString::fromUtf8(testCase.icon),
                                                        .outlined = testCase.outlined}));
        EXPECT_EQ(orderStatusV2HistoryDesc(&m_lightHost, status),
                  QString::fromUtf8(testCase.history));
        EXPECT_EQ(orderStatusV2Dashed(status), testCase.dashed);
    }
}

}  // namespace
}  // namespace vorna::test
