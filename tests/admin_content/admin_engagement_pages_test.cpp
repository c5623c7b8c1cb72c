// The legal acceptances and the reward videos through the real routes, holders and
// repository over the fake platform.
#include "features/admin_content/api/admin_content_routes.h"
#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"
#include "features/admin_content/presentation/views/admin_ads_page.h"
#include "features/admin_content/presentation/views/admin_email_campaigns_page.h"
#include "features/admin_content/presentation/views/widget/admin_ad_sheets.h"
#include "features/admin_content/presentation/views/admin_legal_acceptances_page.h"
#include "features/admin_content/presentation/views/admin_reward_videos_page.h"
#include "features/admin_content/presentation/views/widget/admin_filter_dropdown.h"
#include "features/admin_content/presentation/views/widget/admin_reward_video_sheet.h"

#include "core/widget/buttons/cus_adaptive_switch.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/keyed_empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/dailogue_yes_no_bottom_sheet.h"

#include "admin_content_root.h"
#include "open_sheet.h"

#include "core/openers/picture_picker.h"
#include "core/widget/kit/kit_pressable.h"

#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

class AdminEngagementPagesTest : public AdminContentTest
{
protected:
    void settle(const std::function<bool()> &until)
    {
        waitUntil(until);
        AppRootStandIn::settle();
    }
};

TEST_F(AdminEngagementPagesTest, LegalFiltersNameBothMerchantRolesAndSendOnlyWhatIsChosen)
{
    // Answers by query: the plain read gives two rows, and a filtered read gives an object without
    // items, which the page has to take as an empty list.
    m_server.onRequest("GET", "/v2/admin/legal-acceptances", [](const RecordedRequest &r) {
        if (r.rawQuery.isEmpty())
            return ScriptedResponse::json(200, R"({"items": [
                {"contentType": "legal_tos", "role": "support", "userId": "u1"},
                {"contentType": "banner", "role": "owner", "userId": {"name": "Sita", "phone": "98"},
                 "acceptedAt": "2026-03-01T04:15:00Z"}]})");
        return ScriptedResponse::json(200, R"({})");
    });
    auto *legal = open<AdminLegalAcceptancesPage>(kAdminLegalAcceptancesRoute.path());
    ASSERT_TRUE(legal);
    settle([legal] { return legal->rows().rowCount() == 2; });
    // userId is a bare id in this row and an object in the next. A bare id gives no name to show,
    // the role support is shown as it stands, and a missing time becomes a dash.
    const AdminLegalAcceptanceModel &plain = legal->rows().at(0);
    EXPECT_EQ(AdminLegalAcceptancesPage::whoText(plain), u"");
    EXPECT_EQ(AdminLegalAcceptancesPage::whatText(legal, plain), u"Terms of service · support");
    EXPECT_EQ(AdminLegalAcceptancesPage::whenText(plain), u"—");
    const AdminLegalAcceptanceModel &named = legal->rows().at(1);
    EXPECT_EQ(AdminLegalAcceptancesPage::whoText(named), u"Sita · 98");
    EXPECT_EQ(AdminLegalAcceptancesPage::whatText(legal, named), u"banner · Merchant (owner)");
    // 04:15 UTC plus five hours forty-five, the offset of Nepal, makes 10:00 on the same day.
    EXPECT_EQ(AdminLegalAcceptancesPage::whenText(named), u"Mar 1, 2026 10:00");

    QComboBox *roles = legal->roleFilter()->box();
    ASSERT_EQ(roles->count(), 6);
    EXPECT_EQ(roles->itemText(2), u"Merchant (owner)");
    EXPECT_EQ(roles->itemText(3), u"Merchant (manager)");
    // The two choices are made without a wait between them and still give a request each: the role
    // alone, then both filters.
    legal->roleFilter()->choose(3);
    legal->documentFilter()->choose(4);
    settle([legal] { return legal->emptyView()->isVisibleTo(legal); });
    // Choice 0 means no filter: the role leaves the query while the document stays.
    legal->roleFilter()->choose(0);
    settle([this] { return queries("GET", "/v2/admin/legal-acceptances").size() == 4; });
    // A filter that isn't chosen is left out, not sent blank. contentType stands before role
    // although the role was chosen first, so the order doesn't follow the choosing.
    EXPECT_EQ(queries("GET", "/v2/admin/legal-acceptances"),
              (QList<QByteArray>{"", "role=manager", "contentType=legal_credit&role=manager",
                                 "contentType=legal_credit"}));
}

TEST_F(AdminEngagementPagesTest, ANewVideoStartsAt20PointsForEveryoneAndAFailedUpdateKeepsTheSheet)
{
    serve("GET", "/v2/admin/reward-videos",
          R"({"items": [{"_id": "v1", "title": "Safety", "youtubeUrl": "https://youtu.be/a",
              "durationSeconds": 45, "points": 20, "targetRoles": ["customer", "support"],
              "active": true}]})");
    serve("POST", "/v2/admin/reward-videos", R"({})");
    serve("PATCH", "/v2/admin/reward-videos/v1", R"({"code": "forbidden"})", 403);
    auto *videos = open<AdminRewardVideosPage>(kAdminRewardVideosRoute.path());
    ASSERT_TRUE(videos);
    settle([videos] { return videos->cards()->count() == 1; });
    EXPECT_EQ(AdminRewardVideosPage::summary(videos, AdminRewardVideoModel{.durationSeconds = 45,
                                                                          .points = 20}),
              u"45s • +20 points • Everyone");

    // launch() starts the task and returns while the sheet is open, which leaves the test free to
    // fill it in.
    launch(videos->openSheet(std::nullopt));
    settle([] { return openSheet<AdminRewardVideoSheet>() != nullptr; });
    AdminRewardVideoSheet *sheet = openSheet<AdminRewardVideoSheet>();
    // Save with nothing typed says what is missing and sends nothing.
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    // The rounds below mend one field and leave the next one wrong: first the title, then the
    // address, then the duration.
    EXPECT_TRUE(sheet->titleField()->markedInvalid());
    EXPECT_EQ(sheet->errorLine()->text(), u"Give the video a title");
    sheet->titleField()->setText(QStringLiteral(" Gas at home "));
    sheet->urlField()->setText(QStringLiteral("http://x"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_TRUE(sheet->urlField()->markedInvalid());
    sheet->urlField()->setText(QStringLiteral("https://youtu.be/b"));
    // A duration has to be a whole number, so 12.5 is refused although it is a number.
    sheet->durationField()->setText(QStringLiteral("12.5"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_TRUE(sheet->durationField()->markedInvalid());
    EXPECT_TRUE(bodies("POST", "/v2/admin/reward-videos").empty());
    sheet->durationField()->setText(QStringLiteral("60"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    settle([] { return openSheet<AdminRewardVideoSheet>() == nullptr; });
    ASSERT_EQ(bodies("POST", "/v2/admin/reward-videos").size(), 1u);
    // Left alone, the points stay at 20 and the roles stay empty, which means everyone. The title
    // is trimmed, and the untouched Nepali fields go out as empty strings.
    EXPECT_EQ(bodies("POST", "/v2/admin/reward-videos")[0].dump(),
              R"({"title":"Gas at home","titleNe":"","youtubeUrl":"https://youtu.be/b",)"
              R"("youtubeUrlNe":"","durationSeconds":60,"points":20,"targetRoles":[],"active":true})");

    // Editing keeps a role the sheet has no chip for; a refused update keeps the sheet.
    settle([videos] { return videos->cards()->count() == 1; });
    launch(videos->openSheet(videos->cubit().state().items.front()));
    settle([] { return openSheet<AdminRewardVideoSheet>() != nullptr; });
    sheet = openSheet<AdminRewardVideoSheet>();
    EXPECT_TRUE(sheet->roleChips()[0]->value());
    // Chip 3 adds delivery. The video also has support, for which there is no chip; it must stay
    // in the list, and the new role goes after it.
    QTest::mouseClick(sheet->roleChips()[3], Qt::LeftButton);
    sheet->titleField()->setText(QStringLiteral("Safety first"));
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // The refusal comes back into the sheet, whose error line shows it. The pointer check that
    // follows makes sure this is still the sheet that was filled in, not a new one.
    settle([sheet] { return sheet->errorLine()->isVisibleTo(sheet); });
    ASSERT_EQ(openSheet<AdminRewardVideoSheet>(), sheet);
    EXPECT_EQ(sheet->titleField()->text(), u"Safety first");
    EXPECT_TRUE(sheet->errorLine()->isVisibleTo(sheet));
    EXPECT_EQ(bodies("PATCH", "/v2/admin/reward-videos/v1")[0]["targetRoles"],
              ordered_json::parse(R"(["customer", "support", "delivery"])"));
}

TEST_F(AdminEngagementPagesTest, AFailedSwitchShowsItsSnackAndTheLastLoadedValue)
{
    serve("GET", "/v2/admin/reward-videos",
          R"({"items": [{"_id": "v1", "title": "Safety", "active": true}]})");
    serve("PATCH", "/v2/admin/reward-videos/v1", R"({"code": "forbidden"})", 403);
    auto *videos = open<AdminRewardVideosPage>(kAdminRewardVideosRoute.path());
    settle([videos] { return videos->cards()->count() == 1; });
    auto *toggle = videos->findChild<CusAdaptiveSwitch *>();
    ASSERT_TRUE(toggle);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The order of the two waits matters: before the write starts the id isn't in writing yet, so
    // the second wait alone could pass at once.
    settle([this] { return !bodies("PATCH", "/v2/admin/reward-videos/v1").empty(); });
    settle([videos] { return !videos->cubit().state().writing.contains(QStringLiteral("v1")); });
    // The switch sends the one field it changes, not the whole video.
    EXPECT_EQ(bodies("PATCH", "/v2/admin/reward-videos/v1")[0].dump(), R"({"active":false})");
    // Looks the switches up again rather than asking toggle, so it doesn't depend on the clicked
    // widget still being there. What counts is a visible switch that is on, the value last loaded.
    waitUntil([videos] {
        const QList<CusAdaptiveSwitch *> all = videos->findChildren<CusAdaptiveSwitch *>();
        return std::any_of(all.begin(), all.end(),
                           [](CusAdaptiveSwitch *s) { return s->isVisible() && s->value(); });
    });
    const SnackPanel *snack = currentSnackBar(videos);
    ASSERT_TRUE(snack);
    EXPECT_EQ(snack->type(), SnackType::error);
}

TEST_F(AdminEngagementPagesTest, ARealSendWhoseConnectionDropsIsNotSentAgainOnceTheHistoryHasIt)
{
    serve("GET", "/v2/admin/email-campaigns",
          R"({"items": [], "reach": {"everyone": 1500, "customers": 0}, "providerReady": true})");
    // The request is recorded but gets no answer, so the page can't tell from it whether the
    // campaign went out.
    m_server.on("POST", "/v2/admin/email-campaigns", ScriptedResponse::dropped());
    auto *page = open<AdminEmailCampaignsPage>(kAdminEmailCampaignsRoute.path());
    ASSERT_TRUE(page);
    settle([page] { return page->cubit().state().document.has_value(); });
    EXPECT_FALSE(page->providerNotice()->isVisibleTo(page));
    EXPECT_EQ(page->audienceChips()[0]->label(), u"Everyone · 1,500");
    EXPECT_EQ(page->sendButton()->args().disabled, false);
    // An audience with nobody in it, customers at 0, blocks the send; going back to everyone at
    // 1,500 frees it.
    QTest::mouseClick(page->audienceChips()[1], Qt::LeftButton);
    EXPECT_TRUE(page->sendButton()->args().disabled);
    QTest::mouseClick(page->audienceChips()[0], Qt::LeftButton);

    page->subjectField()->setText(QStringLiteral("Winter offer"));
    page->bodyField()->setText(QStringLiteral("Refill for less."));
    page->buttonUrlField()->setText(QStringLiteral("http://x"));
    QTest::mouseClick(page->sendButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(page->errorLine()->text(), u"The button link must start with https://");
    // The button is optional, so an empty link passes where the one without https did not.
    page->buttonUrlField()->setText(QString());

    // The history read after the lost answer holds the campaign: it went out.
    serve("GET", "/v2/admin/email-campaigns",
          R"({"items": [{"_id": "c1", "subject": "Winter offer", "audience": "everyone",
              "status": "sending", "recipients": 1500}], "reach": {"everyone": 1500},
              "providerReady": true})");
    QTest::mouseClick(page->sendButton(), Qt::LeftButton);
    settle([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; });
    EXPECT_EQ(openSheet<DailogueYesNoBottomSheet>()->args().title, u"Email 1,500 people?");
    QTest::mouseClick(openSheet<DailogueYesNoBottomSheet>()->yesButton(), Qt::LeftButton);
    // The emptied form is the sign that the page counts the campaign as sent. It can know this
    // from the history alone, since the POST had no answer.
    settle([page] { return page->subjectField()->text().isEmpty(); });
    // A second POST would mail the same 1,500 people twice, so the lost answer must not lead to
    // another try.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/admin/email-campaigns"), 1);
    EXPECT_EQ(bodies("POST", "/v2/admin/email-campaigns")[0].dump(),
              R"({"subject":"Winter offer","body":"Refill for less.","audience":"everyone",)"
              R"("buttonLabel":"","buttonUrl":"","test":false})");
    settle([page] { return page->history()->count() == 1; });
    EXPECT_EQ(AdminEmailCampaignsPage::campaignLine(page, page->cubit().state().document->items[0]),
              u"Everyone · Sending…");
}

TEST_F(AdminEngagementPagesTest, WithoutAProviderOnlyTheTestGoesOut)
{
    // providerReady isn't in the answer and counts as false. The reach is 3, so the disabled send
    // button below comes from the provider and not from an empty audience.
    serve("GET", "/v2/admin/email-campaigns", R"({"reach": {"everyone": 3}})");
    serve("POST", "/v2/admin/email-campaigns", R"({})");
    auto *page = open<AdminEmailCampaignsPage>(kAdminEmailCampaignsRoute.path());
    settle([page] { return page->cubit().state().document.has_value(); });
    EXPECT_TRUE(page->providerNotice()->isVisibleTo(page));
    EXPECT_TRUE(page->sendButton()->args().disabled);
    page->subjectField()->setText(QStringLiteral("S"));
    page->bodyField()->setText(QStringLiteral("B"));
    QTest::mouseClick(page->testButton(), Qt::LeftButton);
    settle([this] { return !bodies("POST", "/v2/admin/email-campaigns").empty(); });
    EXPECT_EQ(bodies("POST", "/v2/admin/email-campaigns")[0]["test"], true);
    // Waits for the test send to finish before looking at the form. A real send empties the
    // subject, while a test leaves it as typed.
    settle([page] { return !page->cubit().state().sending; });
    EXPECT_EQ(page->subjectField()->text(), u"S");
}

TEST_F(AdminEngagementPagesTest, ANewAdUploadsItsBannerSendsAnInAppLinkAndAsksBeforeItIsDismissed)
{
    serve("GET", "/v2/admin/ads",
          R"({"items": [{"_id": "a1", "title": "Old", "isActive": false, "weight": 1200}]})");
    serve("POST", "/v2/admin/ads/image", R"({"url": "https://img/new.jpg"})");
    serve("POST", "/v2/admin/ads", R"({})");
    // Holds a real file for the chooser to hand over. The folder and the picture are removed when
    // this object goes out of scope at the end of the test.
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("banner.png"));
    QImage image(320, 140, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture, "PNG"));
    setPictureChooser([picture](QWidget *) -> QCoro::Task<QString> { co_return picture; });
    auto *ads = open<AdminAdsPage>(kAdminAdsRoute.path());
    ASSERT_TRUE(ads);
    settle([ads] { return ads->cards()->count() == 1; });

    launch(ads->openNewAd());
    settle([] { return openSheet<AdminNewAdSheet>() != nullptr; });
    AdminNewAdSheet *sheet = openSheet<AdminNewAdSheet>();
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->errorLine()->text(), u"Give the ad a title");
    sheet->titleField()->setText(QStringLiteral("Refill day"));
    // The sheet reports the missing title before the missing image, so filling in the title brings
    // out the second message.
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_EQ(sheet->errorLine()->text(), u"Upload the English image");
    sheet->englishSlot()->tap();
    // imageUrl() holds the address the server gave for the upload, not the path of the chosen
    // file, and the new ad is sent with it.
    settle([sheet] { return !sheet->imageUrl().isEmpty(); });
    EXPECT_EQ(sheet->imageUrl(), u"https://img/new.jpg");

    // Escape on a filled sheet asks; staying keeps it and what was typed.
    QTest::keyClick(VornaSheet::enclosing(sheet), Qt::Key_Escape);
    settle([] { return openSheet<DailogueYesNoBottomSheet>() != nullptr; });
    QTest::mouseClick(openSheet<DailogueYesNoBottomSheet>()->noButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    ASSERT_EQ(openSheet<AdminNewAdSheet>(), sheet);

    // A javascript: link is refused. The link below that starts with a slash is taken once its
    // spaces are trimmed, and goes out with the type deeplink.
    sheet->linkField()->setText(QStringLiteral("javascript:x"));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_TRUE(sheet->linkField()->markedInvalid());
    EXPECT_TRUE(bodies("POST", "/v2/admin/ads").empty());
    sheet->linkField()->setText(QStringLiteral(" /LoyaltyPage "));
    // An emptied weight goes out as 0 and doesn't stop the create.
    sheet->weightField()->setText(QString());
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    settle([] { return openSheet<AdminNewAdSheet>() == nullptr; });
    ASSERT_EQ(bodies("POST", "/v2/admin/ads").size(), 1u);
    EXPECT_EQ(bodies("POST", "/v2/admin/ads")[0].dump(),
              R"({"target":{"type":"deeplink","value":"/LoyaltyPage"},"title":"Refill day",)"
              R"("titleNe":"","imageUrl":"https://img/new.jpg","imageUrlNe":"",)"
              R"("placement":"home_banner","weight":0,"advertiserName":"","contactPhone":""})");
    // The chooser isn't part of the fixture, so it is taken out by hand; left in place it would
    // hand out the path of a file that is deleted with the folder.
    setPictureChooser(nullptr);
}

TEST_F(AdminEngagementPagesTest, TheAdDetailFollowsTheConnectionAndKeepsAFailedSwitchInside)
{
    // The id holds a slash. In the request path it has to be written as %2F, or it would split
    // into two segments and miss the ad.
    serve("GET", "/v2/admin/ads", R"({"items": [{"_id": "a/1", "title": "Old", "isActive": true}]})");
    serve("PATCH", "/v2/admin/ads/a%2F1", R"({"error": {"code": "adNotFound"}})", 404);
    auto *ads = open<AdminAdsPage>(kAdminAdsRoute.path());
    settle([ads] { return ads->cards()->count() == 1; });
    launch(ads->openDetails(ads->cubit().state().items.front()));
    settle([] { return openSheet<AdminAdDetailSheet>() != nullptr; });
    AdminAdDetailSheet *sheet = openSheet<AdminAdDetailSheet>();
    // Checked without settling: the button of the open sheet has to follow the connection at once,
    // both ways.
    ads->online().set(false);
    EXPECT_TRUE(sheet->toggleButton()->args().disabled);
    ads->online().set(true);
    EXPECT_FALSE(sheet->toggleButton()->args().disabled);
    QTest::mouseClick(sheet->toggleButton(), Qt::LeftButton);
    // The failed update is reported inside the sheet, which stays open with its button and
    // message.
    settle([sheet] { return sheet->errorLine()->isVisibleTo(sheet); });
    EXPECT_EQ(sheet->errorLine()->text(), u"This ad is no longer available.");
    // The ad was active, so the toggle sends the opposite value, and that field alone.
    EXPECT_EQ(bodies("PATCH", "/v2/admin/ads/a%2F1")[0].dump(), R"({"isActive":false})");
}

}  // namespace
}  // namespace vorna::test
