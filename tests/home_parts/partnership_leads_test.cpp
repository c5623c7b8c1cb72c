// Partnership leads: the lead's format, its endpoints, the page's holder and the page, as a
// shop owner drives it, against the fake server.
#include "features/map_picker/api/map_picker_routes.h"
#include "features/partnership/api/partnership_lead_repository.h"
#include "features/partnership/partner_routes.h"
#include "features/partnership/presentation/partner_with_vorna_cubit.h"
#include "features/partnership/presentation/partner_with_vorna_page.h"
#include "features/partnership/presentation/widgets/partner_contact_card.h"
#include "features/partnership/presentation/widgets/partner_form.h"
#include "features/partnership/presentation/widgets/partner_status.h"
#include "features/partnership/presentation/widgets/partner_step.h"

#include "core/network/json_read.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"

#include "home_parts_root.h"

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Follows a partnership lead upwards through the layers: its JSON, the repository's calls, the
// cubit that holds it, and the page that shows either a form or a status. The upper layers share
// three endpoints: the customer's own lead, the count of waiting households near a point, and the
// POST that sends a lead. The cubit looks the lead up as soon as it is made, so that answer has to
// be scripted before a cubit or page exists, and a test then waits for loading to end. Later
// answers are scripted just before the step that needs them.
TEST(PartnershipLeadTest, ReadsLeniently)
{
    // A null counts as missing, and a missing state reads as "new". The whole number 27 is read as
    // 27.0. A point that is not an object is ignored, while a point with only one coordinate keeps
    // that one.
    const struct
    {
        const char *json;
        PartnershipLead lead;
    } cases[] = {
        {R"({})", {}},
        {R"({"state": null, "shopName": null, "point": {"lat": 27, "lng": 85.3}})",
         {.state = QStringLiteral("new"), .lat = 27.0, .lng = 85.3}},
        {R"({"state": "contacted", "areaLabel": "Baneshwor", "contactPhone": "98", "point": 5})",
         {.state = QStringLiteral("contacted"),
          .areaLabel = QStringLiteral("Baneshwor"),
          .contactPhone = QStringLiteral("98")}},
        {R"({"point": {"lat": 27.7}})", {.lat = 27.7}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(PartnershipLead::fromMap(ordered_json::parse(row.json)), row.lead);
    }
    // Leniency ends at a wrong type: a text field holding a number or a coordinate holding a
    // string throws, and is not read as missing.
    for (const char *bad :
         {R"({"shopName": 5})", R"({"state": true})", R"({"point": {"lat": "27.7", "lng": 85}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PartnershipLead::fromMap(ordered_json::parse(bad)), ModelFormatError);
    }
    // The states build on each other: a contacted lead counts as seen too. A state the code does
    // not know counts as neither.
    const struct
    {
        const char *state;
        bool seen, contacted;
    } flags[] = {{"new", false, false},
                 {"seen", true, false},
                 {"contacted", true, true},
                 {"archived", false, false}};
    for (const auto &row : flags) {
        const PartnershipLead lead{.state = QString::fromLatin1(row.state)};
        EXPECT_EQ(lead.isSeen(), row.seen) << row.state;
        EXPECT_EQ(lead.isContacted(), row.contacted) << row.state;
    }
}

class PartnershipLeadRepositoryTest : public HomePartsTest
{
};

TEST_F(PartnershipLeadRepositoryTest, MineAndTheWaitingCount)
{
    const PartnershipLeadRepository repository;
    // No lead is reported for a null, for a missing key, and even for a body that is an array. A
    // lead with nothing but a state is enough to count.
    const struct
    {
        const char *answer;
        bool hasLead;
    } mine[] = {{R"({"lead": null})", false},
                {R"({})", false},
                {R"([])", false},
                {R"({"lead": {"state": "seen"}})", true}};
    for (const auto &row : mine) {
        SCOPED_TRACE(row.answer);
        answer("GET", "/partnership-leads/mine", ordered_json::parse(row.answer));
        EXPECT_EQ(runTask(repository.fresh().hasOpenLead()), row.hasLead);
    }

    // A fraction is cut off, not rounded: 7.9 gives 7. A missing or null count, or a body of the
    // wrong shape, gives 0.
    const struct
    {
        const char *answer;
        qint64 waiting;
    } counts[] = {{R"({"waiting": 7})", 7},
                  {R"({"waiting": 7.9})", 7},
                  {R"({})", 0},
                  {R"({"waiting": null})", 0},
                  {R"([3])", 0}};
    for (const auto &row : counts) {
        SCOPED_TRACE(row.answer);
        answer("GET", "/partnership-leads/demand", ordered_json::parse(row.answer));
        EXPECT_EQ(runTask(repository.fresh().waitingNear(27.7, 85.3)), row.waiting);
    }
    // The query holds latitude first, in the short form of each number.
    EXPECT_EQ(m_server.requests().back().rawQuery, "lat=27.7&lng=85.3");
    // A number written as a string is an error and does not turn into 0 as a missing one does.
    answer("GET", "/partnership-leads/demand", ordered_json::parse(R"({"waiting": "7"})"));
    EXPECT_THROW(runTask(repository.fresh().waitingNear(27.7, 85.3)), ModelFormatError);
}

TEST_F(PartnershipLeadRepositoryTest, SubmitSendsTrimmedOptionalTextsInOrder)
{
    answer("POST", "/partnership-leads", ordered_json::object());
    const PartnershipLeadRepository repository;
    // The arguments are area, note, shop, latitude and longitude. The blank note is left out of
    // the body and the shop's name is trimmed, but the area label is sent with its spaces.
    runTask(repository.submit(QStringLiteral(" Koteshwor "), QStringLiteral("  "),
                              QStringLiteral(" Hari Gas "), 27.0, 85.3));
    // The other way round: now the note is sent and the empty shop name is left out.
    runTask(repository.submit(QStringLiteral("x"), QStringLiteral(" Nepal Gas "),
                              QStringLiteral(""), 27.7, 85.0));
    const QList<RecordedRequest> posts = requestsTo("POST", "/partnership-leads");
    ASSERT_EQ(posts.size(), 2);
    // The raw bytes are compared, so the order of the keys and the form of the numbers count as
    // well: 27.0 must not become 27.
    EXPECT_EQ(
        posts[0].body,
        R"({"areaLabel":" Koteshwor ","point":{"lat":27.0,"lng":85.3},"shopName":"Hari Gas"})");
    EXPECT_EQ(posts[1].body,
              R"({"areaLabel":"x","point":{"lat":27.7,"lng":85.0},"note":"Nepal Gas"})");
}

class PartnerWithVornaCubitTest : public HomePartsTest
{
};

TEST_F(PartnerWithVornaCubitTest, OnlyTheLatestWaitingCountIsShown)
{
    answer("GET", "/partnership-leads/mine", ordered_json::object());
    PartnerWithVornaCubit cubit;
    // The lookup started by the constructor has to end first, or its state changes would mix with
    // the ones recorded below.
    ASSERT_TRUE(waitUntil([&] { return !cubit.state().loading; }));
    EXPECT_EQ(cubit.state().lead, std::nullopt);

    // The answer depends on the point asked for, so the count shown tells which request it came
    // from: 11 for the first, 22 for the second.
    m_server.onRequest("GET", "/v2/partnership-leads/demand", [](const RecordedRequest &request) {
        return ScriptedResponse::json(200, request.rawQuery.startsWith("lat=1")
                                               ? R"({"waiting": 11})"
                                               : R"({"waiting": 22})");
    });
    // Keeps both answers back until they are released, which makes sure the second request is out
    // before the first is answered.
    m_server.hold("GET", "/v2/partnership-leads/demand");
    // Collects the count from each state the cubit sends out, not just the last one.
    std::vector<std::optional<qint64>> shown;
    const Subscription recording = cubit.listen(
        [&shown](const PartnerWithVornaState &state) { shown.push_back(state.waiting); });
    cubit.loadWaiting(1, 1);
    cubit.loadWaiting(2, 2);
    // While an answer is awaited there is no count at all, so an old number is not shown for a new
    // point.
    EXPECT_EQ(cubit.state().waiting, std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 2; }));
    // The first point's answer arrives when the second point was already asked for.
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return cubit.state().waiting == 22; }));
    // The final 22 alone would not be enough: the outdated 11 could have been shown for a moment
    // before it. The recorded list rules that out.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), std::optional<qint64>(11)), 0);
}

TEST_F(PartnerWithVornaCubitTest, SubmitKeepsTheCodeOfAFailureAndMakesALeadWhenTheLookupFails)
{
    fail("GET", "/partnership-leads/mine", "serverError", 500);
    PartnerWithVornaCubit cubit;
    ASSERT_TRUE(waitUntil([&] { return !cubit.state().loading; }));
    // A failed lookup ends the loading and leaves no lead, the same as when there is none.
    EXPECT_EQ(cubit.state().lead, std::nullopt);

    fail("POST", "/partnership-leads", "invalidParameter");
    // A refused submission comes back as false and not as an exception. The server's code stays in
    // the state, and submitting is off again so that another try is possible.
    EXPECT_FALSE(runTask(cubit.submit(QStringLiteral("Pin"), {}, {}, 27.7, 85.3)));
    EXPECT_EQ(cubit.state().errorCode, u"invalidParameter");
    EXPECT_FALSE(cubit.state().submitting);

    // The POST succeeds with an empty body while the lookup still fails with 500, so the lead
    // checked below can only be built from the values submitted.
    answer("POST", "/partnership-leads", ordered_json::object());
    EXPECT_TRUE(runTask(cubit.submit(QStringLiteral("Pin"), QStringLiteral(" note "),
                                     QStringLiteral(" Shop "), 27.7, 85.3)));
    // A successful try clears the code left by the one before.
    EXPECT_EQ(cubit.state().errorCode, std::nullopt);
    // The lead made here starts as "new" and holds the trimmed note and shop name, matching what
    // is sent.
    EXPECT_EQ(cubit.state().lead, (PartnershipLead{.state = QStringLiteral("new"),
                                                   .areaLabel = QStringLiteral("Pin"),
                                                   .shopName = QStringLiteral("Shop"),
                                                   .note = QStringLiteral("note"),
                                                   .lat = 27.7,
                                                   .lng = 85.3}));
}

class PartnerWithVornaPageTest : public HomePartsTest
{
protected:
    PartnerWithVornaPageTest()
    {
        // The callback reads m_address when the page asks for it, so a test sets the address
        // before open().
        addPartnerRoutes(m_root->routes, [this](const QWidget *) { return m_address; });
    }
    // Returns once the loader is gone, so the form or status is there to be read. It uses EXPECT
    // because ASSERT cannot be used in a function that returns a value; the result may be null.
    PartnerWithVornaPage *open()
    {
        m_root->open(QStringLiteral("/PartnerWithVornaPage"));
        auto *shown = page<PartnerWithVornaPage>();
        EXPECT_NE(shown, nullptr);
        if (shown) {
            EXPECT_TRUE(waitUntil([shown] { return !shown->showsLoader(); }));
        }
        return shown;
    }
    void answerLead(const ordered_json &lead)
    {
        answer("GET", "/partnership-leads/mine", {{"lead", lead}});
    }

    AddressState m_address;
};

TEST_F(PartnerWithVornaPageTest, WithoutALeadTheFormSendsTheRequestAndTurnsToItsStatus)
{
    answer("GET", "/partnership-leads/mine", ordered_json::object());
    // A count of 0 is a valid answer, but it must not bring up the banner.
    answer("GET", "/partnership-leads/demand", {{"waiting", 0}});
    PartnerWithVornaPage *shown = open();
    ASSERT_NE(shown, nullptr);
    PartnerForm *form = shown->form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->showsIntro());
    EXPECT_EQ(form->submitButton()->args().label, u"Send request");
    // There is no status to go back to, so a first request has no cancel button.
    EXPECT_EQ(form->cancelButton(), nullptr);
    EXPECT_FALSE(form->hasPin());
    EXPECT_EQ(form->locationText(), u"Pick your shop location first.");
    EXPECT_EQ(form->locationButton()->args().label, u"Pick shop location");
    // The number comes from the signed-in customer, as there is no lead to carry one.
    EXPECT_EQ(form->contactCard()->callNote(), u"Vorna will call you on 9800000000.");

    // No pin: nothing is sent.
    click(form->submitButton());
    EXPECT_TRUE(form->showsMissingLocation());
    EXPECT_TRUE(requestsTo("POST", "/partnership-leads").isEmpty());

    // A nameless pin from the map.
    click(form->locationButton());
    ASSERT_EQ(currentLocation(), u"/MapPage");
    // The pick has no text, so the label is made from the coordinates with five decimals, latitude
    // first: 27.7 and 85.3 give "27.70000, 85.30000".
    m_root->navigator->pop(kMapRoute, MapPick{.longitude = 85.3, .latitude = 27.7, .text = {}});
    AppRootStandIn::settle();
    // The form has to be the same object after the map closes, or the texts typed before would be
    // lost.
    ASSERT_EQ(shown->form(), form);
    EXPECT_EQ(form->pinLabel(), u"27.70000, 85.30000");
    EXPECT_FALSE(form->showsMissingLocation());
    EXPECT_EQ(form->locationButton()->args().label, u"Change Location");
    // The pin starts the count request. It is waited for so that the missing banner is not just a
    // request that was never made.
    ASSERT_TRUE(
        waitUntil([&] { return requestsTo("GET", "/partnership-leads/demand").size() == 1; }));
    EXPECT_FALSE(form->showsDemandBanner());

    // Only spaces: the field counts as empty, and the body sent below has no shop name.
    form->shopNameField()->setText(QStringLiteral("   "));
    form->noteField()->setText(QStringLiteral(" LPG only "));
    answer("POST", "/partnership-leads", ordered_json::object());
    // Set before the click, so that a lookup made after the send finds the new lead.
    answerLead({{"state", "new"}, {"areaLabel", "27.70000, 85.30000"}, {"note", "LPG only"}});
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return shown->status() != nullptr; }));
    const QList<RecordedRequest> posts = requestsTo("POST", "/partnership-leads");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(
        posts[0].body,
        R"({"areaLabel":"27.70000, 85.30000","point":{"lat":27.7,"lng":85.3},"note":"LPG only"})");
    EXPECT_EQ(shown->status()->title(), u"Request received");
    // Without a shop name the area label takes its place as the subtitle.
    EXPECT_EQ(shown->status()->subtitle(), u"27.70000, 85.30000");
}

TEST_F(PartnerWithVornaPageTest, TheStatusFollowsTheLeadsStateAndItsPhone)
{
    // The first step is done for each lead, and an unknown state such as "later" goes no further.
    // The title changes only once the lead is contacted. The lead's own phone is trimmed and comes
    // before the customer's, which is used when the lead has none.
    const struct
    {
        const char *state;
        const char *phone;
        std::array<bool, 3> done;
        const char *title;
        const char *callNote;
    } cases[] = {
        {"new", "", {true, false, false}, "Request received", "Vorna will call you on 9800000000."},
        {"seen",
         " 9811111111 ",
         {true, true, false},
         "Request received",
         "Vorna will call you on 9811111111."},
        {"contacted",
         "",
         {true, true, true},
         "Vorna has contacted you",
         "Vorna will call you on 9800000000."},
        {"later",
         "",
         {true, false, false},
         "Request received",
         "Vorna will call you on 9800000000."},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.state);
        answerLead({{"state", row.state}, {"shopName", "Hari Gas"}, {"contactPhone", row.phone}});
        PartnerWithVornaPage *shown = open();
        ASSERT_NE(shown, nullptr);
        PartnerStatus *status = shown->status();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->title(), QString::fromUtf8(row.title));
        EXPECT_EQ(status->subtitle(), u"Hari Gas");
        for (int step = 0; step < 3; ++step)
            EXPECT_EQ(status->steps()[step]->isDone(), row.done[step]) << step;
        // The spoken name follows the tick, so the step's progress is not given by its look alone.
        EXPECT_EQ(status->steps()[1]->accessibleName(), row.done[1]
                                                            ? u"Seen by the Vorna team, done"
                                                            : u"Seen by the Vorna team, not yet");
        EXPECT_EQ(status->contactCard()->callNote(), QString::fromUtf8(row.callNote));
        // Closes the page so that the next case opens a new one, which looks the lead up again.
        m_root->navigator->pop();
        AppRootStandIn::settle();
    }
    // With no number on the lead or the account, the note falls back to a wording without one.
    m_role.values.phone.clear();
    answerLead({{"state", "new"}});
    PartnerWithVornaPage *shown = open();
    ASSERT_NE(shown->status(), nullptr);
    // Neither a shop nor an area is known, so the subtitle stays empty.
    EXPECT_EQ(shown->status()->subtitle(), QString());
    EXPECT_EQ(shown->status()->contactCard()->callNote(),
              u"Vorna will call you on your account's phone number.");
}

TEST_F(PartnerWithVornaPageTest, EditingPrefillsTheLeadAndCancelGoesBack)
{
    answerLead({{"state", "seen"},
                {"areaLabel", "Koteshwor"},
                {"shopName", "Hari Gas"},
                {"note", "Prima"},
                {"point", {{"lat", 27.68}, {"lng", 85.34}}}});
    answer("GET", "/partnership-leads/demand", {{"waiting", 12}});
    // The delivery address differs from the lead on purpose. The label "Koteshwor" and the query
    // with 27.68 and 85.34 show that the lead's own place wins over it.
    m_address = {.location = QStringLiteral("Home"), .locationRaw = QStringLiteral("27.7,85.3")};
    PartnerWithVornaPage *shown = open();
    ASSERT_NE(shown->status(), nullptr);
    click(shown->status()->updateButton());
    PartnerForm *form = shown->form();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->showsIntro());
    EXPECT_EQ(form->shopNameField()->text(), u"Hari Gas");
    EXPECT_EQ(form->noteField()->text(), u"Prima");
    EXPECT_EQ(form->pinLabel(), u"Koteshwor");
    EXPECT_EQ(form->submitButton()->args().label, u"Save changes");
    // The count is asked for without a new pin: the point taken from the lead is enough.
    ASSERT_TRUE(waitUntil([&] { return form->showsDemandBanner(); }));
    EXPECT_EQ(form->demandText(), u"12 households within 3 km are waiting for Vorna");
    EXPECT_EQ(requestsTo("GET", "/partnership-leads/demand").back().rawQuery,
              "lat=27.68&lng=85.34");

    // A failed save must keep the form open with what was typed, and add the error to it.
    fail("POST", "/partnership-leads", "networkError", 503);
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return !form->errorText().isEmpty(); }));
    EXPECT_EQ(shown->form(), form);
    EXPECT_EQ(form->shopNameField()->text(), u"Hari Gas");

    // The cancel button exists here because there is a status to return to.
    ASSERT_NE(form->cancelButton(), nullptr);
    click(form->cancelButton());
    ASSERT_NE(shown->status(), nullptr);
    // The failed save changed nothing: the status shows the lead as it was before.
    EXPECT_EQ(shown->status()->title(), u"Request received");
}

TEST_F(PartnerWithVornaPageTest, TheFormStartsAtTheDeliveryAddressAndAFailedLookupShowsNoLead)
{
    // A failed lookup must not block the page: the customer gets the intro form, as if no lead
    // existed.
    fail("GET", "/partnership-leads/mine", "serverError", 500);
    answer("GET", "/partnership-leads/demand", {{"waiting", 3}});
    // The spaces around the name and around both numbers are dropped: the label is "Baneshwor" and
    // the point is 27.69, 85.33.
    m_address = {.location = QStringLiteral("  Baneshwor  "),
                 .locationRaw = QStringLiteral(" 27.69 , 85.33 ")};
    PartnerWithVornaPage *shown = open();
    PartnerForm *form = shown->form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->showsIntro());
    EXPECT_EQ(form->pinLabel(), u"Baneshwor");
    // An address with a readable position counts as a pin from the start, so the count is fetched
    // without a visit to the map.
    ASSERT_TRUE(waitUntil([&] { return form->showsDemandBanner(); }));
    EXPECT_EQ(requestsTo("GET", "/partnership-leads/demand").back().rawQuery,
              "lat=27.69&lng=85.33");
}

}  // namespace
}  // namespace vorna::test
