// The publishing documents and holders over the fake platform: what is read, what is sent,
// and the writes that must not surprise (another admin's save, a lost answer, a bad link).
#include "features/admin_content/data/model/admin_content_entry.h"
#include "features/admin_content/data/model/admin_content_types.h"
#include "features/admin_content/data/model/admin_email_campaign.h"
#include "features/admin_content/data/model/admin_legal_acceptance.h"
#include "features/admin_content/data/model/admin_reward_video.h"
#include "features/admin_content/presentation/cubit/admin_content_cubits.h"
#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"
#include "features/admin_content/presentation/views/widget/admin_banner_picture.h"

#include "core/network/json_read.h"

#include "admin_content_root.h"

#include <QImage>
#include <QTemporaryDir>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;
using Status = AdminContentEntriesState::Status;

// Reads three entries that each bend the format differently, then the counts, the merging of
// payloads and the field lists per content type.
TEST(AdminContentModelTest, ReadsEntriesLenientlyAndKeepsThePayloadWhole)
{
    const std::vector<AdminContentEntryModel> entries =
        adminContentEntriesOf(ordered_json::parse(R"({"items": [
        {"_id": null, "id": 42, "sortOrder": 2.7, "active": null, "liveVersion": "x"},
        {"_id": "e2", "active": false, "draftVersion": {"bodyEn": "D", "bodyNe": "",
            "payload": {"unitCost": 0.5, "legacy": 7}}},
        {"_id": "e3", "active": "no", "liveVersion": {"bodyEn": "L", "payload": null}}]})"));
    ASSERT_EQ(entries.size(), 3u);
    // The null "_id" gives way to the numeric "id", 2.7 is cut to 2, a null active leaves the
    // entry on, and a live version that is not an object counts as none.
    EXPECT_EQ(entries[0].id, u"42");
    EXPECT_EQ(entries[0].sortOrder, 2);
    EXPECT_TRUE(entries[0].active);
    EXPECT_FALSE(entries[0].liveVersion);
    EXPECT_FALSE(entries[1].active);
    // This entry has only a draft, so source() returns the draft. Its Nepali body was sent empty
    // and stays an empty text, which is not the same as one that was not sent.
    EXPECT_EQ(entries[1].source()->bodyNe, QString(""));
    EXPECT_EQ(entries[1].source()->payloadText(QStringLiteral("unitCost")), u"0.5");
    // Only a real false switches an entry off. The text "no" is not a boolean, so the default of
    // active holds.
    EXPECT_TRUE(entries[2].active);
    // The Nepali body was never sent, so it is absent and not empty, and a null payload reads as
    // an empty object.
    EXPECT_FALSE(entries[2].liveVersion->bodyNe);
    EXPECT_EQ(entries[2].liveVersion->payloadJson(), "{}");
    // Items that are no list read as no entries, but a list holding something other than an object
    // throws.
    EXPECT_TRUE(adminContentEntriesOf(ordered_json::parse(R"({"items": 3})")).empty());
    EXPECT_THROW(adminContentEntriesOf(ordered_json::parse(R"({"items": [1]})")), ModelFormatError);
    EXPECT_TRUE(adminContentCountsOf(ordered_json::object()).counts.empty());
    // The 3.9 is cut to 3, and the second number of the count, which was not sent, is 0.
    EXPECT_EQ(adminContentCountsOf(ordered_json::parse(R"({"counts": {"faq": {"entries": 3.9}}})"))
                  .of(QStringLiteral("faq")),
              (AdminContentTypeCount{3, 0}));
    // Only the form's keys are replaced; what no form shows stays as it was.
    EXPECT_EQ(adminContentMergedPayload(R"({"question":"Q","legacy":7})",
                                        {{QStringLiteral("question"), QStringLiteral("New")}}),
              R"({"question":"New","legacy":7})");
    // A notification has four payload fields, the last of them numeric. The legal terms have none:
    // they are only a body.
    EXPECT_EQ(adminContentPayloadFields(QStringLiteral("notif")).size(), 4u);
    EXPECT_TRUE(adminContentPayloadFields(QStringLiteral("notif"))[3].numeric);
    EXPECT_TRUE(adminContentPayloadFields(QStringLiteral("legal_tos")).empty());
    // The legal text is a singleton type, while the FAQ can hold many entries.
    EXPECT_TRUE(adminContentIsSingleton(QStringLiteral("legal_credit")));
    EXPECT_FALSE(adminContentIsSingleton(QStringLiteral("faq")));
}

// Reads the four engagement documents. Their flags are stricter than an entry's active: only a
// real true switches them on.
TEST(AdminEngagementModelTest, ReadsAdsVideosCampaignsAndAcceptances)
{
    const std::vector<AdminAdModel> ads = adminAdsOf(ordered_json::parse(
        R"({"items": [{"_id": "a", "isActive": "true"}, {"placement": "splash", "weight": 3.9,
            "isActive": true, "stats": {"impressions": 1200, "clicks": 5}}]})"));
    ASSERT_EQ(ads.size(), 2u);
    // An ad without a placement goes to the home banner, the text "true" does not activate it, and
    // absent stats count as 0.
    EXPECT_EQ(ads[0].placement, u"home_banner");
    EXPECT_FALSE(ads[0].isActive);
    EXPECT_EQ(ads[0].impressions, 0);
    EXPECT_EQ(ads[1].weight, 3);
    EXPECT_EQ(ads[1].impressions, 1200);
    EXPECT_TRUE(adminAdsOf(ordered_json::object()).empty());
    // A weight sent as text throws instead of falling back to a default.
    EXPECT_THROW(adminAdsOf(ordered_json::parse(R"({"items": [{"weight": "1"}]})")),
                 ModelFormatError);

    // One row per link: what is typed, the kind expected and the value kept. A row without a kind
    // is a link that must be refused.
    const struct
    {
        const char *link;
        std::optional<AdminAdTarget::Kind> kind;
        const char *value;
    } links[] = {{"   ", AdminAdTarget::Kind::none, ""},
                 {"  /LoyaltyPage ", AdminAdTarget::Kind::deeplink, "/LoyaltyPage"},
                 {"https://vorna.example/offer", AdminAdTarget::Kind::url,
                  "https://vorna.example/offer"},
                 {"javascript:x", std::nullopt, ""},
                 {"http://x", std::nullopt, ""},
                 {"//evil.example", std::nullopt, ""},
                 {"HTTPS://x", std::nullopt, ""}};
    for (const auto &row : links) {
        const std::optional<AdminAdTarget> target = AdminAdTarget::of(QString::fromUtf8(row.link));
        // Asserted before the values are compared, so the expected kind is known to be set
        // whenever a target came back.
        ASSERT_EQ(target.has_value(), row.kind.has_value()) << row.link;
        if (target) {
            EXPECT_EQ(target->kind, *row.kind) << row.link;
            EXPECT_EQ(target->value, QString::fromUtf8(row.value)) << row.link;
        }
    }

    const std::vector<AdminRewardVideoModel> videos = adminRewardVideosOf(ordered_json::parse(
        R"({"items": [{"_id": "v", "durationSeconds": 45.8, "targetRoles": ["customer", 3],
            "active": "yes"}]})"));
    ASSERT_EQ(videos.size(), 1u);
    // The duration 45.8 is cut to 45, a role sent as the number 3 becomes the text "3", and the
    // text "yes" does not make a video active.
    EXPECT_EQ(videos[0].durationSeconds, 45);
    EXPECT_EQ(videos[0].targetRoles, (QStringList{"customer", "3"}));
    EXPECT_FALSE(videos[0].active);
    EXPECT_TRUE(adminRewardVideosOf(ordered_json::object()).empty());

    const AdminEmailCampaignsModel campaigns = AdminEmailCampaignsModel::fromMap(
        ordered_json::parse(R"({"items": [{"subject": "S", "status": "queued"},
            {"status": "sent", "sent": 1200, "recipients": 1500, "createdAt": "nope"}],
            "reach": {"customers": 12, "merchants": null}, "providerReady": "true"})"));
    // A campaign without an audience went to everyone. A queued one still counts as sending, a
    // sent one does not, and an unreadable creation date is left empty.
    EXPECT_EQ(campaigns.items[0].audience, u"everyone");
    EXPECT_TRUE(campaigns.items[0].sending());
    EXPECT_FALSE(campaigns.items[1].sending());
    EXPECT_FALSE(campaigns.items[1].createdAt);
    EXPECT_EQ(campaigns.reachOf(QStringLiteral("customers")), 12);
    // An audience the server gave no reach for has 0, not an error.
    EXPECT_EQ(campaigns.reachOf(QStringLiteral("everyone")), 0);
    EXPECT_FALSE(campaigns.providerReady);
    // A null reach was accepted above, but one sent as text throws.
    EXPECT_THROW(AdminEmailCampaignsModel::fromMap(ordered_json::parse(R"({"reach": {"a": "1"}})")),
                 ModelFormatError);

    const std::vector<AdminLegalAcceptanceModel> acceptances =
        adminLegalAcceptancesOf(ordered_json::parse(R"({"items": [
        {"contentType": "legal_tos", "role": "owner", "userId": {"name": "Sita", "phone": 98},
         "acceptedAt": "2026-03-01T04:15:00Z"},
        {"userId": "u1", "acceptedAt": "never"}]})"));
    ASSERT_EQ(acceptances.size(), 2u);
    // The user arrives as an object here, and the numeric phone is turned into text.
    EXPECT_EQ(acceptances[0].name, u"Sita");
    EXPECT_EQ(acceptances[0].phone, u"98");
    ASSERT_TRUE(acceptances[0].acceptedAt);
    // Read in UTC so that the hour is 4 in any time zone.
    EXPECT_EQ(acceptances[0].acceptedAt->toUTC().time().hour(), 4);
    // Here the user is a bare id with no name to show. The row is still kept, and its unreadable
    // date is left empty.
    EXPECT_TRUE(acceptances[1].name.isEmpty());
    EXPECT_FALSE(acceptances[1].acceptedAt);
}

// Checks the two refusal functions without a server. They return a code for the first rule that is
// broken, or nothing when the draft may be sent.
TEST(AdminEngagementModelTest, ChecksRewardVideosAndEmailsBeforeSending)
{
    // The draft that passes. Each refused row below breaks exactly one rule, so its code can only
    // come from that rule.
    const AdminRewardVideoDraft good{.title = "T", .youtubeUrl = "https://youtu.be/x",
                                     .durationSeconds = 45, .points = 20};
    const struct
    {
        AdminRewardVideoDraft draft;
        std::optional<QString> refusal;
    } videos[] = {
        {good, std::nullopt},
        {{.title = "  ", .youtubeUrl = "https://y", .durationSeconds = 1, .points = 1},
         QStringLiteral("rewardVideoTitleRequired")},
        {{.title = "T", .youtubeUrl = "http://x", .durationSeconds = 1, .points = 1},
         QStringLiteral("rewardVideoUrlInvalid")},
        {{.title = "T", .youtubeUrl = "https://y", .youtubeUrlNe = "ftp://z",
          .durationSeconds = 1, .points = 1},
         QStringLiteral("rewardVideoUrlNeInvalid")},
        {{.title = "T", .youtubeUrl = "https://y", .durationSeconds = 0, .points = 1},
         QStringLiteral("rewardVideoDurationInvalid")},
        {{.title = "T", .youtubeUrl = "https://y", .durationSeconds = 3, .points = -1},
         QStringLiteral("rewardVideoPointsInvalid")}};
    // The Nepali link is optional: rows without one pass that check, but one that is given needs
    // https as well. A duration of 0 and points of -1 lie just outside the accepted range.
    for (const auto &row : videos)
        EXPECT_EQ(adminRewardVideoRefusal(row.draft), row.refusal) << row.draft.title.toStdString();
    // Compared as text, so the order of the keys is pinned along with the defaults. A new draft is
    // active and has no target roles.
    EXPECT_EQ(ordered_json::parse(AdminRewardVideoDraft{}.toJson()).dump(),
              R"({"title":"","titleNe":"","youtubeUrl":"","youtubeUrlNe":"","durationSeconds":0,)"
              R"("points":0,"targetRoles":[],"active":true})");

    // The first row has neither subject nor body and is refused for the subject, which fixes the
    // order of the checks. A button link of spaces counts as no link, and the scheme must be in
    // lower case.
    const struct
    {
        AdminEmailMessage message;
        std::optional<QString> refusal;
    } emails[] = {
        {{.subject = " ", .body = ""}, QStringLiteral("emailCampaignErrSubject")},
        {{.subject = "S", .body = "  "}, QStringLiteral("emailCampaignErrBody")},
        {{.subject = "S", .body = "B", .buttonUrl = "http://x"},
         QStringLiteral("emailCampaignErrLink")},
        {{.subject = "S", .body = "B", .buttonUrl = "HTTPS://x"},
         QStringLiteral("emailCampaignErrLink")},
        {{.subject = "S", .body = "B", .buttonUrl = "   "}, std::nullopt},
        {{.subject = "S", .body = "B", .buttonUrl = "https://x"}, std::nullopt}};
    for (const auto &row : emails)
        EXPECT_EQ(adminEmailRefusal(row.message), row.refusal);
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class AdminContentHoldersTest : public AdminContentTest {};

// Covers both ends of create(): a body refused before sending, and the exact JSON of one that is
// sent.
TEST_F(AdminContentHoldersTest, CreateSendsTheBodyInKeyOrderAndRefusesABlankEnglishBody)
{
    serve("GET", "/v2/admin/content/faq", R"({"items": []})");
    serve("POST", "/v2/admin/content/faq", R"({})");
    AdminContentEntriesCubit cubit(QStringLiteral("faq"));
    runTask(cubit.reload());
    // Two spaces count as blank. The refusal comes from the cubit itself, so no POST may reach the
    // server.
    const WriteResult<bool> blank = runTask(cubit.create({.bodyEn = QStringLiteral("  ")}));
    EXPECT_EQ(blank.code(), u"contentBodyEnRequired");
    EXPECT_TRUE(bodies("POST", "/v2/admin/content/faq").empty());

    const WriteResult<bool> made = runTask(cubit.create(
        {.bodyEn = QStringLiteral("How?"),
         .payload = {{QStringLiteral("question"), QStringLiteral("Q")},
                     {QStringLiteral("category"), QString()}},
         .sortOrder = -3}));
    EXPECT_TRUE(made.written());
    const auto sent = bodies("POST", "/v2/admin/content/faq");
    ASSERT_EQ(sent.size(), 1u);
    // Compared as text because the key order matters here. The Nepali body that was not set and
    // the null category both go out as empty strings, and the negative sort order is sent
    // unchanged.
    EXPECT_EQ(sent[0].dump(),
              R"({"bodyEn":"How?","bodyNe":"","sortOrder":-3,"payload":{"question":"Q","category":""}})");
    // A type key travels as one path segment.
    AdminContentEntriesCubit odd(QStringLiteral("a/b"));
    // The slash is escaped as %2F; left as it is, it would split the type into two segments and
    // ask for another path.
    runTask(odd.reload());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/content/a%2Fb"), 1);
}

// Edits one question in an entry whose payload also has a key that no form shows. The id contains
// a slash, so the escaping is checked for entries as well.
TEST_F(AdminContentHoldersTest, SaveKeepsUnknownPayloadKeysAndSendsAnEmptyNepaliBodyAsNull)
{
    serve("GET", "/v2/admin/content/faq", R"({"items": [{"_id": "e/1", "draftVersion":
        {"bodyEn": "A", "bodyNe": "क", "payload": {"question": "Q", "legacy": 7}}}]})");
    serve("PATCH", "/v2/admin/content/faq/e%2F1", R"({})");
    AdminContentEntriesCubit cubit(QStringLiteral("faq"));
    runTask(cubit.reload());
    // Asserted before use, since the lookup gives null for an id that is not in the list.
    const AdminContentEntryModel *entry = cubit.state().entry(QStringLiteral("e/1"));
    ASSERT_TRUE(entry);
    // Passes the version the edit started from, then the active flag, both bodies and only the
    // payload keys the form knows.
    const AdminContentSaveResult saved = runTask(cubit.saveDraft(
        entry->id, entry->source(), false, QStringLiteral("B"), QString(),
        {{QStringLiteral("question"), QStringLiteral("Q2")}}));
    EXPECT_EQ(saved.kind, AdminContentSaveResult::Kind::saved);
    const auto sent = bodies("PATCH", "/v2/admin/content/faq/e%2F1");
    ASSERT_EQ(sent.size(), 1u);
    // The question is replaced, while "legacy" keeps its value and its place. Clearing the Nepali
    // body sends null, where create() sends an empty string.
    EXPECT_EQ(sent[0].dump(),
              R"({"bodyEn":"B","bodyNe":null,"payload":{"question":"Q2","legacy":7},"active":false})");
}

// saveDraft() reads the entry again before it writes and compares what is stored with the version
// the editor opened. Any difference returns a conflict and leaves the choice to the caller.
TEST_F(AdminContentHoldersTest, AnotherAdminsSaveSinceOpeningBringsTheChoiceAndSendsNothing)
{
    const char *before = R"({"items": [{"_id": "e1", "draftVersion": {"bodyEn": "Old"}}]})";
    const char *after = R"({"items": [{"_id": "e1", "draftVersion": {"bodyEn": "Theirs"}}]})";
    serve("GET", "/v2/admin/content/faq", before);
    serve("PATCH", "/v2/admin/content/faq/e1", R"({})");
    AdminContentEntriesCubit cubit(QStringLiteral("faq"));
    runTask(cubit.reload());
    // The version the editor opened, with the body "Old". It is held as a copy, so later reads
    // cannot change it.
    const std::optional<AdminContentVersionModel> base =
        cubit.state().entry(QStringLiteral("e1"))->source();
    // From here the server holds the other admin's text, while the cubit still has the earlier
    // list.
    serve("GET", "/v2/admin/content/faq", after);
    const AdminContentSaveResult clash = runTask(
        cubit.saveDraft(QStringLiteral("e1"), base, true, QStringLiteral("Mine"), QString(), {}));
    // Asserted, because the stored entry in theirs is used on the next line and again for the
    // second save.
    ASSERT_EQ(clash.kind, AdminContentSaveResult::Kind::conflict);
    EXPECT_EQ(clash.theirs->source()->bodyEn, u"Theirs");
    // The conflict must be found before the write: not even one PATCH may have gone out.
    EXPECT_TRUE(bodies("PATCH", "/v2/admin/content/faq/e1").empty());
    // Keeping mine saves over theirs, on the version now stored.
    const AdminContentSaveResult mine = runTask(cubit.saveDraft(
        QStringLiteral("e1"), clash.theirs->source(), true, QStringLiteral("Mine"), QString(), {}));
    // This time the starting version is "Theirs", which matches what is stored, so the same text
    // now goes through with a single PATCH.
    EXPECT_EQ(mine.kind, AdminContentSaveResult::Kind::saved);
    EXPECT_EQ(bodies("PATCH", "/v2/admin/content/faq/e1").size(), 1u);
    // A blank English body is refused before anything is read or sent.
    m_server.clearRequests();
    const AdminContentSaveResult blank = runTask(
        cubit.saveDraft(QStringLiteral("e1"), base, true, QStringLiteral(" "), QString(), {}));
    EXPECT_EQ(blank.code, u"contentBodyEnRequired");
    // The requests were cleared just before, so an empty list proves that neither the read nor the
    // write took place.
    EXPECT_TRUE(m_server.requests().isEmpty());
}

// The connection drops after the POST, so the cubit cannot know whether the publish went through.
// It reads the entry back instead of publishing a second time.
TEST_F(AdminContentHoldersTest, APublishWhoseAnswerIsLostIsReadBackNotSentAgain)
{
    // The answer for the read-back: the entry has a live version and no draft left, which is how a
    // finished publish looks.
    serve("GET", "/v2/admin/content/legal_tos", R"({"items": [{"_id": "t", "liveVersion": {"bodyEn": "L"}}]})");
    m_server.on("POST", "/v2/admin/content/legal_tos/t/publish", ScriptedResponse::dropped());
    AdminContentEntriesCubit cubit(QStringLiteral("legal_tos"));
    const WriteResult<bool> result = runTask(cubit.publish(QStringLiteral("t")));
    // foundDone sets this apart from a write the server confirmed: the answer was lost, but the
    // result was found.
    EXPECT_EQ(result.end, WriteEnd::foundDone);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/admin/content/legal_tos/t/publish"), 1);
}

// The link typed in the draft is turned into a target with a type and a value before it is sent; a
// link that gives no target stops the create.
TEST_F(AdminContentHoldersTest, AdsSendTheTargetAndRefuseALinkOfAnotherScheme)
{
    serve("GET", "/v2/admin/ads", R"({"items": []})");
    serve("POST", "/v2/admin/ads", R"({})");
    AdminAdsCubit cubit;
    AdminAdDraft draft{.title = "T", .imageUrl = "https://img/1.jpg", .weight = 0,
                       .link = "javascript:x"};
    // Refused by the cubit before any request, as the empty list of POST bodies confirms.
    EXPECT_EQ(runTask(cubit.create(draft)).code(), u"adLinkInvalid");
    EXPECT_TRUE(bodies("POST", "/v2/admin/ads").empty());
    // Only the link changes, so the link alone was the reason for the refusal.
    draft.link = QStringLiteral("/LoyaltyPage");
    EXPECT_TRUE(runTask(cubit.create(draft)).written());
    const auto sent = bodies("POST", "/v2/admin/ads");
    ASSERT_EQ(sent.size(), 1u);
    // The raw link is not sent, only the target made from it. The weight 0 is sent as it is, and
    // the placement falls back to the home banner.
    EXPECT_EQ(sent[0].dump(),
              R"({"target":{"type":"deeplink","value":"/LoyaltyPage"},"title":"T","titleNe":"",)"
              R"("imageUrl":"https://img/1.jpg","imageUrlNe":"","placement":"home_banner",)"
              R"("weight":0,"advertiserName":"","contactPhone":""})");
    // The test never loads the list itself, so this read comes from the successful create.
    // value(0) gives an empty query when there was none, so the check fails instead of reading out
    // of range.
    EXPECT_EQ(queries("GET", "/v2/admin/ads").value(0), "limit=50");
}

// Takes a picture from a file through to the multipart body: it is scaled down, turned into a
// JPEG, renamed to match and sent as one part.
TEST_F(AdminContentHoldersTest, APickedPictureArrivesAsOneJpegPartNamedFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("wide.png"));
    // At 3000 pixels it is wider than the banner limit, so the scaling has to take place.
    QImage wide(3000, 100, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(path, "PNG"));
    serve("POST", "/v2/admin/ads/image", R"({"url": "https://img/wide.jpg"})");
    std::optional<AdminBannerPicture> banner = AdminBannerPicture::read(path);
    ASSERT_TRUE(banner);
    EXPECT_EQ(runTask(AdminAdsRepository().uploadImage(banner->fileName, banner->jpeg)),
              u"https://img/wide.jpg");
    ASSERT_EQ(m_server.requests().size(), 1);
    const RecordedRequest &upload = m_server.requests().first();
    const QByteArray body = upload.body;
    EXPECT_EQ(body.count("Content-Disposition"), 1);
    // The part is named "file", and the file name changes from wide.png to wide.jpg along with the
    // format.
    EXPECT_TRUE(body.contains("name=\"file\"; filename=\"wide.jpg\""));
    EXPECT_TRUE(body.contains("Content-Type: image/jpeg"));
    // A JPEG begins with the bytes FF D8 FF, so this finds where the picture starts. It must lie
    // past 0, because the boundary and the part's headers come first.
    const qsizetype start = body.indexOf("\xFF\xD8\xFF");
    ASSERT_GT(start, 0);
    const QImage sent = QImage::fromData(body.mid(start), "JPEG");
    // The width is read from the picture that was really sent, not from the one in memory.
    EXPECT_EQ(sent.width(), AdminBannerPicture::kMaxBannerWidth);
    // Not a picture: nothing to send.
    const QString text = folder.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();
    // The name ends in .png but the content is text: what counts is whether the file can be
    // decoded, not its suffix.
    EXPECT_FALSE(AdminBannerPicture::read(text));
}

// Sending an email twice cannot be undone, so after an unclear answer the cubit looks for the
// campaign in the history and does not post again.
TEST_F(AdminContentHoldersTest, ARealSendWhoseConnectionDropsIsFoundInTheHistoryNotSentAgain)
{
    serve("GET", "/v2/admin/email-campaigns",
          R"({"items": [{"_id": "c0", "subject": "Offer", "audience": "customers", "status": "sent"}],
              "reach": {"customers": 5}, "providerReady": true})");
    AdminEmailCampaignsCubit cubit;
    // Loads the history as it was before the send, with only the older campaign in it.
    runTask(cubit.reload());
    m_server.on("POST", "/v2/admin/email-campaigns", ScriptedResponse::dropped());
    // The old campaign has the same subject and audience as the new one, so those two alone prove
    // nothing. What shows that the send arrived is the new id c1.
    serve("GET", "/v2/admin/email-campaigns",
          R"({"items": [{"_id": "c1", "subject": "Offer", "audience": "customers", "status": "sending"},
              {"_id": "c0", "subject": "Offer", "audience": "customers", "status": "sent"}],
              "reach": {"customers": 5}, "providerReady": true})");
    const AdminEmailMessage message{.subject = "Offer", .body = "B", .audience = "customers"};
    const WriteResult<bool> first = runTask(cubit.send(message));
    EXPECT_EQ(first.end, WriteEnd::foundDone);
    EXPECT_EQ(m_server.requestCount("POST", "/v2/admin/email-campaigns"), 1);
    ASSERT_TRUE(cubit.state().document);
    // The history read for the check also becomes the state, so the new campaign shows without
    // another reload.
    EXPECT_EQ(cubit.state().document->items.size(), 2u);

    // A 500 after the server took it: the history says so too.
    serve("POST", "/v2/admin/email-campaigns", R"({"code": "internalServerError"})", 500);
    serve("GET", "/v2/admin/email-campaigns",
          R"({"items": [{"_id": "c2", "subject": "Again", "audience": "customers"},
              {"_id": "c1", "subject": "Offer", "audience": "customers"}], "reach": {}})");
    const WriteResult<bool> second = runTask(cubit.send(
        {.subject = "Again", .body = "B", .audience = "customers"}));
    // The new id c2 with the subject "Again" is in the history, so this send too ends as found and
    // not as failed.
    EXPECT_EQ(second.end, WriteEnd::foundDone);
}

// Polling needs two things at once: it must be switched on, and a campaign must still be sending.
// Each is taken away in turn, and the number of reads must then stand still.
TEST_F(AdminContentHoldersTest, TheHistoryIsReadEvery10SecondsOnlyWhileSendingAndPolled)
{
    // This campaign has no status. The poll further down shows that it counts as still sending.
    serve("GET", "/v2/admin/email-campaigns", R"({"items": [{"_id": "c1"}]})");
    AdminEmailCampaignsCubit cubit;
    cubit.setPolling(true);
    runTask(cubit.reload());
    EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/email-campaigns"), 1);
    // Moves the test clock, so the ten seconds pass without real waiting.
    m_clock.advance(std::chrono::seconds(10));
    // The request still travels through the event loop, so it is waited for. The check after it
    // reports the count if it never comes.
    waitUntil([&] { return m_server.requestCount("GET", "/v2/admin/email-campaigns") == 2; });
    EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/email-campaigns"), 2);
    // Lets the second answer arrive before polling is switched off, so that it cannot run into the
    // next step.
    waitUntil([&] { return !cubit.state().loading; });
    cubit.setPolling(false);
    // Thirty seconds would be three more polls if polling were still on. The short real wait gives
    // a stray request time to reach the server.
    m_clock.advance(std::chrono::seconds(30));
    QTest::qWait(20);
    EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/email-campaigns"), 2);
    // Now the condition is turned round: polling is switched on again, but the only campaign is
    // already sent.
    serve("GET", "/v2/admin/email-campaigns", R"({"items": [{"_id": "c1", "status": "sent"}]})");
    runTask(cubit.reload());
    cubit.setPolling(true);
    m_clock.advance(std::chrono::seconds(30));
    QTest::qWait(20);
    // The third read is the reload by hand; the thirty seconds after it added none.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/admin/email-campaigns"), 3);
}

// Two loads overlap and their answers come back in the wrong order. The cubit must keep the one
// for the latest filters.
TEST_F(AdminContentHoldersTest, AnAnswerForEarlierLegalFiltersNeverShows)
{
    // The answer for the owners comes late, after the one for the managers.
    m_server.onRequest("GET", "/v2/admin/legal-acceptances", [](const RecordedRequest &r) {
        // The answer names the role that was asked for: mid(5) cuts off "role=", so "role=owner"
        // gives "owner" and the test can tell the two answers apart.
        ScriptedResponse answer = ScriptedResponse::json(
            200, "{\"items\": [{\"role\": \"" + r.rawQuery.mid(5) + "\"}]}");
        // Only the first request is held back, by 150 ms, so that its answer arrives after the
        // second one's.
        if (r.rawQuery == "role=owner")
            answer.delay = std::chrono::milliseconds(150);
        return answer;
    });
    AdminLegalAcceptancesCubit cubit;
    // Started without waiting for it, so it is still under way when the next line asks for the
    // managers.
    cubit.load(QString(), QStringLiteral("owner"));
    runTask(cubit.reload(QString(), QStringLiteral("manager")));
    ASSERT_EQ(cubit.state().items.size(), 1u);
    EXPECT_EQ(cubit.state().items[0].role, u"manager");
    // Longer than the 150 ms delay, so the late answer has had time to arrive. Without this wait
    // the last check on the role would prove nothing.
    QTest::qWait(250);
    EXPECT_EQ(cubit.state().items[0].role, u"manager");
    // Both requests really went out, in this order, so the late answer was dropped and not merely
    // never asked for. The empty first filter is left out of the query.
    EXPECT_EQ(queries("GET", "/v2/admin/legal-acceptances"),
              (QList<QByteArray>{"role=owner", "role=manager"}));
}

}  // namespace
}  // namespace vorna::test
