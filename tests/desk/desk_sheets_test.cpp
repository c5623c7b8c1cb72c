// The desk's sheets (arrival time, staff and vehicle, correct order) and the members they
// list, over the fake server.
#include "features/desk/presentation/cubit/dealer_members_cubit.h"
#include "features/desk/presentation/widgets/correct_order_bottom_sheet.h"
#include "features/desk/presentation/widgets/eta_picker_bottom_sheet.h"
#include "features/desk/presentation/widgets/sheet_pick_row.h"
#include "features/desk/presentation/widgets/staff_picker_bottom_sheet.h"

#include "core/frame/vorna_icon_button.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "orders_root.h"

#include <QLineEdit>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Exercises the desk's bottom sheets and the holder of a dealer's members. A sheet test opens its
// sheet over a probe page and keeps the pending task, clicks through the sheet's own widgets, then
// runs the task to get the answer, which is empty when the sheet was closed without a choice. Time
// comes from the test clock, so a test sets the hour before opening a sheet that depends on it.
// The members tests need no sheet: they call the holder directly and count the requests that reach
// the fake server.
class DeskSheetsTest : public OrdersPageTest
{
protected:
    DeskSheetsTest()
    {
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        AppRootStandIn::settle();
    }
    QWidget *host() const { return m_root->navigator->currentPage(); }
    template <typename Sheet> Sheet *sheet() const { return m_root->window.findChild<Sheet *>(); }
    // Moves the clock to that local time of its first day.
    void setLocalTime(QTime time)
    {
        // The clock is only moved forward. If it reads 22:00 and 21:30 is asked for, the target is
        // already past, so a day is added and the clock advances 23 h 30 min.
        const QDateTime now = m_clock.now().toLocalTime();
        const QDateTime target(now.date(), time);
        m_clock.advance(
            std::chrono::milliseconds(now.msecsTo(target < now ? target.addDays(1) : target)));
    }
    // Returns the task unfinished, so that the caller can find the sheet and click in it before
    // running the task for its answer. The host is the page on top, which the constructor has
    // opened.
    template <typename T, typename Make> QCoro::Task<std::optional<T>> open(Make make)
    {
        VornaSheetOptions options{.backgroundColor = ColorRole::transparent};
        return showVornaSheet<T>(host(), make, options);
    }
};

TEST_F(DeskSheetsTest, ArrivalPickerOffersOnlyWindowsThatEndAfterNow)
{
    // Late enough that only two windows are left: within the hour, ending at 22:30, and tomorrow
    // morning, ending at 11:00.
    setLocalTime(QTime(21, 30));
    const QDateTime now = m_clock.now().toLocalTime();
    auto answer = open<QDateTime>([](VornaSheet &s) { return new EtaPickerBottomSheet(&s); });
    EtaPickerBottomSheet *eta = sheet<EtaPickerBottomSheet>();
    ASSERT_TRUE(eta);
    // Stops the test here if the count is wrong, as the lines below index both entries.
    ASSERT_EQ(eta->shown().size(), 2u);
    EXPECT_EQ(eta->shown()[0].kind, EtaOption::Kind::withinHour);
    EXPECT_EQ(eta->shown()[0].detail, u"~" + now.addSecs(3600).toString(u"HH:mm"));
    EXPECT_EQ(eta->shown()[1].kind, EtaOption::Kind::tomorrowMorning);
    EXPECT_EQ(eta->shown()[1].value, QDateTime(now.date().addDays(1), QTime(11, 0)));
    for (const EtaOption &option : eta->shown())
        EXPECT_GT(option.value, now);
    QTest::mouseClick(eta->rows()[1], Qt::LeftButton);
    EXPECT_EQ(eta->selected(), EtaOption::Kind::tomorrowMorning);
    QTest::mouseClick(eta->acceptButton(), Qt::LeftButton);
    const std::optional<QDateTime> chosen = runTask(std::move(answer));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(*chosen, QDateTime(now.date().addDays(1), QTime(11, 0)));
    // The text carries the local time with milliseconds and no zone suffix.
    EXPECT_EQ(OrderV2Repository::isoText(*chosen),
              now.date().addDays(1).toString(u"yyyy-MM-dd") + u"T11:00:00.000");
}

TEST_F(DeskSheetsTest, ArrivalPickerConfirmedAtOnceSendsAnHourFromNowAndFollowsTheClock)
{
    setLocalTime(QTime(16, 50));
    // Ten minutes before the afternoon window ends all four options are still offered; the static
    // call lists them without opening a sheet.
    EXPECT_EQ(EtaPickerBottomSheet::options(host(), m_clock.now()).size(), 4u);
    auto answer = open<QDateTime>([](VornaSheet &s) { return new EtaPickerBottomSheet(&s); });
    EtaPickerBottomSheet *eta = sheet<EtaPickerBottomSheet>();
    QTest::mouseClick(eta->rows()[1], Qt::LeftButton);  // this afternoon
    // At 17:10 the afternoon is over: the choice falls back to the first window.
    m_clock.advance(std::chrono::minutes(20));
    // The open sheet drops the expired window by itself when the clock moves, with no click or
    // reopening.
    ASSERT_EQ(eta->shown().size(), 3u);
    EXPECT_EQ(eta->selected(), EtaOption::Kind::withinHour);
    const QDateTime now = m_clock.now().toLocalTime();
    QTest::mouseClick(eta->acceptButton(), Qt::LeftButton);
    const std::optional<QDateTime> chosen = runTask(std::move(answer));
    ASSERT_TRUE(chosen);
    // The hour counts from the confirmation, not from the opening: about 18:10 here, where the
    // opening at 16:50 would have given 17:50. The 30 seconds of slack are far too few to hide
    // that difference.
    EXPECT_LE(qAbs(chosen->secsTo(now.addSecs(3600))), 30);
}

TEST_F(DeskSheetsTest, StaffPickerSendsTheChosenVehicleOrNoneForTheirUsual)
{
    // One member has a name and a vehicle, the other a blank name, a phone and no vehicle, so the
    // rows show both the full and the fallback form.
    const std::vector<DealerMemberModel> members = {
        DealerMemberModel::fromMap(
            {{"userId", "u7"}, {"role", "delivery"}, {"name", "Ram"}, {"vehicle", "truck"}}),
        DealerMemberModel::fromMap(
            {{"userId", "u8"}, {"role", "delivery"}, {"name", "  "}, {"phone", "9812345678"}})};
    for (const bool pickVehicle : {false, true}) {
        SCOPED_TRACE(pickVehicle);
        auto answer = open<StaffPick>(
            [&members](VornaSheet &s) { return new StaffPickerBottomSheet(members, &s); });
        StaffPickerBottomSheet *picker = sheet<StaffPickerBottomSheet>();
        // The usual vehicle comes first and is checked from the start, followed by three vehicles;
        // index 2 is the motorcycle that the second pass picks.
        ASSERT_EQ(picker->vehicleChips().size(), 4u);
        EXPECT_EQ(picker->vehicleChips()[0]->objectName(), u"vehicle-usual");
        EXPECT_EQ(picker->vehicleChips()[2]->objectName(), u"dispatch-vehicle-motorcycle");
        EXPECT_TRUE(picker->vehicleChips()[0]->args().checked);
        ASSERT_EQ(picker->memberRows().size(), 2u);
        // A name made of spaces counts as missing, and the phone takes its place as the title.
        EXPECT_EQ(picker->memberRows()[1]->args().title, u"9812345678");
        // The role's label, never its key.
        EXPECT_EQ(picker->memberRows()[0]->args().subtitle, u"Delivery agent");
        // Only a member with a known vehicle gets a trailing icon: Ram has a truck, the other has
        // none.
        EXPECT_TRUE(picker->memberRows()[1]->args().trailingIcon.isNull());
        EXPECT_FALSE(picker->memberRows()[0]->args().trailingIcon.isNull());
        if (pickVehicle) {
            QTest::mouseClick(picker->vehicleChips()[2], Qt::LeftButton);
            EXPECT_FALSE(picker->vehicleChips()[0]->args().checked);
            EXPECT_TRUE(picker->vehicleChips()[2]->args().checked);
        }
        QTest::mouseClick(picker->memberRows()[0], Qt::LeftButton);
        const std::optional<StaffPick> pick = runTask(std::move(answer));
        ASSERT_TRUE(pick);
        EXPECT_EQ(pick->userId, u"u7");
        // Without a choice the pick carries no vehicle, even though Ram's own truck is known to
        // the picker; it does not fill that in itself.
        EXPECT_EQ(pick->vehicle,
                  pickVehicle ? std::optional(DeliveryVehicle::motorcycle) : std::nullopt);
        // Lets the closed sheet go before the next pass, since the search by type could otherwise
        // find the old one.
        AppRootStandIn::settle();
    }
}

TEST_F(DeskSheetsTest, AnEmptyStaffPickerShowsTheChipsAndTheArrowClosesWithoutAPick)
{
    auto answer = open<StaffPick>([](VornaSheet &s) { return new StaffPickerBottomSheet({}, &s); });
    StaffPickerBottomSheet *picker = sheet<StaffPickerBottomSheet>();
    EXPECT_TRUE(picker->memberRows().empty());
    QTest::mouseClick(picker->findChild<VornaIconButton *>(), Qt::LeftButton);
    // Closing by the arrow still finishes the task, with an empty answer rather than a pick
    // without a user.
    EXPECT_EQ(runTask(std::move(answer)), std::nullopt);
}

TEST_F(DeskSheetsTest, CorrectOrderTakesOnlyAWholeNumberAboveZero)
{
    // Spaces around the number are ignored and Devanagari digits count as digits, so the last case
    // gives 3. Zero, negatives, fractions, words and empty text give no quantity.
    const struct
    {
        const char *text;
        std::optional<qint64> qty;
    } cases[] = {{"0", {}},   {"-1", {}}, {"", {}},     {"2.5", {}},
                 {"abc", {}}, {"7", 7},   {" 12 ", 12}, {"३", 3}};
    for (const auto &row : cases)
        EXPECT_EQ(CorrectOrderBottomSheet::parseQuantity(QString::fromUtf8(row.text)), row.qty)
            << row.text;

    const OrderLineModel line{.kind = QStringLiteral("refill_exchange"),
                              .qty = 2,
                              .brandId = QStringLiteral("b1"),
                              .brandNameSnapshot = QStringLiteral("Nepal Gas"),
                              .returnedBrandId = QStringLiteral("b2")};
    auto answer =
        open<qint64>([&line](VornaSheet &s) { return new CorrectOrderBottomSheet(line, &s); });
    CorrectOrderBottomSheet *correct = sheet<CorrectOrderBottomSheet>();
    QLineEdit *field = correct->quantityField()->findChild<QLineEdit *>();
    EXPECT_EQ(field->text(), u"2");
    field->setText(QStringLiteral("0"));
    QTest::mouseClick(correct->saveButton(), Qt::LeftButton);
    // Saving a refused quantity leaves the sheet open and the task pending, so the same field can
    // be corrected and saved again.
    EXPECT_FALSE(VornaSheet::enclosing(correct)->isClosed());
    field->setText(QStringLiteral("3"));
    QTest::mouseClick(correct->saveButton(), Qt::LeftButton);
    const std::optional<qint64> qty = runTask(std::move(answer));
    ASSERT_EQ(qty, 3);
    // The correction keeps the returned brand of an exchange.
    EXPECT_EQ(correctedLine(line, *qty).toIntentMap().dump(),
              R"({"kind":"refill_exchange","brandId":"b1","qty":3,"returnedBrandId":"b2"})");
}

// Adds nothing to its base, because these tests need the fake server but neither the probe page
// nor a visible window.
class DealerMembersTest : public OrdersPageTest
{
};

TEST_F(DealerMembersTest, MembersParseLenientlyAndLoadOncePerDealerUnlessForced)
{
    // Each entry bends the format in its own way: a number as the id, a null duty flag, an element
    // that is no object, and a vehicle nobody knows.
    m_server.on("GET", "/v2/dealers/d1/members", ScriptedResponse::json(200, R"({"items": [
                    {"userId": 7, "role": "owner", "name": "Hari", "onDuty": null},
                    "stray",
                    {"userId": "u8", "role": "delivery", "state": "invited", "vehicle": "rocket",
                     "onDuty": true}]})"));
    m_server.on("GET", "/v2/dealers/d2/members", ScriptedResponse::json(200, R"({})"));
    DealerMembersCubit cubit;
    runTask(cubit.loadMembers(QStringLiteral("d1")));
    const auto *loaded = std::get_if<DealerMembersLoaded>(&cubit.state());
    ASSERT_TRUE(loaded);
    // The stray text is dropped without failing the rest, so three elements give two members.
    ASSERT_EQ(loaded->members.size(), 2u);
    EXPECT_EQ(loaded->members[0].userId, u"7");
    // The first entry names no state, and a missing one reads as active.
    EXPECT_EQ(loaded->members[0].state, u"active");
    EXPECT_TRUE(loaded->members[1].isInvited());
    // An unknown vehicle becomes none, while the member is kept.
    EXPECT_EQ(loaded->members[1].vehicle, std::nullopt);
    runTask(cubit.loadMembers(QStringLiteral("d1")));
    // The second load of the same dealer is answered from what is held, so the count stays at 1
    // until the forced load makes it 2.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/members"), 1);
    runTask(cubit.loadMembers(QStringLiteral("d1"), true));
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/members"), 2);
    runTask(cubit.loadMembers(QStringLiteral("d2")));
    // An answer without a list is a loaded dealer with no members, not an error.
    EXPECT_TRUE(std::get<DealerMembersLoaded>(cubit.state()).members.empty());
    EXPECT_EQ(cubit.loadedDealerId(), u"d2");

    // Leniency has a limit: a duty flag given as text fails the whole load, where a null one was
    // accepted above.
    m_server.on("GET", "/v2/dealers/d3/members",
                ScriptedResponse::json(200, R"({"items": [{"userId": "u1", "onDuty": "yes"}]})"));
    runTask(cubit.loadMembers(QStringLiteral("d3")));
    EXPECT_TRUE(std::holds_alternative<DealerMembersError>(cubit.state()));
}

TEST_F(DealerMembersTest, AChangeReloadsItsHolderByForceAndTellsTheOther)
{
    m_server.on("GET", "/v2/dealers/d1/members",
                ScriptedResponse::json(200, R"({"items": [{"userId": "u7"}]})"));
    m_server.on("POST", "/v2/dealers/d1/members/invite", ScriptedResponse::json(200, "{}"));
    m_server.on("POST", "/v2/dealers/d1/members/u7/revoke",
                ScriptedResponse::json(403, R"({"error": {"code": "forbidden"}})"));
    DealerMembersCubit cubit;
    QStringList told;
    // Collects the dealer ids the holder announces after a change, which is how another holder
    // would hear of it.
    cubit.setAfterChange([&told](const QString &dealerId) { told << dealerId; });
    runTask(cubit.loadMembers(QStringLiteral("d1")));
    runTask(cubit.invite(QStringLiteral("d1"), QStringLiteral("9812345678"),
                         QStringLiteral("delivery")));
    // One read for the first load and one for the forced reload after the invitation; without
    // force the held list would have been kept.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/members"), 2);
    EXPECT_EQ(told, QStringList{"d1"});
    // Requests are kept in order: the load, the invitation, the reload. Index 1 is therefore the
    // invitation.
    EXPECT_EQ(m_server.requests()[1].body, R"({"phoneNumber":"9812345678","role":"delivery"})");
    // A refused change reaches the caller as an exception, and neither reloads the list nor calls
    // the listener, so both counts below stay as they were.
    EXPECT_THROW(runTask(cubit.revoke(QStringLiteral("d1"), QStringLiteral("u7"))), ApiException);
    EXPECT_EQ(m_server.requestCount("GET", "/v2/dealers/d1/members"), 2);
    EXPECT_EQ(told.size(), 1);
}

}  // namespace
}  // namespace vorna::test
