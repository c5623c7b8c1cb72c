// The claim list and the claim review through their routes, holders and repository.
#include "features/admin_support/api/admin_support_routes.h"
#include "features/admin_support/presentation/claims/admin_claim_detail_page.h"
#include "features/admin_support/presentation/claims/admin_claim_parts.h"
#include "features/admin_support/presentation/claims/admin_claims_page.h"
#include "features/admin_support/presentation/claims/evidence_preview.h"
#include "features/admin_support/presentation/claims/text_prompt_dialog.h"

#include "core/frame/vorna_app_bar.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include "admin_support_fixture.h"
#include "fake_platform_channel.h"
#include "open_sheet.h"

#include <vorna/channel_names.h>

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Checks the rules for a claim's label, tone, note and moves as plain functions, then follows them
// through the list and the review page. claim() and tracker() build the answers, the fixture's
// server records the requests, and the tests compare the bodies sent and the snack shown. A
// claim's GET has to be registered before openClaim(), which waits for it. After a write the
// review reads the claim again, and when that read fails it blocks further writes until a good
// one. The last test takes a document from the server to a saved file.
const QByteArray kClaimsPath = "/v2/admin/claims";
const QByteArray kClaimPath = "/v2/admin/claims/c1";
const QByteArray kStagePath = "/v2/admin/claims/c1/stage";
const QByteArray kEvidencePath = "/v2/admin/claims/c1/evidence/e1";
// The file itself is read from this path, without the admin part; kEvidencePath above takes the
// verdict on it.
const QByteArray kBytesPath = "/v2/claims/c1/evidence/e1";

// A claim with usual values, which extra can replace or add to, since update() overwrites a key
// that is already there. The claim number has a slash, a space and a letter outside ASCII on
// purpose: the title has to show it as it is and the file name has to drop those characters.
ordered_json claim(const char *stage, ordered_json extra = ordered_json::object())
{
    ordered_json json = {{"id", "c1"},           {"claimNumber", "CLM/7 ब"}, {"stage", stage},
                         {"dealerName", "Kalimati"}, {"merchantDecision", "ours"},
                         {"amountClaimed", 2500}};
    json.update(extra);
    return json;
}

// The answer for one claim: its summary and its documents, none unless given.
ScriptedResponse tracker(const ordered_json &summary,
                         ordered_json evidence = ordered_json::array())
{
    return ScriptedResponse::json(200, jsonBytes({{"claim", summary}, {"evidence", evidence}}));
}

// Adds nothing of its own. The rules need a window, because the labels are looked up through a
// widget.
class AdminClaimRulesTest : public AdminSupportFixture
{
};

TEST_F(AdminClaimRulesTest, ChipNoteAndMovesFollowTheFirstRuleThatMatches)
{
    const QWidget *context = &m_root->window;
    struct Case
    {
        ordered_json json;
        const char *chip;
        ClaimChip::Tone tone;
        AdminClaimNote::Kind note;
        AdminClaimMoves moves;
    };
    using Kind = AdminClaimNote::Kind;
    // Neighbouring rows show which rule comes first. A merchant's not_ours gives the Disputed chip
    // and the warning in any stage here, yet an approved claim can still be paid out. A rejected
    // claim can be reopened only when an appeal was filed. A stage with no label of its own, such
    // as archived, is shown by its raw word and offers no move.
    const Case cases[] = {
        {{{"stage", "decided"}, {"decision", "approved"}, {"merchantDecision", "not_ours"},
          {"dealerName", "K"}},
         "Disputed", ClaimChip::Tone::danger, Kind::warning, AdminClaimMoves::recordPayout},
        {{{"stage", "submitted"}, {"merchantDecision", "not_ours"}}, "Disputed",
         ClaimChip::Tone::danger, Kind::warning, AdminClaimMoves::none},
        {{{"stage", "decided"}, {"decision", "rejected"}, {"merchantDecision", "ours"},
          {"dealerName", "K"}, {"appealFiledAt", "2026-12-01T00:00:00Z"}},
         "Decision", ClaimChip::Tone::danger, Kind::none, AdminClaimMoves::reopenForAppeal},
        {{{"stage", "decided"}, {"decision", "rejected"}, {"merchantDecision", "ours"},
          {"dealerName", "K"}},
         "Decision", ClaimChip::Tone::danger, Kind::none, AdminClaimMoves::none},
        {{{"stage", "paid"}, {"decision", "approved"}, {"merchantDecision", "ours"},
          {"dealerName", "K"}},
         "Paid", ClaimChip::Tone::success, Kind::info, AdminClaimMoves::none},
        {{{"stage", "merchant_verified"}, {"merchantDecision", "ours"}, {"dealerName", "K"}},
         "Merchant verified", ClaimChip::Tone::accent, Kind::none, AdminClaimMoves::sendToInsurer},
        {{{"stage", "insurer_review"}, {"dealerName", "K"}}, "Insurer review",
         ClaimChip::Tone::accent, Kind::info, AdminClaimMoves::decide},
        {{{"stage", "archived"}, {"merchantDecision", "ours"}, {"dealerName", "K"}}, "archived",
         ClaimChip::Tone::accent, Kind::none, AdminClaimMoves::none},
    };
    for (const Case &c : cases) {
        const ClaimSummaryModel model = ClaimSummaryModel::fromMap(c.json);
        // Each check prints the claim's JSON when it fails, as the rows have no names.
        EXPECT_EQ(adminClaimStatusLabel(context, model), QString::fromUtf8(c.chip)) << c.json.dump();
        EXPECT_EQ(adminClaimTone(model), c.tone) << c.json.dump();
        EXPECT_EQ(adminClaimNote(model).kind, c.note) << c.json.dump();
        EXPECT_EQ(adminClaimMoves(model), c.moves) << c.json.dump();
    }
    // A file is named from its type and claim number in letters, digits, "-" and "_".
    EXPECT_EQ(adminEvidenceFileName("police_report", "CLM/7 ब-1", QByteArray("%PDF-1.4\n")),
              u"police_report_CLM7-1.pdf");
    // The dots and the slash are dropped, an empty claim number adds no underscore, and bytes of
    // an unknown kind get no ending. The length 3 is given because the text would otherwise end at
    // its first byte, a zero.
    EXPECT_EQ(adminEvidenceFileName("../x", "", QByteArray("\x00\x01\x02", 3)), u"x");
}

// Opens the review and answers its prompts for the tests below.
class AdminClaimsTest : public AdminSupportFixture
{
protected:
    AdminClaimDetailPage *openClaim()
    {
        m_root->open(kAdminClaimDetailRoute.path(), QStringLiteral("c1"));
        AdminClaimDetailPage *review = page<AdminClaimDetailPage>();
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // The callers check the pointer again before they use it.
        EXPECT_NE(review, nullptr);
        EXPECT_TRUE(waitUntil([review] { return review && review->cubit().state().loaded(); }));
        AppRootStandIn::settle();
        return review;
    }
    // Answers the open prompt with text and confirms.
    static void answerPrompt(const QString &text)
    {
        ASSERT_TRUE(waitUntil([] { return openSheet<TextPromptDialog>() != nullptr; }));
        TextPromptDialog *prompt = openSheet<TextPromptDialog>();
        prompt->field()->setText(text);
        // The confirm button has its action only while the text is acceptable, so the change has
        // to settle before the click.
        AppRootStandIn::settle();
        QTest::mouseClick(prompt->confirmButton(), Qt::LeftButton);
    }
    QByteArray lastBody(const QByteArray &method, const QByteArray &path) const
    {
        const QList<RecordedRequest> sent = requestsTo(method, path);
        // With no request sent this gives an empty body, so the comparison fails instead of
        // reading the last entry of an empty list.
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }
};

TEST_F(AdminClaimsTest, All25ClaimsAreReachableAndAVisitReloadsTheList)
{
    m_server.onRequest("GET", kClaimsPath, [](const RecordedRequest &request) {
        // Page 1 gives claims 0 to 19 and page 2 gives 20 to 24, so 25 in all. hasMore is false on
        // the second page, which ends the paging.
        const bool second = request.rawQuery.startsWith("page=2");
        ordered_json items = ordered_json::array();
        for (int i = second ? 20 : 0; i < (second ? 25 : 20); ++i)
            items.push_back({{"id", "c" + std::to_string(i)},
                             {"claimNumber", "CLM-" + std::to_string(i)},
                             {"merchantDecision", i == 3 ? "not_ours" : "ours"}});
        return ScriptedResponse::json(200, jsonBytes({{"items", items},
                                                      {"page", second ? 2 : 1},
                                                      {"hasMore", !second}}));
    });
    // The first row has the id c0, so the visit below reads this path and not kClaimPath.
    m_server.on("GET", "/v2/admin/claims/c0", tracker(claim("submitted")));
    m_root->open(kAdminClaimsRoute.path());
    auto *list = page<AdminClaimsPage>();
    ASSERT_NE(list, nullptr);
    // The list asks for more while it does not fill the window or nears its end.
    ASSERT_TRUE(waitUntil([list] {
        // Repeated with each check, because new rows push the end further down.
        list->list()->scrollToBottom();
        return list->rows().rowCount() == 25;
    }));
    // Two requests and no third: the list stops asking once hasMore is false.
    EXPECT_EQ(requestsTo("GET", kClaimsPath).size(), 2);
    EXPECT_EQ(requestsTo("GET", kClaimsPath).last().rawQuery, "page=2&limit=20");

    // A visit where nothing changed reloads from the memory cache.
    int loads = 0;
    // Listens only after both pages are in, so loads counts the reload after the visit and not the
    // paging before it.
    const Subscription counting = list->cubit().listen([&loads](const auto &state) {
        if (state.status == PagedListStatus::loading)
            ++loads;
    });
    list->list()->rowActivated(0);
    ASSERT_TRUE(waitUntil([this] { return page<AdminClaimDetailPage>() != nullptr; }));
    m_root->navigator->pop();
    // Exactly one load has to start, and it has to finish, before the wait ends.
    ASSERT_TRUE(waitUntil([&] {
        return loads == 1 && list->cubit().state().status == PagedListStatus::loaded;
    }));
}

TEST_F(AdminClaimsTest, DecisionsPostTheirBodiesAndReportTheUpdate)
{
    // In insurer_review the moves are to decide, which gives the Approve and Reject buttons.
    m_server.on("GET", kClaimPath, tracker(claim("insurer_review")));
    m_server.on("POST", kStagePath, ScriptedResponse::json(200, jsonBytes(claim("decided"))));
    AdminClaimDetailPage *review = openClaim();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->appBar()->title(), u"CLM/7 ब");
    ASSERT_NE(review->button(u"Approve"_qs), nullptr);
    ASSERT_NE(review->button(u"Reject"_qs), nullptr);

    QTest::mouseClick(review->button(u"Reject"_qs), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<TextPromptDialog>() != nullptr; }));
    TextPromptDialog *prompt = openSheet<TextPromptDialog>();
    // Spaces alone do not count as a reason.
    prompt->field()->setText(QStringLiteral("   "));
    AppRootStandIn::settle();
    EXPECT_FALSE(prompt->confirmButton()->hasAction()) << "a rejection needs a reason";
    QTest::mouseClick(prompt->cancelButton(), Qt::LeftButton);
    AppRootStandIn::settle();

    QTest::mouseClick(review->button(u"Approve"_qs), Qt::LeftButton);
    // An approval needs no reason: the empty text can be confirmed and is sent as an empty
    // decisionReason.
    answerPrompt(QString());
    ASSERT_TRUE(waitUntil([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(lastBody("POST", kStagePath),
              R"({"stage":"decided","decision":"approved","decisionReason":""})");
    EXPECT_EQ(snackText(), u"Claim updated.");
    // The one POST is the approval, so the cancelled rejection sent nothing.
    EXPECT_EQ(requestsTo("POST", kStagePath).size(), 1);
}

TEST_F(AdminClaimsTest, APayoutOf1500IsRecordedAndOneOf0IsRefusedWithAReason)
{
    // Decided and approved is the state that offers the payout.
    m_server.on("GET", kClaimPath,
                tracker(claim("decided", {{"decision", "approved"}})));
    m_server.on("POST", kStagePath, ScriptedResponse::json(200, jsonBytes(claim("paid"))));
    AdminClaimDetailPage *review = openClaim();
    ASSERT_NE(review, nullptr);
    QTest::mouseClick(review->button(u"Record payout"_qs), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([] { return openSheet<TextPromptDialog>() != nullptr; }));
    // The prompt starts with the amountClaimed that claim() puts in.
    EXPECT_EQ(openSheet<TextPromptDialog>()->field()->text(), u"2500") << "prefilled";
    // The prompt lets a 0 through; the amount is checked after it closes, and the refusal comes as
    // a snack with nothing posted.
    answerPrompt(QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([this] { return !snackText().isEmpty(); }));
    EXPECT_EQ(snackText(), u"Enter a valid amount");
    EXPECT_TRUE(requestsTo("POST", kStagePath).isEmpty());

    QTest::mouseClick(review->button(u"Record payout"_qs), Qt::LeftButton);
    answerPrompt(QStringLiteral("1500"));
    // Waits for the request and not for a snack, since the text of the refusal may still be
    // showing.
    ASSERT_TRUE(waitUntil([this] { return !requestsTo("POST", kStagePath).isEmpty(); }));
    // The amount is sent as a JSON number, not as the text that was typed.
    EXPECT_EQ(lastBody("POST", kStagePath), R"({"stage":"paid","paidAmount":1500})");
}

TEST_F(AdminClaimsTest, RejectingADocumentSendsItsNoteAndAFailedReloadBlocksTheOldButtons)
{
    const ordered_json documents = {{{"id", "e1"}, {"docType", "police_report"}}};
    // Three reads in order: the page's load, the reload after the rejection, which fails, and the
    // reload the test asks for at the end.
    m_server.onSequence("GET", kClaimPath,
                        {tracker(claim("merchant_verified"), documents),
                         ScriptedResponse::json(500, "{}"),
                         tracker(claim("merchant_verified"),
                                 {{{"id", "e1"}, {"docType", "police_report"},
                                   {"state", "rejected"}, {"rejectNote", "Blurry"}}})});
    m_server.on("PATCH", kEvidencePath, ScriptedResponse::json(200, "{}"));
    AdminClaimDetailPage *review = openClaim();
    ASSERT_NE(review, nullptr);
    ASSERT_NE(review->button(u"Send to insurer"_qs), nullptr);
    // A merchant_verified claim offers no decision, so this Reject belongs to the document.
    QTest::mouseClick(review->button(u"Reject"_qs), Qt::LeftButton);
    answerPrompt(QStringLiteral("  Blurry "));
    ASSERT_TRUE(waitUntil([this] { return !snackText().isEmpty(); }));
    // The note is sent without the spaces around it.
    EXPECT_EQ(lastBody("PATCH", kEvidencePath), R"({"state":"rejected","rejectNote":"Blurry"})");
    // The write went through, so it is reported as done even though the reload after it failed.
    EXPECT_EQ(snackText(), u"Claim updated.");
    AppRootStandIn::settle();
    EXPECT_TRUE(review->cubit().state().stale);
    EXPECT_EQ(review->button(u"Send to insurer"_qs), nullptr) << "no stale moves";
    for (CusButton *button : review->buttons())
        EXPECT_FALSE(button->hasAction()) << "every write waits for a good read";
    // Calls the holder directly, past the buttons, to show that it refuses a write by itself while
    // the claim is stale.
    runTask(review->cubit().setStage({.stage = QStringLiteral("insurer_review")}));
    EXPECT_TRUE(requestsTo("POST", kStagePath).isEmpty());

    // Takes the third answer, which clears the stale mark and brings the move back.
    runTask(review->cubit().reload());
    AppRootStandIn::settle();
    EXPECT_FALSE(review->cubit().state().stale);
    EXPECT_NE(review->button(u"Send to insurer"_qs), nullptr);
}

TEST_F(AdminClaimsTest, APdfIsSavedByteForByteAndAPictureIsShown)
{
    // The bytes after the header include zeros, so the length comes from the literal.
    static constexpr char kPdfBytes[] = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n\x00\x01\x02";
    // One less than the array's size, to leave out the zero that C++ adds after a literal.
    const QByteArray pdf(kPdfBytes, sizeof kPdfBytes - 1);
    m_server.on("GET", kClaimPath,
                tracker(claim("merchant_verified"), {{{"id", "e1"}, {"docType", "police_report"}}}));
    m_server.on("GET", kBytesPath, ScriptedResponse::json(200, pdf));
    // Stands in for the platform's sharing, so the save ends in a path the test can read and not
    // in a system dialog.
    FakePlatformChannel sharing(QString::fromLatin1(channels::kSharing));
    QString shared;
    sharing.on(QStringLiteral("shareFiles"), [&shared](const ordered_json &arguments) {
        shared = QString::fromStdString(arguments.at("paths").at(0).get<std::string>());
        return ordered_json{{"status", "success"}};
    });
    AdminClaimDetailPage *review = openClaim();
    ASSERT_NE(review, nullptr);
    // Started without waiting for its end, because the test has to act on the preview while it is
    // open.
    launch(review->viewDocument(review->cubit().state().model.evidence.front()));
    ASSERT_TRUE(waitUntil([] {
        return openSheet<EvidencePreview>() && !openSheet<EvidencePreview>()->isLoading();
    }));
    EvidencePreview *preview = openSheet<EvidencePreview>();
    EXPECT_TRUE(preview->showsCantPreview());
    // The read has to say what the document is wanted for.
    EXPECT_EQ(requestsTo("GET", kBytesPath).last().rawQuery, "purpose=claim_review");
    ASSERT_NE(preview->saveButton(), nullptr);
    QTest::mouseClick(preview->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&shared] { return !shared.isEmpty(); }));
    // Only the end of the path is compared, as the folder is not fixed here. CLM/7 ब has become
    // CLM7.
    EXPECT_TRUE(shared.endsWith(u"police_report_CLM7.pdf")) << shared.toStdString();
    QFile saved(shared);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compares all the bytes, so a copy that stopped at the first zero would fail.
    EXPECT_EQ(saved.readAll(), pdf);
    saved.close();
    QFile::remove(shared);

    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer has to be open for writing before save() can put the PNG into it.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    EXPECT_TRUE(EvidencePreview::decodeImage(png).has_value());
    EXPECT_FALSE(EvidencePreview::decodeImage(pdf).has_value());
    // One pixel wider than the cap but only one high, at one bit a pixel, so the limit is reached
    // on a side while the image stays small. It is filled because a new QImage holds undefined
    // pixels.
    QImage huge(EvidencePreview::kMaxImageSide + 1, 1, QImage::Format_Mono);
    huge.fill(0);
    QByteArray hugePng;
    QBuffer hugeBuffer(&hugePng);
    hugeBuffer.open(QIODevice::WriteOnly);
    huge.save(&hugeBuffer, "PNG");
    EXPECT_FALSE(EvidencePreview::decodeImage(hugePng).has_value()) << "over the size cap";
}

}  // namespace
}  // namespace vorna::test
