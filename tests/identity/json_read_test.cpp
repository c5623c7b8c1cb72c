// The readers of model fields, one table per rule.
#include "core/network/json_read.h"

#include <gtest/gtest.h>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Checks how the json_read functions treat each kind of JSON value, using documents with the
// single member "f" that this helper builds from JSON text. A null pointer leaves the member out,
// whereas the text "null" puts a JSON null in it, so absent and null can be tested apart. The
// lenient readers turn an unsuitable value into an empty result or a default; the strict ones
// throw ModelFormatError. Several readers differ only in one edge case, such as a number too large
// or an empty text, and the tables pin down those differences.
ordered_json field(const char *value)
{
    // nlohmann takes a list of pairs that each begin with a string as an object, so this gives
    // {"f": value} and not an array.
    return value ? ordered_json{{"f", ordered_json::parse(value)}} : ordered_json::object();
}

TEST(JsonReadTest, TextTakesEveryValueInItsTextForm)
{
    // A string loses its quotes, and any other value keeps its JSON spelling: 5.0 stays "5.0", and
    // a list or map is written without spaces. Null reads as empty, like an absent member.
    const struct
    {
        const char *value;
        const char *text;
    } cases[] = {
        {nullptr, ""},    {"null", ""},     {R"("a b")", "a b"}, {"42", "42"},
        {"5.0", "5.0"},   {"true", "true"}, {"[1,2]", "[1,2]"},  {R"({"a":1})", R"({"a":1})"},
        {"-0.5", "-0.5"},
    };
    for (const auto &testCase : cases)
        EXPECT_EQ(json_read::text(field(testCase.value), "f"), QString::fromUtf8(testCase.text))
            << (testCase.value ? testCase.value : "absent");
    // A document that is a list has no members, and reads as if the field were absent.
    EXPECT_EQ(json_read::text(ordered_json::parse("[1]"), "f"), QString()) << "not an object";
    EXPECT_EQ(json_read::textOr(field(nullptr), "f", QStringLiteral("22:00")),
              QStringLiteral("22:00"));
}

TEST(JsonReadTest, NumbersFlagsAndLists)
{
    // Fractions are cut toward zero, so -2.7 gives -2 and not -3, while 1e300 fits no qint64 and
    // gives none. The two flag readers differ in their default: the text "true" is neither JSON
    // true nor JSON false, so trueOnly says false and unlessFalse says true.
    const struct
    {
        const char *value;
        std::optional<qint64> truncated;
        bool trueOnly;
        bool unlessFalse;
    } cases[] = {
        {nullptr, std::nullopt, false, true},
        {"null", std::nullopt, false, true},
        {"3.9", 3, false, true},
        {"-2.7", -2, false, true},
        {R"("3")", std::nullopt, false, true},
        {"true", std::nullopt, true, true},
        {"false", std::nullopt, false, false},
        {R"("true")", std::nullopt, false, true},
        {"0", 0, false, true},
        {"1e300", std::nullopt, false, true},
    };
    for (const auto &testCase : cases) {
        const ordered_json map = field(testCase.value);
        const char *name = testCase.value ? testCase.value : "absent";
        EXPECT_EQ(json_read::truncatedInteger(map, "f"), testCase.truncated) << name;
        EXPECT_EQ(json_read::trueOnly(map, "f"), testCase.trueOnly) << name;
        EXPECT_EQ(json_read::unlessFalse(map, "f"), testCase.unlessFalse) << name;
    }
    // Inside a list a null becomes the text "null", unlike a null field, which text reads as
    // empty.
    EXPECT_EQ(json_read::texts(field(R"([1, "a", null])"), "f"), (QStringList{"1", "a", "null"}));
    // A single text is not taken for a list of one.
    EXPECT_TRUE(json_read::texts(field(R"("a")"), "f").isEmpty());
    // Only maps reach the callback. Of the five elements 1, null and "t" are skipped, the empty
    // map yields "" and the last map "2".
    const auto numbers = json_read::objects(
        field(R"([1, null, {}, {"x": 2}, "t"])"), "f",
        [](const ordered_json &element) { return json_read::text(element, "x"); });
    EXPECT_EQ(numbers, (std::vector<QString>{"", "2"}));
}

TEST(JsonReadTest, StrictReadersRefuseTheWrongKind)
{
    // The default replaces an absent or null field, never one of the wrong kind.
    EXPECT_EQ(json_read::strictInteger(field(nullptr), "f", 7), 7);
    EXPECT_EQ(json_read::strictInteger(field("null"), "f", 7), 7);
    EXPECT_EQ(json_read::strictInteger(field("3"), "f", 7), 3);
    // 3.0 is refused although it is whole, because JSON parses it as a floating-point number. The
    // last value is the largest unsigned 64-bit integer, which a qint64 cannot hold.
    for (const char *bad : {"3.0", R"("3")", "true", "[]", "18446744073709551615"})
        EXPECT_THROW(json_read::strictInteger(field(bad), "f", 0), ModelFormatError) << bad;

    // An empty text counts as none here, while optionalText, checked at the end of the next test,
    // keeps it.
    EXPECT_EQ(json_read::optionalStrictText(field(R"("")"), "f"), std::nullopt);
    EXPECT_EQ(json_read::optionalStrictText(field("null"), "f"), std::nullopt);
    EXPECT_EQ(json_read::optionalStrictText(field(R"("u")"), "f"), QStringLiteral("u"));
    for (const char *bad : {"1", "false", "{}"})
        EXPECT_THROW(json_read::optionalStrictText(field(bad), "f"), ModelFormatError) << bad;
}

TEST(JsonReadTest, NumbersAndDatesOfDocumentsFailOnlyForTheWrongKind)
{
    // The default is 9 throughout, a value no field holds, so a 9 shows that the default was used.
    // 1e300 is a number, only too large, and therefore gives the default instead of failing.
    const struct
    {
        const char *value;
        std::optional<qint64> number;  // none: fails
    } numbers[] = {
        {nullptr, 9},
        {"null", 9},
        {"4.7", 4},
        {"-4.7", -4},
        {"12", 12},
        {"1e300", 9},
        {R"("5")", std::nullopt},
        {"true", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto &testCase : numbers) {
        const char *name = testCase.value ? testCase.value : "absent";
        if (testCase.number) {
            EXPECT_EQ(json_read::strictNumberAsInteger(field(testCase.value), "f", 9),
                      *testCase.number)
                << name;
        } else {
            EXPECT_THROW(json_read::strictNumberAsInteger(field(testCase.value), "f", 9),
                         ModelFormatError)
                << name;
        }
    }
    // The whole-number reader of the credit documents refuses what no integer can hold.
    for (const char *beyond : {"1e300", "-1e19", "18446744073709551615"})
        EXPECT_THROW(json_read::strictWholeNumber(field(beyond), "f", 9), ModelFormatError)
            << beyond;
    // Cut toward zero like the reader above: -4.7 gives -4, and 250.9 below gives 250. The two
    // readers part only over numbers out of range.
    EXPECT_EQ(json_read::strictWholeNumber(field("-4.7"), "f", 9), -4);
    EXPECT_EQ(json_read::strictWholeNumber(field("null"), "f", 9), 9);
    EXPECT_EQ(json_read::optionalWholeNumber(field("250.9"), "f"), 250);
    // Without a default to fall back on, an absent field gives none.
    EXPECT_EQ(json_read::optionalWholeNumber(field(nullptr), "f"), std::nullopt);
    EXPECT_THROW(json_read::optionalWholeNumber(field(R"("250")"), "f"), ModelFormatError);

    EXPECT_EQ(json_read::strictNumber(field(nullptr), "f", 9), 9);
    EXPECT_EQ(json_read::strictNumber(field("null"), "f", 9), 9);
    // The fraction is kept, unlike in the integer readers, and a JSON integer such as -3 is
    // accepted as well.
    EXPECT_EQ(json_read::strictNumber(field("1450.5"), "f", 9), 1450.5);
    EXPECT_EQ(json_read::strictNumber(field("-3"), "f", 9), -3);
    EXPECT_EQ(json_read::strictFlag(field(nullptr), "f", true), true);
    EXPECT_EQ(json_read::strictFlag(field("null"), "f", true), true);
    // The default is true, so false can only have come from the field.
    EXPECT_EQ(json_read::strictFlag(field("false"), "f", true), false);
    for (const char *bad : {R"("5")", "true", "{}"})
        EXPECT_THROW(json_read::strictNumber(field(bad), "f", 9), ModelFormatError) << bad;
    for (const char *bad : {"1", R"("true")", "[]"})
        EXPECT_THROW(json_read::strictFlag(field(bad), "f", true), ModelFormatError) << bad;

    EXPECT_EQ(json_read::strictDate(field(nullptr), "f"), std::nullopt);
    EXPECT_EQ(json_read::strictDate(field("null"), "f"), std::nullopt);
    // A text that is no date gives none, whereas a number or a flag in its place throws: the kind
    // is strict, the content is not.
    EXPECT_EQ(json_read::strictDate(field(R"("soon")"), "f"), std::nullopt);
    EXPECT_EQ(json_read::strictDate(field(R"("2026-01-02T03:04:05Z")"), "f"),
              QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC));
    for (const char *bad : {"1", "false", "{}", "[]"})
        EXPECT_THROW(json_read::strictDate(field(bad), "f"), ModelFormatError) << bad;

    EXPECT_EQ(json_read::optionalText(field(nullptr), "f"), std::nullopt);
    EXPECT_EQ(json_read::optionalText(field("null"), "f"), std::nullopt);
    EXPECT_EQ(json_read::optionalText(field("7"), "f"), QStringLiteral("7"));
    // The result holds a value, an empty one. Qt treats a null and an empty QString as equal, so
    // either would match.
    EXPECT_EQ(json_read::optionalText(field(R"("")"), "f"), QString());
}

}  // namespace
}  // namespace vorna::test
