// The home checklist: its holder over the account document and the key-value store, what
// outlives a restart and a sign-out, and the card as a new customer taps it.
#include "features/customer_home/presentation/cubit/home_checklist_cubit.h"
#include "features/customer_home/presentation/widgets/checklist_row.h"
#include "features/customer_home/presentation/widgets/home_checklist_card.h"

#include "core/frame/vorna_icon_button.h"
#include "core/session/forced_logout.h"

#include "features/reminder/presentation/reminder_page.h"

#include "home_parts_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Tests the checklist in two halves. The first fixture runs the cubit against the fake server's
// /me answer, which has to be scripted before load() because the checks follow straight after it.
// The second gives the card a ready-made loaded state, so no cubit takes part: a tap either adds a
// word to m_calls or moves the navigator. Both start from the same signed-in customer, u1, and
// each test reads the flags, rows or calls left behind after every step.
class HomeChecklistTest : public HomePartsTest
{
protected:
    void answerMe(const ordered_json &onboarding)
    {
        answer("GET", "/me", {{"user", {{"id", "u1"}}}, {"onboarding", onboarding}});
    }
    // Gives null while the cubit is in another state, so a test asserts on it before reading flags
    // whenever the state itself is in question. It is asked again after each step rather than
    // kept, because a load or a mark can replace the state.
    static const HomeChecklistLoaded *loadedOf(const HomeChecklistCubit &cubit)
    {
        return cubit.state().as<HomeChecklistLoaded>();
    }
    static void load(HomeChecklistCubit &cubit) { runTask(cubit.reload()); }
};

TEST_F(HomeChecklistTest, LoadsTheOnboardingFlagsAndKeepsThemWhenAReloadFails)
{
    // With nothing loaded yet, a failed load has no flags to fall back on and ends in the error
    // state.
    fail("GET", "/me", "serverError", 500);
    HomeChecklistCubit cubit;
    EXPECT_TRUE(cubit.state().is<HomeChecklistInitial>());
    load(cubit);
    EXPECT_TRUE(cubit.state().is<HomeChecklistError>());

    // "yes" is a string, not a boolean: it reads as false and does not fail the load, so the two
    // flags beside it still arrive.
    answerMe({{"hasName", true}, {"hasAddress", "yes"}, {"hasOrderedBefore", true}});
    load(cubit);
    ASSERT_NE(loadedOf(cubit), nullptr);
    EXPECT_TRUE(loadedOf(cubit)->hasName);
    EXPECT_FALSE(loadedOf(cubit)->hasAddress);
    EXPECT_TRUE(loadedOf(cubit)->hasOrderedBefore);
    EXPECT_FALSE(loadedOf(cubit)->dismissed);

    // The same 500 as at the start, but now flags are held: the state has to stay loaded and must
    // not turn into the error.
    fail("GET", "/me", "serverError", 500);
    load(cubit);
    ASSERT_NE(loadedOf(cubit), nullptr);
    EXPECT_TRUE(loadedOf(cubit)->hasName);
}

TEST_F(HomeChecklistTest, TheMerchantIsMarkedViewedOnceAndOnlyWhenLoaded)
{
    // The failing answer is set before the first call, so both the call made too early and the
    // later one would meet it.
    answer("POST", "/me/viewed-merchant", ordered_json::object(), 500);
    HomeChecklistCubit cubit;
    // Before a load there is no flag to tick, so this call must send nothing.
    cubit.markMerchantViewed();
    AppRootStandIn::settle();
    EXPECT_TRUE(requestsTo("POST", "/me/viewed-merchant").isEmpty());

    answerMe({{"hasViewedMerchant", false}});
    load(cubit);
    cubit.markMerchantViewed();
    // The tick is set at once, before the request has been answered.
    EXPECT_TRUE(loadedOf(cubit)->hasViewedMerchant);
    // The flag is already set, so this second call sends nothing; the count at the end is still 1.
    cubit.markMerchantViewed();
    ASSERT_TRUE(waitUntil([&] { return requestsTo("POST", "/me/viewed-merchant").size() == 1; }));
    AppRootStandIn::settle();
    // The failure is ignored: the tick stays until the next load.
    EXPECT_TRUE(loadedOf(cubit)->hasViewedMerchant);
    EXPECT_EQ(requestsTo("POST", "/me/viewed-merchant").size(), 1);
}

TEST_F(HomeChecklistTest, DismissingOutlivesARestartAndGoesAtSignOutWhileTheReminderTickStays)
{
    // The server sends no flags at all, so every true value below comes from what was stored on
    // the device.
    answerMe(ordered_json::object());
    {
        // The block destroys this cubit at its end. The next one shares no memory with it and can
        // know the two flags only from the store.
        HomeChecklistCubit cubit;
        // Written even before the first load.
        cubit.dismiss();
        load(cubit);
        EXPECT_TRUE(loadedOf(cubit)->dismissed);
        cubit.markReminderSeen();
        EXPECT_TRUE(loadedOf(cubit)->hasReminder);
    }
    {
        HomeChecklistCubit restarted;
        load(restarted);
        EXPECT_TRUE(loadedOf(restarted)->dismissed);
        EXPECT_TRUE(loadedOf(restarted)->hasReminder);
    }
    // The /me answer stays the same through the sign-out and the new sign-in, so a changed flag
    // below comes from the stored values and not from the server.
    runTask(ForcedLogout::run());
    signIn(jwt({{"sub", "u2"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
           QStringLiteral("refresh"));
    HomeChecklistCubit afterSignOut;
    load(afterSignOut);
    ASSERT_NE(loadedOf(afterSignOut), nullptr);
    EXPECT_FALSE(loadedOf(afterSignOut)->dismissed);
    EXPECT_TRUE(loadedOf(afterSignOut)->hasReminder);
}

class HomeChecklistCardTest : public HomePartsTest
{
protected:
    // mount() puts the card on the navigator's current page, so a page has to be open before a
    // test's body starts.
    HomeChecklistCardTest()
    {
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        AppRootStandIn::settle();
    }
    // The card's callbacks write to m_calls, so it goes while the members still exist and before
    // the base destructor drops the app root.
    ~HomeChecklistCardTest() override { delete m_card; }

    // Only one card exists at a time: a second call deletes the first, and row pointers taken from
    // it are then invalid. m_calls is not cleared here.
    HomeChecklistCard *mount(HomeChecklistLoaded state, bool coordinates, bool dealer)
    {
        delete m_card;
        QWidget *page = m_root->navigator->currentPage();
        m_card = new HomeChecklistCard({.state = state,
                                        .hasUsableCoordinates = coordinates,
                                        .dealerCovers = dealer,
                                        .onDismiss = [this] { m_calls << "dismiss"; },
                                        .onViewMerchant = [this] { m_calls << "merchant"; },
                                        .onReminderSeen = [this] { m_calls << "reminder"; },
                                        .onReload = [this] { m_calls << "reload"; }},
                                       page);
        page->layout()->addWidget(m_card);
        AppRootStandIn::settle();
        return m_card;
    }

    QStringList m_calls;
    // Becomes null if the page deletes the card first, so deleting through it again does nothing.
    QPointer<HomeChecklistCard> m_card;
};

TEST_F(HomeChecklistCardTest, FourRowsWithoutADealerAndSixWithOne)
{
    const HomeChecklistLoaded named{.hasName = true};
    // The name is one finished step and usable coordinates are another. With both, the counter is
    // 2/6 when a dealer covers the place and 2/4 when none does, as the two extra rows leave the
    // total.
    const struct
    {
        bool coordinates, dealer;
        const char *counter;
        qreal progress;
    } cases[] = {
        {true, true, "2/6", 2.0 / 6},
        {false, true, "1/6", 1.0 / 6},
        {true, false, "2/4", 0.5},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.counter);
        HomeChecklistCard *card = mount(named, row.coordinates, row.dealer);
        EXPECT_EQ(card->rowWidgets().size(), row.dealer ? 6u : 4u);
        EXPECT_EQ(card->counter(), QString::fromLatin1(row.counter));
        EXPECT_DOUBLE_EQ(card->progress(), row.progress);
        // The address row is ticked by the coordinates alone: hasAddress is false in each case.
        EXPECT_EQ(card->rowWidgets()[1]->isDone(), row.coordinates);
        EXPECT_EQ(card->rowWidgets()[0]->accessibleName(), u"Add your name, done");
        EXPECT_EQ(card->rowWidgets()[2]->accessibleName(), u"Complete your profile, not yet");
        EXPECT_FALSE(card->rowWidgets()[0]->isTapEnabled());
    }

    // These four flags finish the short list, so the card hides without a dealer. With one, two of
    // six rows are still open and it shows. hasAddress ticks the address row here although the
    // coordinates are not usable.
    const HomeChecklistLoaded firstFour{
        .hasName = true, .hasAddress = true, .hasCompletedProfile = true, .hasReminder = true};
    const HomeChecklistState loaded = firstFour;
    EXPECT_FALSE(HomeChecklistCard::shows(loaded, false, false));
    EXPECT_TRUE(HomeChecklistCard::shows(loaded, false, true));
    // copyWith(true) sets the dismissed flag, which hides the card even though rows are open.
    const HomeChecklistState dismissed = firstFour.copyWith(true);
    EXPECT_FALSE(HomeChecklistCard::shows(dismissed, false, true));
    EXPECT_FALSE(HomeChecklistCard::shows(HomeChecklistLoading{}, false, true));
}

TEST_F(HomeChecklistCardTest, EachOpenRowRunsItsStep)
{
    // An empty state with a dealer: six rows, none of them done.
    HomeChecklistCard *card = mount({}, false, true);
    const std::vector<ChecklistRow *> rows = card->rowWidgets();

    click(rows[0]);
    ASSERT_EQ(currentLocation(), u"/ProfilePage");
    // Opening the page calls nothing; the reload comes once the customer returns from it.
    EXPECT_TRUE(m_calls.isEmpty());
    m_root->navigator->pop();
    AppRootStandIn::settle();
    EXPECT_EQ(m_calls, QStringList{"reload"});

    click(rows[1]);
    ASSERT_EQ(currentLocation(), u"/SavedAddressesPage");
    m_root->navigator->pop();
    AppRootStandIn::settle();

    // Drops what the address step recorded, so the next comparison sees the reminder alone.
    m_calls.clear();
    click(rows[3]);
    // Ticked before the reminder page opens, and no reload after it.
    EXPECT_EQ(m_calls, QStringList{"reminder"});
    ASSERT_NE(page<ReminderPage>(), nullptr);
    m_root->navigator->pop();
    AppRootStandIn::settle();
    EXPECT_EQ(m_calls, QStringList{"reminder"});

    m_calls.clear();
    click(rows[4]);
    EXPECT_EQ(m_calls, QStringList{"merchant"});
    // The last row is open but has no step of its own to run.
    EXPECT_FALSE(rows[5]->isTapEnabled());
    click(card->closeButton());
    EXPECT_EQ(m_calls, (QStringList{"merchant", "dismiss"}));
    EXPECT_EQ(card->closeButton()->accessibleName(), u"Close");

    // This deletes the first card, so card and rows must not be used from here on.
    HomeChecklistCard *viewed = mount({.hasViewedMerchant = true}, false, true);
    EXPECT_FALSE(viewed->rowWidgets()[4]->isTapEnabled());
}

}  // namespace
}  // namespace vorna::test
