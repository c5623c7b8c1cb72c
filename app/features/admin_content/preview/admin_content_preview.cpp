// The publishing pages with fixture data, answered by an in-process stand-in of the
// platform's server: the content hub, a type's entries, the editor, the advertisements,
// the e-mail campaigns, the reward videos and the legal acceptances; the sheets of a new
// advertisement, of one advertisement and of a reward video.
#include "features/admin_content/admin_content_routes.h"
#include "features/admin_content/api/admin_content_routes.h"
#include "features/admin_content/presentation/cubit/admin_engagement_cubits.h"
#include "features/admin_content/presentation/views/widget/admin_ad_sheets.h"
#include "features/admin_content/presentation/views/widget/admin_reward_video_sheet.h"

#include "core/bloc/owner.h"
#include "core/widget/sheets/vorna_sheet.h"

#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

#include <QWidget>

#include <map>

namespace vorna::render {

namespace {

// Covers a type with drafts, one with a draft count of zero and one, ad, that has no drafts key at
// all.
constexpr char kPreviewCounts[] = R"({"counts": {"safety": {"entries": 12, "drafts": 2},
    "faq": {"entries": 40, "drafts": 0}, "legal_tos": {"entries": 1, "drafts": 1},
    "ad": {"entries": 3}}})";

// f1 has a live version and a draft, f2 is live only and inactive, and f3 is a draft only. The
// editor page opens f1 by its id, so that entry has to stay.
constexpr char kPreviewFaq[] = R"({"items": [
    {"_id": "f1", "sortOrder": 1, "liveVersion": {"bodyEn": "Turn the regulator off before you change the cylinder."},
     "draftVersion": {"bodyEn": "Turn the regulator knob fully off before you change the cylinder, then check the seal.",
                      "bodyNe": "सिलिन्डर फेर्नुअघि रेगुलेटर बन्द गर्नुहोस्।",
                      "payload": {"question": "How do I change a cylinder?", "category": "Safety"}}},
    {"_id": "f2", "sortOrder": 2, "active": false,
     "liveVersion": {"bodyEn": "Orders placed before 4 pm arrive the same day in the valley."}},
    {"_id": "f3", "sortOrder": 3, "draftVersion": {"bodyEn": "Pay by cash, eSewa or Khalti."}}]})";

// The detail sheet shows the first item, which has an advertiser and figures. The second leaves
// both out and tries a long title.
constexpr char kPreviewAds[] = R"({"items": [
    {"_id": "a1", "title": "Dashain refill offer", "placement": "home_banner", "weight": 1200,
     "isActive": true, "advertiserName": "Prima Gas", "stats": {"impressions": 15230, "clicks": 412}},
    {"_id": "a2", "title": "Safety week with a long title that runs past the card", "placement": "splash",
     "weight": 3, "isActive": false}]})";

// The campaigns go from complete, through one without counts, to one without a status. One
// audience has a reach of 0, and the provider is reported as not ready.
constexpr char kPreviewCampaigns[] = R"({"items": [
    {"_id": "c1", "subject": "Winter refill offer", "audience": "customers", "status": "sent",
     "sent": 1200, "recipients": 1500, "createdAt": "2026-01-14T09:30:00Z"},
    {"_id": "c2", "subject": "New dealer tools", "audience": "merchants", "status": "failed"},
    {"_id": "c3", "subject": "Happy new year", "audience": "everyone"}],
    "reach": {"everyone": 2140, "customers": 1500, "merchants": 0}, "providerReady": false})";

// The reward video sheet shows the second item, so the order matters. The first has no
// targetRoles.
constexpr char kPreviewVideos[] = R"({"items": [
    {"_id": "v1", "title": "Changing a cylinder safely", "youtubeUrl": "https://youtu.be/a",
     "durationSeconds": 45, "points": 20, "active": true},
    {"_id": "v2", "title": "Spotting a gas leak", "youtubeUrl": "https://youtu.be/b",
     "durationSeconds": 120, "points": 50, "targetRoles": ["customer", "delivery"], "active": false}]})";

// The user comes in three shapes: an object with name and phone, one with a phone only, and a bare
// id. The last entry also has no acceptance time.
constexpr char kPreviewAcceptances[] = R"({"items": [
    {"contentType": "legal_tos", "role": "customer", "userId": {"name": "Sita Sharma", "phone": "9841000001"},
     "acceptedAt": "2026-01-14T04:15:00Z"},
    {"contentType": "legal_credit", "role": "manager", "userId": {"phone": "9851000002"},
     "acceptedAt": "2026-01-13T10:00:00Z"},
    {"contentType": "legal_privacy", "role": "support", "userId": "u3"}]})";

// One publishing page above a blank page, once its first answers are in.
class AdminContentPreview final : public QWidget
{
public:
    AdminContentPreview(const QString &location, std::any extra, const RenderOptions &options,
                        QWidget *parent)
        : QWidget(parent)
    {
        // The routes are registered before open() is asked for a location among them.
        addAdminContentRoutes(m_pages.routes());
        // Counted before the page opens, so that work already running can be told apart from what
        // the page launches.
        const std::size_t launchedBefore = launchedRunning();
        m_pages.open(this, location, std::move(extra), options);
        settleLaunchedWork(launchedBefore, 600);
    }

private:
    // A member, so the navigator lives as long as the widget that shows its page.
    PreviewNavigator m_pages;
};

// The holders a sheet of the advertisements works on.
struct AdSheetHolders
{
    // The sheets take both holders by reference, so these must outlive them. online starts as
    // true, which shows the sheets in their connected state.
    AdminAdsCubit ads;
    AdminAdsOnline online;
};

// A blank page with the sheet open over it, as its page opens it.
QWidget *sheetOver(QWidget *host, const VornaSheetBuilder &builder, bool handle = true)
{
    // The sheet opens over this page, and the page is what the caller gets back, owned by host.
    auto *page = new QWidget(host);
    VornaSheet::open(page, builder, {.isScrollControlled = true, .showDragHandle = handle});
    return page;
}

// Two sheet names are compared; any other target falls through to the advertisement's detail
// sheet.
QWidget *buildAdminContentSheet(const QString &target, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    if (target == QLatin1String("admin_reward_video_sheet")) {
        const nlohmann::ordered_json videos = nlohmann::ordered_json::parse(kPreviewVideos);
        // This video has target roles and is inactive, so the sheet shows selected chips, a switch
        // that is off and the Delete button, none of which a new video would show.
        const AdminRewardVideoModel video = AdminRewardVideoModel::fromMap(videos["items"][1]);
        return sheetOver(
            host,
            [video](VornaSheet &sheet) {
                // Both writes finish at once with a default result and do not reach the server.
                // The lambdas capture nothing, so their coroutines do not depend on a closure
                // staying alive.
                AdminRewardVideoSheet::Save save = [](AdminRewardVideoDraft)
                    -> QCoro::Task<WriteResult<bool>> { co_return WriteResult<bool>{}; };
                AdminRewardVideoSheet::Remove remove = []() -> QCoro::Task<WriteResult<bool>> {
                    co_return WriteResult<bool>{};
                };
                return new AdminRewardVideoSheet(video, std::move(save), std::move(remove),
                                                 sheet);
            },
            false);
    }
    // Handed to the environment because the builders below capture holders by reference and the
    // sheets go on using it after this function returns.
    auto &holders = environment.keep(std::make_unique<AdSheetHolders>());
    if (target == QLatin1String("admin_new_ad_sheet"))
        return sheetOver(host, [&holders](VornaSheet &sheet) {
            return new AdminNewAdSheet(holders.ads, holders.online, sheet);
        });
    const nlohmann::ordered_json ads = nlohmann::ordered_json::parse(kPreviewAds);
    const AdminAdModel ad = AdminAdModel::fromMap(ads["items"][0]);
    // The advertisement is a local and is captured by copy, whereas holders is kept by the
    // environment and can be captured by reference.
    return sheetOver(host, [&holders, ad](VornaSheet &sheet) {
        return new AdminAdDetailSheet(ad, holders.ads, holders.online, sheet);
    });
}

}  // namespace

// Serves the pages and the sheets alike: it scripts the server, points the environment at it and
// only then builds the target, since a page starts asking for its data as it opens.
QWidget *buildAdminContentPreview(const QString &target, const RenderOptions &options,
                                  QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Kept by the environment, because the server has to go on answering after this function
    // returns.
    auto &server = environment.keep(std::make_unique<test::FakePlatformServer>());
    server.on("GET", "/v2/admin/content", test::ScriptedResponse::json(200, kPreviewCounts));
    server.on("GET", "/v2/admin/content/faq", test::ScriptedResponse::json(200, kPreviewFaq));
    server.on("GET", "/v2/admin/ads", test::ScriptedResponse::json(200, kPreviewAds));
    server.on("GET", "/v2/admin/email-campaigns",
              test::ScriptedResponse::json(200, kPreviewCampaigns));
    server.on("GET", "/v2/admin/reward-videos", test::ScriptedResponse::json(200, kPreviewVideos));
    server.on("GET", "/v2/admin/legal-acceptances",
              test::ScriptedResponse::json(200, kPreviewAcceptances));
    // Has to come before the page or sheet is built, so that their requests go to the scripted
    // server.
    environment.serveFrom(server.baseUrl().toString().toUtf8());
    // The suffix alone decides: admin_new_ad_sheet is built as a sheet, while admin_ads_page goes
    // on to the table below.
    if (target.endsWith(QLatin1String("_sheet")))
        return buildAdminContentSheet(target, host);
    // Maps each page target to its location and the extra value its route receives. The list is
    // given the type faq and the editor the entry f1 of faq, both of which the scripted answers
    // contain; the other pages get an empty extra.
    const std::map<QString, std::pair<QString, std::any>> pages{
        {QStringLiteral("admin_content_hub_page"), {kAdminContentHubRoute.path(), {}}},
        {QStringLiteral("admin_content_list_page"),
         {kAdminContentListRoute.path(), std::any(QStringLiteral("faq"))}},
        {QStringLiteral("admin_content_edit_page"),
         {kAdminContentEditRoute.path(),
          std::any(AdminContentEntryRef{QStringLiteral("faq"), QStringLiteral("f1")})}},
        {QStringLiteral("admin_ads_page"), {kAdminAdsRoute.path(), {}}},
        {QStringLiteral("admin_email_campaigns_page"), {kAdminEmailCampaignsRoute.path(), {}}},
        {QStringLiteral("admin_reward_videos_page"), {kAdminRewardVideosRoute.path(), {}}},
        {QStringLiteral("admin_legal_acceptances_page"),
         {kAdminLegalAcceptancesRoute.path(), {}}}};
    // at() throws for a name that is not in the table, so each page registered below needs an
    // entry here. The bindings refer into the local table, and extra is copied into the
    // constructor's parameter.
    const auto &[location, extra] = pages.at(target);
    return new AdminContentPreview(location, extra, options, host);
}

void registerAdminContentPreviews(RenderTargetRegistry &registry)
{
    // These names must match the keys of the page table in buildAdminContentPreview().
    registry.add({QStringLiteral("admin_content_hub_page"),
                  QStringLiteral("admin_content_list_page"),
                  QStringLiteral("admin_content_edit_page"), QStringLiteral("admin_ads_page"),
                  QStringLiteral("admin_email_campaigns_page"),
                  QStringLiteral("admin_reward_videos_page"),
                  QStringLiteral("admin_legal_acceptances_page")},
                 buildAdminContentPreview);
    // Each name has to end in _sheet, or buildAdminContentPreview() would look it up among the
    // pages. The same list is used twice, to register the targets and to have them shown in a
    // sheet.
    const QStringList sheets{QStringLiteral("admin_new_ad_sheet"),
                             QStringLiteral("admin_ad_detail_sheet"),
                             QStringLiteral("admin_reward_video_sheet")};
    registry.add(sheets, buildAdminContentPreview);
    registry.showInSheet(sheets);
}

}  // namespace vorna::render
