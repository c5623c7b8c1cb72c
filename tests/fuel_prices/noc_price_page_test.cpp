// The fuel-price page through its route, over the session's holders on the fake server:
// the depot row and picker, freshness, the roles' buttons, the fuels and the alert bell.
#include "features/noc_price/api/noc_price_cubit.h"
#include "features/noc_price/presentation/noc_price_by_location_page.h"
#include "features/noc_price/presentation/widgets/noc_alert_bell.h"
#include "features/noc_price/presentation/widgets/noc_calc_field.h"
#include "features/noc_price/presentation/widgets/noc_location_picker_sheet.h"
#include "features/noc_price/presentation/widgets/noc_location_row.h"
#include "features/noc_price/presentation/widgets/noc_price_calculator.h"
#include "features/noc_price/presentation/widgets/noc_price_trend_chart.h"
#include "features/noc_price/preview/noc_price_fixture.h"
#include "features/subscription/api/alert_subscriptions.h"

#include "core/notifications/notification_opener.h"
#include "core/notifications/notification_target.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/lists/read_state_view.h"

#include "fake_active_role.h"
#include "fuel_geolocation.h"
#include "screen_reader.h"
#include "fuel_price_root.h"
#include "open_sheet.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vorna::test {
namespace {

// One alert, for lpg at depot 12. The tests save "12" as the depot, so this alert matches the
// page's depot and the fuel it shows first. Its id "s1" is the one that later appears in the path
// of the DELETE.
constexpr char kWatchingLpgAt12[] =
    R"({"subscriptions": [{"_id": "s1", "kind": "noc_price",
                           "scope": {"fuel": "lpg", "nocLocationId": 12}}]})";
constexpr char kNoAlerts[] = R"({"subscriptions": []})";

// Scripts the three reads the page makes, before any page opens. A test that calls answer() again
// for the same method and path replaces the answer given here, so it must do that before the read
// it wants to change.
class NocPricePageTest : public FuelPriceTest
{
protected:
    NocPricePageTest()
    {
        answer("GET", "/noc-price/locations", nocDepotsFixture());
        // One hour old by the fake clock, well inside the six hours for which prices count as
        // fresh, so no test sees the staleness note unless it asks for older prices.
        answer("GET", "/noc-price/current", nocPricesFixture(m_clock.now().addSecs(-3600)));
        answer("GET", "/subscriptions", kNoAlerts);
        // The customer role is what brings the order button; the test about other roles overwrites
        // it before opening the page.
        m_storage.setUserType(QStringLiteral("customer"));
    }

    // Opens the route and returns once both holders have come to rest, so callers can check the
    // final look at once. It uses EXPECT because ASSERT needs a function returning void; after a
    // failure the caller may therefore get a null page.
    NocPriceByLocationPage *open()
    {
        m_root->open(kNocPriceByLocationRoute.path());
        NocPriceByLocationPage *shown = page<NocPriceByLocationPage>();
        EXPECT_TRUE(shown);
        // Excluding only the initial and loading states lets the wait end on prices, on an error
        // and on the prompt to choose a depot alike. The alert list is a separate read and has to
        // be idle too, or the bell could still change after the return.
        EXPECT_TRUE(waitUntil([this] {
            const NocPriceState &state = cubit().state();
            return !state.is<NocPriceLoading>() && !state.is<NocPriceInitial>() &&
                   !alerts().busy();
        }));
        AppRootStandIn::settle();
        return shown;
    }
    // Both accessors look the holder up on every call. A reference kept from one of them would
    // dangle once m_root is reset.
    NocPriceCubit &cubit() { return read<NocPriceCubit>(&m_root->window); }
    AlertSubscriptions &alerts() { return read<AlertSubscriptions>(&m_root->window); }
    // The ASSERT for a null widget leaves only this helper: the failure is recorded, but the
    // calling test carries on with its next line.
    void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        // The press lands in the middle of the width but only 4 pixels below the top edge, so a
        // widget 300 wide is hit at (150, 4), whatever its height.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, 4));
        AppRootStandIn::settle();
    }
};

// Follows a user without a saved depot from the prompt to the loaded prices. Opening the page may
// not raise the permission prompt; only the row in the picker may.
TEST_F(NocPricePageTest, AFirstVisitPromptsWithoutAskingAndThePickerAsks)
{
    FuelGeolocation geolocation("denied", 27.7190, 85.3240);
    NocPriceByLocationPage *shown = open();
    ASSERT_TRUE(shown->locationRow());
    EXPECT_EQ(shown->locationRow()->title(), u"Choose your location");
    // Read before anything is tapped: this zero and the one expected at the end together show that
    // the only prompt came from the lookup row.
    EXPECT_EQ(geolocation.requests(), 0u);

    tap(shown->locationRow());
    NocLocationPickerSheet *picker = openSheet<NocLocationPickerSheet>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->rows().size(), 6);
    // No depot has been saved yet, so no row may be marked as the chosen one.
    EXPECT_TRUE(std::none_of(picker->rows().begin(), picker->rows().end(),
                             [](const NocLocationRow *row) { return row->selected(); }));
    // Capitals find a name; Nepali finds only as typed; no match keeps the lookup row.
    picker->filter(QStringLiteral("POKH"));
    // An ASSERT, because the next line indexes the first match and would read past the end of an
    // empty list.
    ASSERT_EQ(picker->filtered().size(), 1u);
    EXPECT_EQ(picker->filtered()[0].id, 7);
    picker->filter(QStringLiteral("पोखरा"));
    EXPECT_EQ(picker->filtered().size(), 1u);
    picker->filter(QStringLiteral("zzz"));
    EXPECT_TRUE(picker->showsNoMatch());
    EXPECT_TRUE(picker->currentLocationRow()->isVisibleTo(picker));

    // Granted at the prompt, 200 m from the Kathmandu depot.
    tap(picker->currentLocationRow());
    // The lookup goes through the permission, the position and then the prices for the depot it
    // found, so one settle() after the tap need not be enough; the loaded state marks the end of
    // the chain.
    ASSERT_TRUE(waitUntil([this] { return cubit().state().is<NocPriceLoaded>(); }));
    AppRootStandIn::settle();
    EXPECT_EQ(geolocation.requests(), 1u);
    ASSERT_TRUE(shown->locationRow());
    EXPECT_EQ(shown->locationRow()->title(), u"Kathmandu");
    // 200 m is 0.2 km, which would round to 0; the distance text never goes below 1, so the row
    // says 1 km.
    EXPECT_EQ(shown->locationRow()->subtitle(), u"Nearest to you, about 1 km away");
    // The choice is stored as text, in the same form the other tests save beforehand to skip the
    // picker.
    EXPECT_EQ(m_storage.getNocPriceLocation(), u"12");
    EXPECT_TRUE(currentSnackBar(shown));
}

// Covers a lookup that cannot succeed and a second one started while the first is still running.
TEST_F(NocPricePageTest, APickerFailureIsExplainedAndASecondTapWaits)
{
    FuelGeolocation geolocation("deniedForever");
    NocPriceByLocationPage *shown = open();
    tap(shown->locationRow());
    NocLocationPickerSheet *picker = openSheet<NocLocationPickerSheet>();
    ASSERT_TRUE(picker);
    // The coroutine runs up to its first wait as soon as it is called, so locating() is already
    // true on the next line. The task is kept in a variable and run to its end only after the
    // second call has come and gone.
    QCoro::Task<void> first = picker->useCurrentLocation();
    EXPECT_TRUE(picker->locating());
    runTask(picker->useCurrentLocation());  // does nothing while the first runs
    runTask(std::move(first));
    EXPECT_EQ(picker->failure(), NocLocateFailure::deniedForever);
    EXPECT_EQ(picker->failureText(),
              u"Location permission is disabled. You can enable it in Settings.");
    // Had the second call started a lookup of its own, the count would be above two.
    EXPECT_EQ(geolocation.channel.callCount(QStringLiteral("checkPermission")), 2u);
}

// Checks the age rule by itself first, then on a page opened with a saved depot, then after a
// change of language.
TEST_F(NocPricePageTest, TheSavedDepotShowsItsPricesAndStaleness)
{
    // The limit is six hours and belongs to the fresh side: 21600 seconds is still fresh, 21601 is
    // stale. Prices that were never fetched count as stale.
    const struct
    {
        qint64 agoSeconds;  // -1: never fetched
        bool stale;
    } cases[] = {{5 * 3600 + 59 * 60, false}, {6 * 3600, false}, {6 * 3600 + 1, true}, {-1, true}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.agoSeconds);
        const QDateTime now = m_clock.now().toUTC();
        // The time is passed in rather than read inside, so the rule can be checked without a
        // page. A negative age in the table becomes an empty optional here, not a time in the
        // future.
        EXPECT_EQ(NocPriceByLocationPage::isStale(
                      row.agoSeconds < 0 ? std::nullopt
                                         : std::optional<QDateTime>(now.addSecs(-row.agoSeconds)),
                      now),
                  row.stale);
    }
    // Has to be saved before open(), as the page decides between the saved depot and the prompt
    // while it starts.
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    answer("GET", "/noc-price/current", nocPricesFixture(m_clock.now().addSecs(-(6 * 3600 + 1))));
    // Permission is granted here and the position differs from the saved depot's, yet the saved
    // depot wins: no position is read and the title stays Kathmandu.
    FuelGeolocation geolocation("whileInUse", 28.2, 84.0);
    NocPriceByLocationPage *shown = open();
    EXPECT_EQ(geolocation.positions(), 0u);
    EXPECT_EQ(shown->locationRow()->title(), u"Kathmandu");
    // The distance belongs to a depot found by position. This one came from storage, so there is
    // nothing to put in the second line.
    EXPECT_TRUE(shown->locationRow()->subtitle().isEmpty());
    const QStringList texts = shown->shownTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("These prices may be out of date.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Decreased")));
    EXPECT_TRUE(texts.contains(QStringLiteral("was Rs 1900")));
    ASSERT_TRUE(shown->trendChart());
    EXPECT_FALSE(shown->trendChart()->summary().isEmpty());
    // A change of language reaches the open page.
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    // The same page pointer is used as before the change, so the depot's name was exchanged in
    // place, not by opening the page again. The English heading checked on the next line must be
    // gone as well.
    EXPECT_EQ(shown->locationRow()->title(), QStringLiteral("काठमाडौं"));
    EXPECT_FALSE(shown->shownTexts().contains(QStringLiteral("PRICE HISTORY")));
    // The distance text: halves up, within 1 and 9999.
    EXPECT_EQ(NocPriceByLocationPage::distanceText(0.3), 1);
    // 0.3 would round to 0 and is lifted to 1, 12.5 goes up to 13, and 20000 is cut to 9999.
    EXPECT_EQ(NocPriceByLocationPage::distanceText(12.5), 13);
    EXPECT_EQ(NocPriceByLocationPage::distanceText(20000), 9999);
}

// One page is taken through the fuels in turn, and each step starts from the fuel and answers left
// by the step before, so the order of the blocks matters.
TEST_F(NocPricePageTest, FuelsAndRolesDecideWhatTheSectionShows)
{
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    // The page opens on lpg, which is ordered through the app: it has the order button and no
    // search for stations, the reverse of petrol below.
    NocPriceByLocationPage *shown = open();
    ASSERT_TRUE(shown->orderButton());
    EXPECT_FALSE(shown->stationsButton());
    EXPECT_TRUE(shown->bell());
    EXPECT_TRUE(shown->calculator());

    // Petrol: one rise, two history entries (a chart), the map search, no order button.
    shown->selectFuel(QStringLiteral("petrol"));
    AppRootStandIn::settle();
    EXPECT_FALSE(shown->orderButton());
    EXPECT_TRUE(shown->stationsButton());
    EXPECT_TRUE(shown->trendChart());
    EXPECT_TRUE(shown->shownTexts().contains(QStringLiteral("Increased")));

    // Diesel: no change and no history: "No change" without "was", no chart.
    shown->selectFuel(QStringLiteral("diesel"));
    AppRootStandIn::settle();
    EXPECT_FALSE(shown->trendChart());
    EXPECT_TRUE(shown->shownTexts().contains(QStringLiteral("No change")));
    EXPECT_FALSE(shown->shownTexts().join(u'|').contains(u"was Rs"));

    // A fuel without a price keeps only the safety card, the buttons and the links.
    answer("GET", "/noc-price/current",
           R"({"lastFetchedAt": null, "fuels": [{"fuel": "lpg", "price": 1850}]})");
    // The clock is the fake one, so this takes no real time. Without the step, refresh() could be
    // answered from memory with the fixture's prices and the new answer would never be read.
    m_clock.advance(std::chrono::seconds(301));  // past the memory cache
    runTask(cubit().refresh());
    AppRootStandIn::settle();
    shown = page<NocPriceByLocationPage>();
    // Diesel stays selected through the refresh although the new answer lists only lpg. With no
    // price there is nothing to watch or to multiply, so the bell and the calculator both go.
    EXPECT_FALSE(shown->bell());
    EXPECT_FALSE(shown->calculator());
    const QStringList texts = shown->shownTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("NOC has no price for this fuel here yet.")));
    // Comes from the null lastFetchedAt, apart from the missing diesel price: the answer does
    // carry a price for lpg.
    EXPECT_TRUE(texts.contains(QStringLiteral("Nothing fetched yet.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Diesel safety and storage")));

    // Order gas replaces the stack with the shell on its first tab.
    shown->selectFuel(QStringLiteral("lpg"));
    AppRootStandIn::settle();
    tap(shown->orderButton());
    // Comparing the whole list shows that the price page is no longer beneath the shell, so going
    // back cannot return to it.
    EXPECT_EQ(m_root->navigator->locations(), QStringList{QStringLiteral("/NavBottom?initialTab=0")});
}

// The role is stored before each open(), because the buttons are chosen from the role the page
// finds.
TEST_F(NocPricePageTest, AdministratorsAndUnknownRolesGetNoOrderButton)
{
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    for (const char *role : {"admin", ""}) {
        SCOPED_TRACE(role);
        m_storage.setUserType(QString::fromLatin1(role));
        NocPriceByLocationPage *shown = open();
        EXPECT_FALSE(shown->orderButton());
        EXPECT_FALSE(shown->adminPanel());  // no panel registered in this build
    }
}

// Only the price read fails; the depot list still answers, so the error is about this location's
// price and not about the picker.
TEST_F(NocPricePageTest, AFailedFetchShowsTheErrorCardWithRetry)
{
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    answer("GET", "/noc-price/current", "{}", 500);
    NocPriceByLocationPage *shown = open();
    ASSERT_TRUE(shown->stateView());
    EXPECT_EQ(shown->stateView()->error(), u"We could not fetch the price for this location.");
    // Must come before init(), or the second read would meet the 500 again. The retry is driven
    // through the cubit here, not by pressing the button on the card.
    answer("GET", "/noc-price/current", nocPricesFixture(m_clock.now()));
    runTask(cubit().init());
    AppRootStandIn::settle();
    // The bell needs a price for the chosen fuel, so its presence shows that the error card has
    // given way to the prices.
    EXPECT_TRUE(page<NocPriceByLocationPage>()->bell());
}

// Takes one bell through a failed delete, a delete, a new subscription and a sign-out. Each part
// relies on the bell state the one before it left.
TEST_F(NocPricePageTest, TheBellShowsTheLoadedAlertAndKeepsItsLookOnFailure)
{
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    answer("GET", "/subscriptions", kWatchingLpgAt12);
    NocPriceByLocationPage *shown = open();
    // The page loaded the list from the holder's first state.
    ASSERT_TRUE(shown->bell());
    EXPECT_TRUE(shown->bell()->isOn());
    // The name says what a press will do, not how things stand, so it reads "Stop" while the alert
    // is on.
    EXPECT_EQ(shown->bell()->accessibleName(), u"Stop price change alerts");

    // A failed delete keeps the list and says why.
    answer("DELETE", "/subscriptions/s1", R"({"error": {"code": "subscriptionNotFound"}})", 500);
    tap(shown->bell());
    // busy() ends after a failure too, so this wait says nothing about the outcome; the bell and
    // the snack bar checked below do.
    ASSERT_TRUE(waitUntil([this] { return !alerts().busy(); }));
    AppRootStandIn::settle();
    EXPECT_TRUE(shown->bell()->isOn());
    ASSERT_TRUE(currentSnackBar(shown));

    // The delete goes through, then the list is read again.
    m_server.clearRequests();
    // Replaces the failing answer. The requests were cleared just above, so positions 0 and 1
    // below belong to this tap alone.
    answer("DELETE", "/subscriptions/s1", "{}");
    answer("GET", "/subscriptions", kNoAlerts);
    tap(shown->bell());
    ASSERT_TRUE(waitUntil([this] { return !alerts().busy(); }));
    AppRootStandIn::settle();
    // Guards the two indexed reads that follow. Their order matters: a list read before the delete
    // would still contain the alert and leave the bell on.
    ASSERT_GE(m_server.requests().size(), 2);
    EXPECT_EQ(m_server.requests()[0].method, "DELETE");
    // The server records the full path, with the /v2 that the paths given to answer() leave out.
    EXPECT_EQ(m_server.requests()[0].path, "/v2/subscriptions/s1");
    EXPECT_EQ(m_server.requests()[1].method, "GET");
    EXPECT_FALSE(shown->bell()->isOn());

    // A tap subscribes to that fuel at that depot.
    m_server.clearRequests();
    answer("POST", "/subscriptions", R"({"subscription": {"_id": "s2"}})");
    answer("GET", "/subscriptions", kWatchingLpgAt12);
    tap(shown->bell());
    ASSERT_TRUE(waitUntil([this] { return !alerts().busy(); }));
    // Parsing both sides makes spacing irrelevant, but ordered_json compares keys in order, so
    // kind must still come before scope. The depot has to go out as the number 12, although
    // storage holds it as text.
    EXPECT_EQ(nlohmann::ordered_json::parse(m_server.requests()[0].body.toStdString()),
              nlohmann::ordered_json::parse(
                  R"({"kind": "noc_price", "scope": {"fuel": "lpg", "nocLocationId": 12}})"));
    EXPECT_TRUE(shown->bell()->isOn());

    // After sign-out the next user's holder knows no alert.
    m_root.reset();
    AppRootStandIn::settle();
    // The window and what hangs on it are destroyed before the session ends, and only then is a
    // new root built.
    m_session.end();
    m_root = std::make_unique<AppRootStandIn>();
    // A new window knows neither the session nor the holders, so both are provided again before
    // anything is read from it.
    ProviderScope::of(&m_root->window).provideSession(&m_session);
    m_registry.provideTo(&m_root->window, m_session);
    // The server would still answer with the alert, so an empty value here means that nothing was
    // carried over from the first user and nothing has been read yet.
    EXPECT_FALSE(read<AlertSubscriptions>(&m_root->window).lastLoaded());
}

// Looks at the page as assistive technology and the keyboard meet it, without a single mouse
// press.
TEST_F(NocPricePageTest, TheSectionIsReachedByKeyboardAndByName)
{
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    answer("GET", "/subscriptions", kWatchingLpgAt12);
    ScreenReader reader;
    NocPriceByLocationPage *shown = open();
    EXPECT_EQ(reader.readTree(), QStringList());
    EXPECT_EQ(reader.takeEventFaults(), QStringList());

    QAccessibleInterface *bell = QAccessible::queryAccessibleInterface(shown->bell());
    ASSERT_TRUE(bell);
    EXPECT_EQ(bell->role(), QAccessible::Button);
    EXPECT_EQ(bell->text(QAccessible::Name), u"Stop price change alerts");
    QAccessibleInterface *plus =
        QAccessible::queryAccessibleInterface(shown->calculator()->plusButton());
    // actionInterface() may be null for a widget that offers no actions, and the next line calls
    // through it.
    ASSERT_TRUE(plus && plus->actionInterface());
    // Presses the button through the accessibility interface. The calculator starts at one
    // cylinder, so one press gives 2.
    plus->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shown->calculator()->quantityField()->text(), u"2");

    // Tab walks the depot row, the fuels, the bell and the calculator.
    QList<QWidget *> reached;
    shown->locationRow()->setFocus(Qt::TabFocusReason);
    // The focus is noted before each Tab, so the first entry is the depot row itself. Only
    // membership is checked, not order; new focusable widgets ahead of the calculator could push
    // it beyond the twelve steps.
    for (int i = 0; i < 12; ++i) {
        reached.append(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_TRUE(reached.contains(shown->locationRow()));
    EXPECT_TRUE(reached.contains(shown->bell()));
    EXPECT_TRUE(reached.contains(shown->calculator()->rateField()));
    EXPECT_TRUE(reached.contains(shown->calculator()->plusButton()));
    // Enter on the depot row opens the picker.
    shown->locationRow()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(shown->locationRow(), Qt::Key_Return);
    AppRootStandIn::settle();
    EXPECT_TRUE(openSheet<NocLocationPickerSheet>());
}

// A price push for a customer has to lead to the page from elsewhere in the app. The saved depot
// lets it reach its prices without the picker.
TEST_F(NocPricePageTest, APriceNotificationOpensThePage)
{
    m_storage.setNocPriceLocation(QStringLiteral("12"));
    FakeActiveRole role;
    ProviderScope::of(&m_root->window).provide<ActiveRole>(&role);
    // Gives the navigator a current page to open the notification from, and makes sure the price
    // page is not already there.
    m_root->open(QStringLiteral("/ProbePage"));
    runTask(openNotification(m_root->navigator->currentPage(),
                             NotificationTarget::fromPush({{"notificationType", "NocPriceMoved"},
                                                           {"audience", "customer"}})));
    // The page comes first and its prices later, so the two are waited for one after the other.
    ASSERT_TRUE(waitUntil([this] { return page<NocPriceByLocationPage>() != nullptr; }));
    ASSERT_TRUE(waitUntil([this] { return cubit().state().is<NocPriceLoaded>(); }));
}

}  // namespace
}  // namespace vorna::test
