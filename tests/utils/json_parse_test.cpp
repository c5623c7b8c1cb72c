#include "same_json.h"

#include "core/utils/json_parse.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QByteArray>

namespace vorna::test {
namespace {

using Json = nlohmann::ordered_json;

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// The reader builds what nlohmann's parser builds, kinds of numbers included, and refuses
// what it refuses.
TEST(JsonReader, ReadsWhatNlohmannReadsAndRefusesWhatItRefuses)
{
    const QByteArray cases[] = {
        R"({"b":1,"a":[1,-2,3.0,1e2,-0,-0.0,0.5e-3,1E+2,18446744073709551615]})",
        // Beyond 64 bits an integer becomes a real; below the smallest double, zero.
        "[18446744073709551616,-9223372036854775808,-9223372036854775809,1e-400,-1e-400]",
        // A repeated key keeps the first one's place and the last one's value.
        R"({"a":1,"b":2,"a":{"c":[3]}})",
        R"("\u00e9\ud83d\ude00\n\t\b\f\r\/\\\"\u0000")",
        "\"\xe0\xa4\xa8\xe0\xa5\x87\xe0\xa4\xaa\xe0\xa4\xbe\xe0\xa4\xb2 \xf0\x9f\x94\xa5\"",
        "\xef\xbb\xbf {\"a\" : [ true , false , null ] }\r\n",
        // A NUL byte outside strings ends the text.
        QByteArray("{\"a\":1}\0trailing", 15),
        "[]",
        "{}",
        "0",
        "-0",
        "\"\"",
        " 7 ",
        // Refused:
        "",
        "   ",
        "01",
        "-",
        "1.",
        ".5",
        "1e",
        "1e+",
        "+1",
        "[1,]",
        "{\"a\":1,}",
        "{\"a\"}",
        "{a:1}",
        "tru",
        "nul",
        "falsey",
        "[1] x",
        "[1",
        "{\"a\":1",
        "\"open",
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\x")",
        R"("\u12G4")",
        "\"\x01\"",
        "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe2\x82\"",
        "\"\x80\"",
        "\xef\xbb{}",
        "'a'",
        "NaN",
        "Infinity",
        // A real beyond the range of a double.
        "1e400",
        "[-1e400]",
    };
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.toStdString());
        JsonReadError error = JsonReadError::none;
        const Json read = readJson(text, &error);
        const Json expected = Json::parse(text.begin(), text.end(), nullptr, false);
        ASSERT_EQ(read.is_discarded(), expected.is_discarded());
        EXPECT_EQ(error, read.is_discarded() ? JsonReadError::malformed : JsonReadError::none);
        if (!read.is_discarded()) {
            EXPECT_TRUE(sameJson(read, expected)) << read.dump() << " / " << expected.dump();
        }
    }
}

TEST(JsonReader, TellsTooDeepFromMalformed)
{
    JsonReadError error = JsonReadError::none;
    EXPECT_FALSE(readJson(nested(kMaxJsonDepth), &error).is_discarded());
    EXPECT_EQ(error, JsonReadError::none);
    EXPECT_TRUE(readJson(nested(kMaxJsonDepth + 1), &error).is_discarded());
    EXPECT_EQ(error, JsonReadError::tooDeep);
    // Not JSON, but its brackets alone nest too deep: judged as before, by the brackets.
    readJson(QByteArray("x" + nested(kMaxJsonDepth + 1)), &error);
    EXPECT_EQ(error, JsonReadError::tooDeep);
    readJson(QByteArray("[\"" + QByteArray(2000, '[') + "\""), &error);
    EXPECT_EQ(error, JsonReadError::malformed);
    EXPECT_TRUE(parseJson(nested(kMaxJsonDepth + 1)).is_discarded());
}

}  // namespace
}  // namespace vorna::test
