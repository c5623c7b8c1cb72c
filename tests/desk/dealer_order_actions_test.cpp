// The dealer's action table: every status with every flag.
#include "features/desk/domain/dealer_order_actions.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using A = DealerOrderAction;

// Checks the pure function that turns an order status and a few flags into the list of actions
// offered, along with the labels, names and danger marks of those actions. No server or holder is
// involved: each row is a direct call. Lists are compared as whole vectors, so the order of
// actions counts as well as their presence. Unknown, empty or differently cased statuses, such as
// "Placed", yield no actions.
TEST(DealerOrderActionsTest, DealerRowsFollowStatusAndFlags)
{
    const struct
    {
        const char *status;
        DealerActionFlags flags;
        std::vector<A> expected;
    } cases[] = {
        {"placed", {}, {A::accept, A::cancel}},
        {"placed", {.hasNewCylinderLine = true}, {A::accept, A::askForDocuments, A::cancel}},
        {"pending_docs", {.hasNewCylinderLine = true}, {A::cancel}},
        {"accepted", {}, {A::prepare, A::dispatch, A::cancel}},
        {"preparing", {}, {A::dispatch, A::cancel}},
        {"out_for_delivery", {}, {A::markArrived, A::completeDelivery, A::reportFailedDelivery}},
        {"arrived", {.isPaid = true}, {A::completeDelivery, A::reportFailedDelivery}},
        {"failed_delivery", {}, {A::redispatch, A::cancel}},
        {"delivered", {}, {A::markPaid}},
        {"delivered", {.isPaid = true}, {}},
        {"cancelled", {}, {}},
        {"", {}, {}},
        {"Placed", {}, {}},
        {"on_the_moon", {.hasNewCylinderLine = true}, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.status);
        EXPECT_EQ(dealerActionsFor(QString::fromUtf8(row.status), row.flags), row.expected);
    }
}

// The two other flags are switched together, giving two runs per status. Statuses like delivered,
// which offer a dealer something, must give staff an empty list either way.
TEST(DealerOrderActionsTest, StaffSeeOnlyTheRoadRowsWhateverTheOtherFlags)
{
    const QStringList nothing = {"placed",    "pending_docs",    "accepted",  "preparing",
                                 "delivered", "failed_delivery", "cancelled", "x"};
    for (const bool flag : {false, true}) {
        const DealerActionFlags staff{
            .hasNewCylinderLine = flag, .isPaid = flag, .forDeliveryStaff = true};
        for (const QString &status : nothing)
            EXPECT_TRUE(dealerActionsFor(status, staff).empty()) << status.toStdString();
        EXPECT_EQ(dealerActionsFor(QStringLiteral("out_for_delivery"), staff),
                  (std::vector{A::markArrived, A::completeDelivery, A::reportFailedDelivery}));
        EXPECT_EQ(dealerActionsFor(QStringLiteral("arrived"), staff),
                  (std::vector{A::completeDelivery, A::reportFailedDelivery}));
    }
}

// The second argument of the label call picks Nepali when true and English when false.
TEST(DealerOrderActionsTest, LabelsNamesAndDangerColours)
{
    EXPECT_EQ(dealerOrderActionLabel(A::askForDocuments, false), u"Pending Docs");
    EXPECT_EQ(dealerOrderActionLabel(A::redispatch, true), QString::fromUtf8("पुन: पठाउनुहोस्"));
    EXPECT_EQ(dealerOrderActionLabel(A::markPaid, true),
              QString::fromUtf8("भुक्तानी भएको चिन्ह लगाउनुहोस्"));
    EXPECT_EQ(dealerOrderActionName(A::completeDelivery), u"DealerOrderAction.completeDelivery");
    // Relies on the enumerators running without gaps from 0 and on markPaid being the last; an
    // action added after it would escape this loop unless the bound moves.
    for (int index = 0; index <= int(A::markPaid); ++index) {
        const auto action = A(index);
        // Compared both ways, so a missing danger mark fails as well as an extra one.
        EXPECT_EQ(isDangerAction(action), action == A::cancel || action == A::reportFailedDelivery);
        EXPECT_FALSE(dealerOrderActionLabel(action, false).isEmpty());
    }
}

}  // namespace
}  // namespace vorna::test
