// The safety page through its route: the customer's cylinders, the expiry check and the
// video's fallback.
#include "features/safety/api/safety_brands.h"
#include "features/safety/presentation/cylinder_expiry_section.h"
#include "features/safety/presentation/cylinder_row.h"
#include "features/safety/presentation/my_cylinders_section.h"
#include "features/safety/presentation/safety_cap_video.h"
#include "features/safety/presentation/safety_page.h"
#include "features/safety/safety_routes.h"

#include "core/bloc/provider.h"
#include "core/config/dot_env.h"
#include "core/navigation/core_routes.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <QComboBox>
#include <QTest>

namespace vorna::test {
namespace {

// The safety route is added before any test opens it. On the way out the root goes first and the
// settling follows, while the storage, clock and server of the base are still there.
class SafetyPageTest : public AppFixture
{
protected:
    SafetyPageTest()
    {
        addSafetyRoutes(m_root->routes);
        m_root->window.resize(900, 1400);
        m_root->window.show();
    }
    ~SafetyPageTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Returns null if the page does not appear in time.
    SafetyPage *open()
    {
        m_root->open(kSafetyRoute.path());
        waitUntil([this] { return page() != nullptr; });
        return page();
    }
    SafetyPage *page() const { return qobject_cast<SafetyPage *>(m_root->navigator->currentPage()); }
    // Moves the clock by the distance from its present time to ten in the morning of the day, so
    // it can be called repeatedly, as the expiry check test does. That hour is far from midnight,
    // so small advances do not change the date.
    void setToday(const QDate &day)
    {
        m_clock.advance(std::chrono::milliseconds(m_clock.now().msecsTo(
            QDateTime(day, QTime(10, 0)))));
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

// On 1 June 2026 the three stamps fall into three stages: D·21 ended on 31 December 2021, B·26
// ends on 30 June, 29 days ahead and thus soon, and A·30 runs until March 2030. The list is stored
// before the page opens because the section is expected to show it from the start.
TEST_F(SafetyPageTest, AStoredStampReadsAsItsDueDateAndRowsAreRemovedByPosition)
{
    setToday(QDate(2026, 6, 1));
    m_storage.setMyCylinders(QStringLiteral(
        R"([{"brandName": "Nepal Gas", "nickname": "Kitchen", "quarter": "D", "year": "21"},
            {"brandName": "Everest", "nickname": "Shop", "quarter": "B", "year": "26"},
            {"brandName": "Sagar", "nickname": "Store", "quarter": "A", "year": "30"}])"));
    MyCylindersSection *section = open()->cylinders();
    ASSERT_EQ(section->rows().size(), 3);
    auto *kitchen = qobject_cast<CylinderRow *>(section->rows()[0]);
    ASSERT_TRUE(kitchen);
    EXPECT_EQ(kitchen->stampLine(), QStringLiteral("Expiry stamp: D·21 · valid until Dec 2021"));
    EXPECT_EQ(kitchen->status(), MyCylinderStatus::expired);
    EXPECT_EQ(qobject_cast<CylinderRow *>(section->rows()[1])->status(), MyCylinderStatus::soon);
    EXPECT_EQ(qobject_cast<CylinderRow *>(section->rows()[2])->status(), MyCylinderStatus::active);

    // Taking out Shop moves Store from position 2 to 1, which is what the check on entry 1 relies
    // on.
    section->removeAt(1);
    AppRootStandIn::settle();
    ASSERT_EQ(section->cylinders().size(), 2u);
    EXPECT_EQ(section->cylinders()[1].nickname, QStringLiteral("Store"));
}

// Plays a brand list that arrives while the user is typing. The source reads the catalogue
// variable by reference and hands its listener to changed, so the test decides when the list
// exists and when the section hears of it.
TEST_F(SafetyPageTest, SavingNeedsTwoYearDigitsAndKeepsABrandTypedBeforeTheListArrived)
{
    setToday(QDate(2026, 6, 1));
    std::optional<std::vector<CylinderBrandName>> catalogue;
    std::function<void()> changed;
    SafetyBrandSource source{
        .load = [](QWidget *) {},
        .loaded = [&catalogue](QWidget *) { return catalogue; },
        .listen = [&changed](QWidget *, std::function<void()> listener) {
            changed = std::move(listener);
            return Subscription();
        }};
    // Has to come before open(), so that the section finds this source when it is built.
    ProviderScope::of(&m_root->window).provide(&source);
    MyCylindersSection *section = open()->cylinders();
    QTest::mouseClick(section->addButton(), Qt::LeftButton);
    ASSERT_FALSE(section->form()->isHidden());
    EXPECT_EQ(section->yearField()->text(), QStringLiteral("26"));
    ASSERT_TRUE(section->brandField());
    section->brandField()->setText(QStringLiteral("Himal Gas"));
    catalogue = std::vector<CylinderBrandName>{{QStringLiteral("Nepal Gas"), QString()}};
    ASSERT_TRUE(changed);
    // The catalogue is filled first and the listener called second; the section looks up the list
    // when told of a change. Swapping the field for a list now would lose the typed name.
    changed();
    ASSERT_TRUE(section->brandField()) << "the typed brand stays";

    // One digit is refused: the entry is not stored, the form stays open and the field is marked,
    // so the user can correct it in place.
    section->yearField()->setText(QStringLiteral("5"));
    section->save();
    EXPECT_TRUE(section->cylinders().empty());
    EXPECT_FALSE(section->form()->isHidden());
    EXPECT_TRUE(section->yearField()->markedInvalid());

    section->yearField()->setText(QStringLiteral("25"));
    section->save();
    ASSERT_EQ(section->cylinders().size(), 1u);
    // The nickname was left blank and takes the brand name; the quarter was not touched and stays
    // at A.
    EXPECT_EQ(section->cylinders()[0],
              (MyCylinderModel{QStringLiteral("Himal Gas"), QStringLiteral("Himal Gas"),
                               QStringLiteral("A"), QStringLiteral("25")}));
    EXPECT_TRUE(section->form()->isHidden());
    ASSERT_TRUE(section->brandBox()) << "an emptied field gives way to the list";
    QTest::mouseClick(section->addButton(), Qt::LeftButton);
    // Nothing is chosen here, so the only brand in the list is taken, and it also supplies the
    // nickname.
    section->save();
    ASSERT_EQ(section->cylinders().size(), 2u);
    EXPECT_EQ(section->cylinders()[1].brandName, QStringLiteral("Nepal Gas"));
    EXPECT_EQ(section->cylinders()[1].nickname, QStringLiteral("Nepal Gas"));
}

// A-12 is due on 31 March 2012, so the same stamp is checked on that day and on the next. A new
// section for each day starts with empty boxes and no result.
TEST_F(SafetyPageTest, TheCheckCallsAStampExpiredFromTheDayAfterItsQuarter)
{
    const struct
    {
        QDate today;
        const char *verdict;
    } days[] = {{QDate(2012, 3, 31), "Your cylinder is not expired"},
                {QDate(2012, 4, 1), "Your cylinder is expired"}};
    for (const auto &day : days) {
        setToday(day.today);
        CylinderExpirySection section(&m_root->window);
        section.box(0)->setText(QStringLiteral("a"));
        // With only the letter filled in there is no date, just the hint. The lower-case letter is
        // kept for the full check below, which shows that case does not matter.
        section.check();
        EXPECT_FALSE(section.result());
        EXPECT_EQ(section.message()->text(),
                  QStringLiteral("Enter all three: a letter A–D, then two digits (e.g. A-12)."));
        section.box(1)->setText(QStringLiteral("1"));
        section.box(2)->setText(QStringLiteral("2"));
        section.check();
        ASSERT_EQ(section.result(), QDate(2012, 3, 31));
        EXPECT_EQ(section.resultDate()->text(), QStringLiteral("Expiry date: 31/03/2012"));
        EXPECT_EQ(section.resultVerdict()->text(), QString::fromUtf8(day.verdict));
    }
}

TEST_F(SafetyPageTest, AVideoThatCannotBeFetchedOffersTheBrowser)
{
    // Created before the test has loaded any address, so it has nothing to fetch and must reach
    // the failed phase by itself.
    SafetyCapVideo withoutHost(&m_root->window);
    withoutHost.show();
    ASSERT_TRUE(waitUntil([&] { return withoutHost.phase() == SafetyCapVideo::Phase::failed; }));
    EXPECT_FALSE(withoutHost.fallback()->isHidden());

    // From here on the address points to the fixture's own server. Both this and the 404 answer
    // have to be in place before the second widget is shown, since that is when it tries to load.
    DotEnv::loadFromText("VORNA_PROD_URL=" + m_server.baseUrl().toString().toUtf8() +
                         "/\nVORNA_STATIC_HOST=" + m_server.baseUrl().toString().toUtf8() + "\n");
    m_server.on("GET", "/vorna/assets/video/cylinder_safety_cap.mov", ScriptedResponse::json(404, "{}"));
    EXPECT_EQ(SafetyCapVideo::address(),
              m_server.baseUrl().toString() + QStringLiteral("/vorna/assets/video/cylinder_safety_cap.mov"));
    SafetyCapVideo missing(&m_root->window);
    missing.show();
    ASSERT_TRUE(waitUntil([&] { return missing.phase() == SafetyCapVideo::Phase::failed; }));
}

}  // namespace
}  // namespace vorna::test
