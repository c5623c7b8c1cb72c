// Published content: the item reader, the language rules and the repository against the
// fake server.
#include "features/content/api/content_repository.h"
#include "features/content/api/published_content_item.h"

#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Each row parses one JSON text with fromMap and compares the whole item. The rows fix the
// reader's tolerance: a numeric id becomes text, so 7 gives "7", and id wins over _id unless it is
// absent or null. A sortOrder of 2.9 is cut to 2, not rounded to 3. A body of 5 becomes "5", and a
// payload that is a list instead of an object reads as an empty object.
TEST(PublishedContentItemTest, ReadsEachFieldAsItSays)
{
    const struct
    {
        const char *name;
        const char *json;
        // Stays empty when the JSON has neither key, as in the row "nothing", so a caller can tell
        // a missing id from an empty one.
        std::optional<QString> id;
        qint64 sortOrder;
        // A plain string, unlike bodyNe: an absent English body reads as empty text, while an
        // absent Nepali body stays nullopt.
        QString bodyEn;
        std::optional<QString> bodyNe;
        ordered_json payload;
    } cases[] = {
        {"id first",
         R"({"id": 7, "_id": "x", "sortOrder": 2.9, "bodyEn": "A", "bodyNe": "क",
           "payload": {"headline": "H"}})",
         QStringLiteral("7"),
         2,
         QStringLiteral("A"),
         QStringLiteral("क"),
         {{"headline", "H"}}},
        {"_id without id", R"({"_id": "abc", "bodyEn": 5})", QStringLiteral("abc"), 0,
         QStringLiteral("5"), std::nullopt, ordered_json::object()},
        {"null id and order", R"({"id": null, "_id": "b", "sortOrder": null, "payload": [1]})",
         QStringLiteral("b"), 0, QString(), std::nullopt, ordered_json::object()},
        {"nothing", "{}", std::nullopt, 0, QString(), std::nullopt, ordered_json::object()},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const auto item = PublishedContentItem::fromMap(ordered_json::parse(row.json));
        EXPECT_EQ(item.id, row.id);
        EXPECT_EQ(item.sortOrder, row.sortOrder);
        EXPECT_EQ(item.bodyEn, row.bodyEn);
        EXPECT_EQ(item.bodyNe, row.bodyNe);
        EXPECT_EQ(item.payload, row.payload);
    }
    // A null sortOrder falls back to 0, but one that is present with the wrong type is refused,
    // even "2", which could be parsed as a number. A root that is not an object is refused too.
    for (const char *refused : {R"({"sortOrder": "2"})", R"({"sortOrder": true})", "[]", "3"})
        EXPECT_THROW(PublishedContentItem::fromMap(ordered_json::parse(refused)), ModelFormatError)
            << refused;
}

// Covers the fallback from Nepali to English and the uneven trimming: Nepali payload text comes
// back trimmed, while bodies and English payload text keep their stored spaces.
TEST(PublishedContentItemTest, PicksTheTextOfTheLanguage)
{
    const auto item = PublishedContentItem::fromMap(ordered_json::parse(R"({
        "bodyEn": " English ", "bodyNe": "  ",
        "payload": {"question": " Q ", "questionNe": "  प्रश्न  ", "category": "Gas",
                    "categoryNe": " ", "count": 3}})"));
    const struct
    {
        const char *name;
        // Worked out while the table is built, so the loop below only compares strings.
        QString got;
        QString expected;
    } cases[] = {
        {"blank Nepali body", item.bodyFor(QStringLiteral("ne")), QStringLiteral(" English ")},
        {"English body", item.bodyFor(QStringLiteral("en")), QStringLiteral(" English ")},
        {"Nepali payload trimmed",
         item.payloadTextFor(QStringLiteral("question"), QStringLiteral("ne")),
         QStringLiteral("प्रश्न")},
        {"English payload as stored",
         item.payloadTextFor(QStringLiteral("question"), QStringLiteral("en")),
         QStringLiteral(" Q ")},
        {"blank Nepali payload",
         item.payloadTextFor(QStringLiteral("category"), QStringLiteral("ne")),
         QStringLiteral("Gas")},
        {"a number", item.payloadTextFor(QStringLiteral("count"), QStringLiteral("en")),
         QStringLiteral("3")},
        {"absent", item.payloadTextFor(QStringLiteral("videoUrl"), QStringLiteral("ne")),
         QString()},
    };
    for (const auto &row : cases)
        EXPECT_EQ(row.got, row.expected) << row.name;
    // The first item's Nepali body is blank and can only show the fallback. This one has real
    // text, which comes back with its spaces.
    const auto nepali =
        PublishedContentItem::fromMap(ordered_json::parse(R"({"bodyEn": "E", "bodyNe": " न "})"));
    EXPECT_EQ(nepali.bodyFor(QStringLiteral("ne")), QStringLiteral(" न ")) << "untrimmed";
}

class ContentRepositoryTest : public AppFixture
{
};

// The orders 3 and 1 come back as 3, 1, so a repository that sorted by sortOrder would fail here.
// A null, absent or non-list "items" gives an empty list, not an error.
TEST_F(ContentRepositoryTest, ListsTheItemsOfATypeInTheServersOrder)
{
    const struct
    {
        const char *name;
        const char *answer;
        std::vector<qint64> orders;
    } cases[] = {
        {"items", R"({"items": [{"sortOrder": 3}, {"sortOrder": 1}]})", {3, 1}},
        {"null items", R"({"items": null})", {}},
        {"no items", R"({"total": 0})", {}},
        {"not a list", R"({"items": {"sortOrder": 1}})", {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Scripting the same method and path again replaces the earlier answer, which lets the
        // rows share one route.
        m_server.on("GET", "/v2/content/faq", ScriptedResponse::json(200, row.answer));
        const auto items = runTask(ContentRepository().fresh().forType(QStringLiteral("faq")));
        std::vector<qint64> orders;
        for (const auto &item : items)
            orders.push_back(item.sortOrder);
        EXPECT_EQ(orders, row.orders);
    }
    // One unreadable item fails the whole list: the first item is valid, yet the text "2" in the
    // second throws instead of being skipped.
    m_server.on(
        "GET", "/v2/content/faq",
        ScriptedResponse::json(200, R"({"items": [{"sortOrder": 1}, {"sortOrder": "2"}]})"));
    EXPECT_THROW(runTask(ContentRepository().fresh().forType(QStringLiteral("faq"))),
                 ModelFormatError);
    // A failed status surfaces as ApiException, a different type from the ModelFormatError thrown
    // for a bad body under status 200.
    m_server.on("GET", "/v2/content/faq", ScriptedResponse::json(500, "{}"));
    EXPECT_THROW(runTask(ContentRepository().fresh().forType(QStringLiteral("faq"))), ApiException);
}

}  // namespace
}  // namespace vorna::test
