/*
 * Checks how ApiException is built from a status and a decoded body, how it is written as text,
 * and what errorCodeOf and outcomeUnknown derive from it. The cases are tables of input and
 * expected result, so they need no server. The last test covers apiPath, which joins segments into
 * one encoded path.
 */
#include "core/network/api_exception.h"
#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;
using vorna::ApiException;

struct EnvelopeCase
{
    const char *name;
    int status;
    const char *body;
    const char *code;
    const char *message;
    const char *details;  // null: none
};

TEST(ApiExceptionTest, ReadsTheErrorEnvelope)
{
    // Fallbacks work field by field: a null or absent message gives the fixed sentence, while a
    // number is taken in its JSON text form, so 5.0 gives "5.0". Without an envelope the code is
    // "unknown", except that 429 gives tooManyRequests; an envelope's own code, such as otpLimit,
    // wins over that.
    const EnvelopeCase cases[] = {
        {"price changed keeps details", 409,
         R"({"error":{"code":"priceChanged","details":{"quote":{"total":1250.5,"qty":2}}}})",
         "priceChanged", "Something went wrong.", R"({"quote":{"total":1250.5,"qty":2}})"},
        {"all fields", 400, R"({"error":{"code":"badInput","message":"No.","details":[1]}})",
         "badInput", "No.", "[1]"},
        {"null code and message", 422, R"({"error":{"code":null,"message":null}})", "unknown",
         "Something went wrong.", nullptr},
        {"non-text code and message", 400, R"({"error":{"code":42,"message":5.0}})", "42", "5.0",
         nullptr},
        {"details null is kept", 400, R"({"error":{"code":"x","details":null}})", "x",
         "Something went wrong.", "null"},
        {"error not a map", 500, R"({"error":"boom"})", "unknown", "Something went wrong.",
         nullptr},
        {"429 without envelope", 429, R"("slow down")", "tooManyRequests", "Something went wrong.",
         nullptr},
        {"429 with envelope", 429, R"({"error":{"code":"otpLimit"}})", "otpLimit",
         "Something went wrong.", nullptr},
        {"list body", 503, "[1,2]", "unknown", "Something went wrong.", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ApiException e = ApiException::fromResponseData(c.status, Json::parse(c.body));
        EXPECT_EQ(e.status(), c.status);
        EXPECT_EQ(e.code(), QString::fromUtf8(c.code));
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        // Absent details give a null pointer, but details of JSON null give a pointer to a null
        // value. The ASSERT stops the test before the dereference.
        if (c.details) {
            ASSERT_NE(e.details(), nullptr);
            EXPECT_EQ(e.details()->dump(), Json::parse(c.details).dump());
        } else {
            EXPECT_EQ(e.details(), nullptr);
        }
    }
}

TEST(ApiExceptionTest, TextFormAndErrorCodeOf)
{
    const ApiException e(0, QStringLiteral("networkError"), QStringLiteral("refused"));
    EXPECT_EQ(e.toString(), QStringLiteral("ApiException(0, networkError, refused)"));
    EXPECT_STREQ(e.what(), "ApiException(0, networkError, refused)");
    EXPECT_EQ(vorna::errorCodeOf(std::make_exception_ptr(e)), QStringLiteral("networkError"));
    // An exception of another type gives its what() text; a thrown value outside std::exception,
    // such as the int below, gives "unknown".
    EXPECT_EQ(vorna::errorCodeOf(std::make_exception_ptr(std::runtime_error("type error"))),
              QStringLiteral("type error"));
    EXPECT_EQ(vorna::errorCodeOf(std::make_exception_ptr(7)), QStringLiteral("unknown"));
}

TEST(ApiExceptionTest, OnlyAMissingAnswerOrAGatewayLeavesTheOutcomeUnknown)
{
    // Status 0 does not decide alone: networkError leaves the outcome unknown, responseTooDeep
    // does not.
    const struct
    {
        int status;
        const char *code;
        bool unknown;
    } cases[] = {
        {0, "networkError", true},       {502, "unknown", true},
        {503, "unknown", true},          {504, "unknown", true},
        {500, "unknown", false},         {409, "priceChanged", false},
        {401, "unauthorized", false},    {0, "responseTooDeep", false},
        {429, "tooManyRequests", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + ' ' + c.code);
        EXPECT_EQ(ApiException(c.status, QString::fromLatin1(c.code), {}).outcomeUnknown(),
                  c.unknown);
    }
}

TEST(ApiPathTest, EncodesEachSegmentAsOne)
{
    EXPECT_EQ(vorna::apiPath({QStringLiteral("orders"), QStringLiteral("12")}),
              QStringLiteral("/orders/12"));
    // The slash inside the id must become %2F, or it would split the segment in two.
    EXPECT_EQ(vorna::apiPath({QStringLiteral("orders"), QStringLiteral("a/b?c#d%e f"),
                              QStringLiteral("items")}),
              QStringLiteral("/orders/a%2Fb%3Fc%23d%25e%20f/items"));
}

}  // namespace
