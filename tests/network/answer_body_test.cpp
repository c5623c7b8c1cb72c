/*
 * Feeds raw answer bytes to decodeAnswerBody: valid JSON keeps its key order and number form, an
 * empty body gives null, anything else becomes a JSON string.
 */
#include "core/network/answer_body.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

TEST(AnswerBody, DecodesJsonAndKeepsAnyOtherBodyAsWritableText)
{
    // Malformed bytes come back as U+FFFD; left in the string, they would make dump throw.
    const struct
    {
        QByteArray body;
        std::string json;
    } cases[] = {
        {"", "null"},
        {R"({"b":1,"a":2.0})", R"({"b":1,"a":2.0})"},
        {"[3, 3.0]", "[3,3.0]"},
        {"Bad Gateway", R"("Bad Gateway")"},
        {"{\"a\":", R"("{\"a\":")"},
        {"\xff\xfeok", "\"\xef\xbf\xbd\xef\xbf\xbdok\""},
        {"\"\xc3\x28\"", "\"\\\"\xef\xbf\xbd(\\\"\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vorna::decodeAnswerBody(c.body).dump(), c.json) << c.body.toStdString();
}

}  // namespace
