/*
 * Checks how dealer profile documents are read, how profile edits are written, and how a stored
 * cylinder list is restored. The document tests parse literal JSON and touch no server. The
 * repository tests script an answer on the fake server first, run the call to its end, then
 * compare the recorded request body with exact text, so key order and number format count as well
 * as values. The cylinder test writes to the state store before it builds a cubit, because the
 * stored list is taken up at construction.
 */
#include "features/business/api/all_cylinder_cubit.h"
#include "features/business/api/dealer_profile_repository.h"

#include "core/utils/json_file_store.h"

#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include "app_fixture.h"
#include "run_task.h"
#include "same_json.h"

#include <nlohmann/json.hpp>

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace vorna {
namespace {

using nlohmann::ordered_json;
using test::ScriptedResponse;

// Broken JSON text fails in the JSON library with its own exception, so a ModelFormatError seen by
// a test comes from fromMap and not from a typing slip in the literal.
DealerProfileModel parsed(const char *json)
{
    return DealerProfileModel::fromMap(ordered_json::parse(json));
}

TEST(DealerProfileDocumentTest, DefaultsAndStrictTypes)
{
    // The id may arrive as a number: 42 is kept as the text "42". Everything else is absent here,
    // so the lines below fix the defaults, among them that a dealer accepts orders unless told
    // otherwise.
    const DealerProfileModel bare = parsed(R"({"_id": 42})");
    EXPECT_EQ(bare.id, QStringLiteral("42"));
    EXPECT_TRUE(bare.acceptingOrders);
    EXPECT_EQ(bare.shortageNotice, ShortageNoticeModel{});
    EXPECT_EQ(bare.status, QStringLiteral("active"));
    EXPECT_FALSE(bare.logoUrl.has_value());
    EXPECT_TRUE(bare.email.isEmpty());
    EXPECT_FALSE(bare.readiness.has_value());

    // The notice is read leniently: the text "true" is not a boolean and leaves it off, and a
    // notice that is no object at all gives the default one.
    const DealerProfileModel textOn =
        parsed(R"({"operational": {"shortageNotice": {"on": "true", "reason": null}}})");
    EXPECT_FALSE(textOn.shortageNotice.on);
    EXPECT_FALSE(textOn.shortageNotice.reason.has_value());
    EXPECT_EQ(parsed(R"({"operational": {"shortageNotice": "on"}})").shortageNotice,
              ShortageNoticeModel{});

    // Outside the notice a wrong type is an error and not a default: a price as text, a number for
    // a boolean, a list or a text where an object belongs. Falling back to 0 here would hide a
    // damaged document.
    for (const char *bad : {R"({"offering": {"refillPrice": "1500"}})",
                            R"({"operational": {"acceptingOrders": 1}})",
                            R"({"offering": []})", R"({"address": "Kathmandu"})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(parsed(bad), ModelFormatError);
    }
}

TEST(DealerProfileDocumentTest, ReadinessKeepsKeyedStepsAndTellsTheDealersWork)
{
    // A readiness that is not an object counts as absent, while an empty object is present with no
    // steps. The two must stay apart, since callers test has_value() first.
    EXPECT_FALSE(parsed(R"({"readiness": "ready"})").readiness.has_value());
    const DealerReadiness empty = *parsed(R"({"readiness": {}})").readiness;
    EXPECT_TRUE(empty.steps.empty());
    EXPECT_EQ(empty.doneCount(), 0);
    EXPECT_FALSE(empty.merchantHasWork());

    // Seven entries go in and three stay: prices, owner and district. The ones with a missing,
    // null or empty key and the bare 7 are dropped. The match on "merchant" is case-sensitive, so
    // district does not count as the merchant's, and a missing "done" counts as not done. The
    // merchant's one step is done, so no work is left for them even though two steps are open.
    const DealerReadiness platformOnly = *parsed(R"({"readiness": {"ready": false, "steps": [
        {"key": "prices", "by": "merchant", "done": true},
        {"key": "owner", "by": "platform"}, {"key": "district", "by": "Merchant"},
        {"by": "merchant"}, {"key": null}, {"key": ""}, 7]}})")
                                             .readiness;
    ASSERT_EQ(platformOnly.steps.size(), 3u);
    EXPECT_FALSE(platformOnly.steps[2].byMerchant);
    EXPECT_EQ(platformOnly.doneCount(), 1);
    EXPECT_FALSE(platformOnly.ready);
    EXPECT_FALSE(platformOnly.merchantHasWork());
}

TEST(DealerProfileDocumentTest, TheSummaryCarriesNoPricesAndCopyWithOnlyTheNotice)
{
    // The profile has a real offering and a price of 1500, so an empty offering in the summary
    // shows that it was left out and not merely missing from the input.
    const DealerProfileModel profile = parsed(R"({"_id": "d1", "displayName": "Gas Pasal",
        "address": {"text": "Baneshwor"}, "logoUrl": "https://x/logo.png",
        "offering": {"sellsFullCylinder": true, "refillPrice": 1500},
        "readiness": {"ready": true}})");
    const DealerSummary summary = profile.toSummary();
    EXPECT_EQ(summary.id, QStringLiteral("d1"));
    EXPECT_EQ(summary.address, QStringLiteral("Baneshwor"));
    EXPECT_EQ(summary.logoUrl, profile.logoUrl);
    EXPECT_EQ(summary.offering, DealerOffering::empty());
    EXPECT_FALSE(summary.shortageNotice.has_value());

    const ShortageNoticeModel notice =
        profile.shortageNotice.copyWith(QStringLiteral("x"), true, QStringLiteral("truck"));
    const DealerProfileModel changed = profile.copyWith(notice);
    // The remaining checks compare with the source profile, so a field that copyWith forgets to
    // carry over would show up here.
    EXPECT_EQ(changed.shortageNotice, notice);
    EXPECT_EQ(changed.readiness, profile.readiness);
    EXPECT_EQ(changed.logoUrl, profile.logoUrl);
    // A nullopt reason comes with a last argument of true, and the copy ends up without a reason
    // although "truck" was set before. The next check leaves the later arguments out, and the
    // notice stays on as it was.
    EXPECT_FALSE(notice.copyWith(QString(), std::nullopt, QStringLiteral("demand"), true)
                     .reason.has_value());
    EXPECT_TRUE(notice.copyWith(QString()).on);
}

class DealerProfileRepositoryTest : public test::AppFixture
{
protected:
    // Signing in happens in the constructor, so the tokens are in place before a test body sends
    // its first request.
    DealerProfileRepositoryTest() { signIn(QStringLiteral("access"), QStringLiteral("refresh")); }

    // Walks the whole request log and keeps overwriting, so the latest request with this method
    // wins. The result is empty when none was sent, which fails an exact comparison as it should.
    QByteArray lastBody(const QByteArray &method) const
    {
        QByteArray body;
        for (const test::RecordedRequest &request : m_server.requests()) {
            if (request.method == method)
                body = request.body;
        }
        return body;
    }
};

TEST_F(DealerProfileRepositoryTest, WritesSendTheirExactBodies)
{
    // Both routes give the same answer, whatever was sent. What went out is checked through
    // lastBody, and what came back through the returned model.
    const QByteArray answer = R"({"_id": "d1", "inHouseRules": "Be kind"})";
    m_server.on("PATCH", "/v2/dealers/d1", ScriptedResponse::json(200, answer));
    m_server.on("PATCH", "/v2/dealers/d1/offering", ScriptedResponse::json(200, answer));
    const DealerProfileRepository repository;

    // An unset reason is written as null and an unset text as "", so neither key is left out of
    // the body.
    test::runTask(repository.updateShortageNotice(QStringLiteral("d1"), {.on = true}));
    EXPECT_EQ(lastBody("PATCH"), R"({"shortageNotice":{"on":true,"reason":null,"customText":""}})");

    // The edit sends an empty text but the server answers "Be kind". The returned model must show
    // the answer, which proves it is built from the response and not from the argument.
    const DealerProfileModel saved =
        test::runTask(repository.updateInHouseRules(QStringLiteral("d1"), QString()));
    EXPECT_EQ(saved.inHouseRules, QStringLiteral("Be kind"));
    EXPECT_EQ(lastBody("PATCH"), R"({"inHouseRules":""})");

    // Fields not named here still go out, as false or 0, so this call sends the full offering and
    // not a difference. Whole amounts are written without a decimal part, 1500 beside 1450.5, and
    // acceptingOrders stands next to the offering object, not inside it.
    test::runTask(repository.updateOffering(
        QStringLiteral("d1"), {.sellsFullCylinder = true, .refillPrice = 1450.5,
                               .nocPriceLimit = 1500, .acceptingOrders = false}));
    EXPECT_EQ(lastBody("PATCH"),
              R"({"offering":{"sellsFullCylinder":true,"sellsHalfCylinder":false,)"
              R"("newCylinderPrice":0,"refillPrice":1450.5,"nocPriceLimit":1500,)"
              R"("halfCylinderPrice":0,"refillDiscount":0,"deliveryCharge":0},)"
              R"("acceptingOrders":false})");

    // Two fields are set, yet the others go out as empty texts. A caller must therefore fill in
    // the values it wants to keep before calling update.
    test::runTask(repository.update(QStringLiteral("d1"),
                                    {.displayName = QStringLiteral("Gas Pasal"),
                                     .addressText = QStringLiteral("Baneshwor")}));
    EXPECT_EQ(lastBody("PATCH"),
              R"({"displayName":"Gas Pasal","description":"","contactPhone":"","email":"",)"
              R"("website":"","address":{"text":"Baneshwor"},"inHouseRules":""})");
}

TEST_F(DealerProfileRepositoryTest, TheLogoUploadsAsLogoJpgAndAnAnswerWithoutUrlIsNone)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("picture");
    // Closing flushes the bytes to disk before the upload reads them by path. The file itself
    // stays until the QTemporaryFile is destroyed at the end of the test.
    file.close();
    m_server.on("POST", "/v2/dealers/d1/logo", ScriptedResponse::json(200, "{}"));
    m_server.on("DELETE", "/v2/dealers/d1/logo", ScriptedResponse::json(200, "{}"));
    const DealerProfileRepository repository;
    // The temporary file has a generated name, so finding logo.jpg in the multipart body shows the
    // name is fixed by the upload. The answer {} holds no address and gives an empty optional, not
    // an error.
    EXPECT_FALSE(test::runTask(repository.uploadLogo(QStringLiteral("d1"), file.fileName()))
                     .has_value());
    EXPECT_TRUE(lastBody("POST").contains(R"(name="file"; filename="logo.jpg")"));
    test::runTask(repository.removeLogo(QStringLiteral("d1")));
    EXPECT_EQ(m_server.requestCount("DELETE", "/v2/dealers/d1/logo"), 1);

    // A list with status 200 is still not a profile, so fetch throws the format error and does not
    // return a profile of defaults.
    m_server.on("GET", "/v2/dealers/d1", ScriptedResponse::json(200, "[]"));
    EXPECT_THROW(test::runTask(repository.fetch(QStringLiteral("d1"))), ModelFormatError);
}

class AllCylinderCubitTest : public test::AppFixture
{
};

TEST_F(AllCylinderCubitTest, RestoresOnlyAWellFormedList)
{
    {
        // With nothing stored the state has no list at all, which differs from an empty list.
        // Building the cubit must not write its key either.
        const AllCylinderCubit fresh(&m_stateStore);
        EXPECT_FALSE(fresh.state().cylinders.has_value());
        EXPECT_FALSE(m_stateStore.contains(AllCylinderCubit::storageKey()));
    }
    m_stateStore.write(AllCylinderCubit::storageKey(), ordered_json::parse(R"({"AllCylinderModel":
        [{"_id": "c1", "cylinderName": "Prima"}, {"_id": "c2", "cylinderName": "Nepal Gas"}]})"));
    const AllCylinderCubit restored(&m_stateStore);
    ASSERT_TRUE(restored.state().cylinders.has_value());
    ASSERT_EQ(restored.state().cylinders->size(), 2u);
    EXPECT_EQ(restored.state().cylinders->at(1).cylinderName, QStringLiteral("Nepal Gas"));

    // One bad entry rejects the whole list. In the last case the first cylinder is valid and the 3
    // after it is not, and still nothing is restored, so a partly read list never shows.
    for (const char *bad : {R"({"AllCylinderModel": {}})", R"({"other": []})",
                            R"({"AllCylinderModel": [{"_id": "c1", "cylinderName": 5}]})",
                            R"({"AllCylinderModel": [{"_id": "c1", "cylinderName": "P"}, 3]})"}) {
        SCOPED_TRACE(bad);
        m_stateStore.write(AllCylinderCubit::storageKey(), ordered_json::parse(bad));
        const AllCylinderCubit holder(&m_stateStore);
        EXPECT_FALSE(holder.state().cylinders.has_value());
    }
}

}  // namespace
}  // namespace vorna
