// The help page: the holder's filters against the fake server and the page through its route.
#include "features/faq/faq_routes.h"
#include "features/faq/presentation/faq_cubit.h"
#include "features/faq/presentation/faq_page.h"
#include "features/faq/presentation/widgets/faq_tile.h"

#include "core/navigation/core_routes.h"
#include "core/network/api_service_v2.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_refresh_indicator.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds one entry as the server would send it, with the question doubling as its id. A null
// category or questionNe leaves the key out of the payload altogether instead of sending a JSON
// null.
ordered_json faq(int order, const char *question, const char *body, const char *category = nullptr,
                 const char *questionNe = nullptr)
{
    ordered_json payload = {{"question", question}};
    if (category)
        payload["category"] = category;
    if (questionNe)
        payload["questionNe"] = questionNe;
    return {{"id", question}, {"sortOrder", order}, {"bodyEn", body}, {"payload", payload}};
}

class FaqTest : public AppFixture
{
protected:
    // Scripts both lists that the holder loads. Calling it again replaces the answers for later
    // reads, which lets a test change the content before a refresh. Without a second argument the
    // tutorials are an empty list.
    void serve(const std::vector<ordered_json> &faqs, const std::vector<ordered_json> &tutorials = {})
    {
        m_server.on("GET", "/v2/content/faq",
                    ScriptedResponse::json(200, QByteArray::fromStdString(
                                                    ordered_json{{"items", faqs}}.dump())));
        m_server.on("GET", "/v2/content/tutorial",
                    ScriptedResponse::json(200, QByteArray::fromStdString(
                                                    ordered_json{{"items", tutorials}}.dump())));
    }
    // Gives the English questions in the holder's own order, so a comparison checks the sorting as
    // well as the filtering.
    QStringList visible(const FaqCubit &cubit) const
    {
        QStringList questions;
        for (const PublishedContentItem &item : cubit.state().visibleFaqs)
            questions << item.payloadTextFor("question", "en");
        return questions;
    }
};

TEST_F(FaqTest, TheHolderSortsAndFiltersInMemory)
{
    // The entries come in the order 2, 1, 3 and with untidy categories: " Delivery " must be
    // trimmed, and one made of blanks must not become a category. That entry still has to appear
    // in the full list.
    serve({faq(2, "When does it arrive?", "Delivery takes an hour.", " Delivery "),
           faq(1, "How do I pay?", "Cash or credit.", "Payment", "भुक्तानी कसरी?"),
           faq(3, "Blank category?", "Spaces only.", "   ")},
          {{{"bodyEn", "Watch"}, {"payload", {{"category", "Payment"}}}},
           {{"bodyEn", "Other"}}});
    FaqCubit cubit;
    runTask(cubit.reload());
    ASSERT_EQ(cubit.state().status, FaqState::Status::loaded);
    EXPECT_EQ(visible(cubit), (QStringList{"How do I pay?", "When does it arrive?", "Blank category?"}));
    EXPECT_EQ(cubit.state().categories, (QStringList{"Delivery", "Payment"}));

    struct Case
    {
        const char *query;
        QStringList found;
    };
    // The first query ignores case and finds a word that is not in the question. The second is
    // trimmed to "cash", which stands in the body. The third matches questionNe although the
    // language passed is "en". The last one matches nothing.
    for (const Case &c : {Case{"DELIVERY", {"When does it arrive?"}},
                          Case{"  cash ", {"How do I pay?"}},
                          Case{"भुक्तानी", {"How do I pay?"}},
                          Case{"nothing like it", {}}}) {
        cubit.search(c.query, "en");
        EXPECT_EQ(visible(cubit), c.found) << c.query;
        // A search never hides tutorials.
        EXPECT_EQ(cubit.state().visibleTutorials.size(), 2u) << c.query;
    }
    // The last query of the loop found nothing and would still apply, so it is cleared before the
    // category is tested alone.
    cubit.search("", "en");
    cubit.selectCategory(QStringLiteral("Payment"), "en");
    EXPECT_EQ(visible(cubit), (QStringList{"How do I pay?"}));
    // Unlike a search, a category does narrow the tutorials: one has the category Payment and the
    // other has none.
    EXPECT_EQ(cubit.state().visibleTutorials.size(), 1u);
    // Typing keeps the category.
    cubit.search("arrive", "en");
    // Query and category must both match. "arrive" occurs in the Delivery question alone, so
    // nothing is left under Payment.
    EXPECT_TRUE(visible(cubit).isEmpty());
    EXPECT_EQ(cubit.state().selectedCategory, u"Payment");

    // An unreadable item fails the whole load.
    m_server.on("GET", "/v2/content/faq",
                ScriptedResponse::json(200, R"({"items":[{"sortOrder":"2"}]})"));
    // sortOrder is a string here, which fails the load. The error also shows that reload(true)
    // fetched the new answer, because the good one from the first load would have loaded again.
    runTask(cubit.reload(true));
    EXPECT_EQ(cubit.state().status, FaqState::Status::error);
}

// Adds the page and its route to the holder's fixture, so that serve() scripts the content for
// both.
class FaqPageTest : public FaqTest
{
protected:
    FaqPageTest() { addFaqRoutes(m_root.routes); }

    // serve() must come first, with readable content: the wait ends on a loaded holder and not on
    // an error. It also waits for the first connectivity check, so that later checks start from a
    // known state.
    FaqPage *open()
    {
        m_root.open(kFaqRoute.path());
        auto *page = qobject_cast<FaqPage *>(m_root.navigator->currentPage());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([&] {
            return page->cubit().state().status == FaqState::Status::loaded &&
                   page->connectivity()->hasAnswered();
        }));
        AppRootStandIn::settle();
        return page;
    }
    // Takes the first label inside the empty view as its title. Without a view or a label it
    // returns an empty string, so the comparison in the test fails instead of a null pointer being
    // used.
    static QString emptyTitle(FaqPage *page)
    {
        if (!page->emptyView())
            return {};
        const QList<QLabel *> texts = page->emptyView()->findChildren<QLabel *>();
        return texts.isEmpty() ? QString() : texts.first()->text();
    }

    AppRootStandIn m_root;
};

TEST_F(FaqPageTest, APullWithTextTypedListsOnlyItsMatches)
{
    serve({faq(1, "Is gas safe?", "Yes."), faq(2, "How do I pay?", "Cash.")});
    FaqPage *page = open();
    ASSERT_EQ(page->tiles().size(), 2u);
    QTest::keyClicks(page->searchField()->editor(), QStringLiteral("gas"));
    // The typed text takes effect after a delay on the fixture's clock, which the test has to move
    // itself. Without this step the list would keep both tiles.
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 1; }));
    // The refresh reads both entries again. The query has to be applied to the new list too, or
    // the second tile would come back.
    runTask(page->readState()->refreshIndicator()->refresh());
    AppRootStandIn::settle();
    ASSERT_EQ(page->tiles().size(), 1u);
    EXPECT_EQ(page->cubit().state().query, u"gas");
    // A tap on the question opens its answer.
    EXPECT_FALSE(page->tiles()[0]->isExpanded());
    page->tiles()[0]->header()->tap();
    EXPECT_TRUE(page->tiles()[0]->isExpanded());
}

TEST_F(FaqPageTest, NoEntriesAndNoMatchesSayDifferentThings)
{
    serve({});
    FaqPage *page = open();
    EXPECT_EQ(emptyTitle(page), u"No FAQs yet.");

    // The page has already loaded an empty list, so the refresh has to fetch the new answer for
    // the chips to appear.
    serve({faq(1, "Is gas safe?", "Yes.", "Safety")});
    runTask(page->readState()->refreshIndicator()->refresh());
    AppRootStandIn::settle();
    // One category gives two chips, because "All" is placed before "Safety".
    ASSERT_EQ(page->chips().size(), 2u);
    EXPECT_EQ(page->chips()[0]->label(), u"All");
    QTest::keyClicks(page->searchField()->editor(), QStringLiteral("refund"));
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return page->emptyView() != nullptr; }));
    EXPECT_EQ(emptyTitle(page), u"No matching questions.");
}

TEST_F(FaqPageTest, OfflineTheBannerShowsAndTheConnectionBackReloads)
{
    serve({faq(1, "Is gas safe?", "Yes.")});
    FaqPage *page = open();
    EXPECT_EQ(page->connectivity()->loader()->isVisible(), false);
    // Later checks compare with this count instead of a fixed number, so they do not depend on how
    // many reads the opening made.
    const int reads = m_server.requestCount("GET", "/v2/content/faq");
    m_connectivity.setOnline(false);
    // The page notices the change at its next periodic check, so the clock has to move by one
    // period after each setOnline().
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([&] { return !page->connectivity()->isOnline(); }));
    // Losing the connection must not cause a read. The reload belongs to the return of the
    // connection.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/content/faq"), reads);
    // The reload reads through the memory cache like any load: empty it to see the request.
    ApiServiceV2::clearMemoryCache();
    m_connectivity.setOnline(true);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("GET", "/v2/content/faq") > reads; }));
}

}  // namespace
}  // namespace vorna::test
