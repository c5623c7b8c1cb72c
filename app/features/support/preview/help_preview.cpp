// The support pages and the help page with fixture data, answered by an in-process stand-in
// of the platform's server.
#include "features/about/about_routes.h"
#include "features/about/presentation/about_page.h"
#include "features/faq/faq_routes.h"
#include "features/feedback/api/feedback_routes.h"
#include "features/feedback/feedback_routes.h"
#include "features/reward_video/data/models/reward_video_model.h"
#include "features/reward_video/presentation/reward_video_cubit.h"
#include "features/reward_video/presentation/reward_videos_page.h"
#include "features/reward_video/reward_video_routes.h"
#include "features/faq/presentation/faq_cubit.h"
#include "features/faq/presentation/faq_page.h"
#include "features/support/presentation/support_page.h"
#include "features/support/presentation/support_thread_cubit.h"
#include "features/support/presentation/support_thread_page.h"
#include "features/support/presentation/support_threads_cubit.h"
#include "features/support/support_routes.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/tile_routes.h"
#include "core/notifications/notification_opener.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/coverage_map/coverage_map_widget.h"
#include "core/widget/feedback/connectivity_wrapper.h"

#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_target_registry.h"
#include "settle.h"

#include <nlohmann/json.hpp>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// A page's connectivity check starts when it is first shown: a page built in the hidden host
// is waited for once shown, when the picture is taken.
bool shownAndAnswered(const ConnectivityWrapper *connectivity)
{
    // A hidden page counts as ready, so building it does not wait for an answer that cannot come
    // yet.
    return !connectivity->isVisible() || connectivity->hasAnswered();
}

// The JSON library writes its text as UTF-8, so the Nepali strings reach the response body
// unchanged.
QByteArray dump(const ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

// Scripts the answers for all the help targets in its constructor and then points the environment
// at its server. It owns that server, so it has to outlive the pages that send requests;
// buildHelpPreview() hands it to the environment for that reason.
class HelpPreviewPlatform final
{
public:
    explicit HelpPreviewPlatform(PreviewEnvironment &environment)
    {
        // A braced list becomes a JSON object when each of its elements is a pair that starts with
        // a string, and an array otherwise; mind this when adding or removing braces. The two
        // threads differ on purpose of coverage: t1 is unread and has no dealerName, t2 has a long
        // dealerName and no unread key.
        const ordered_json threads = {
            {"items",
             {{{"threadId", "t1"},
               {"kind", "customer_admin"},
               {"unread", true},
               {"lastMessagePreview", "Your refund is on its way to your wallet."}},
              {{"threadId", "t2"},
               {"kind", "customer_dealer"},
               {"dealerName", "Kalimati Gas Suppliers and Home Delivery"},
               {"lastMessagePreview", "We deliver before noon on Saturdays too."}}}}};
        m_server.on("GET", "/v2/me/support/threads", test::ScriptedResponse::json(200, dump(threads)));
        // Short and long texts from both sides, so one picture shows bubbles on the left and
        // right, shrunk to their text as well as wrapped.
        const ordered_json messages = {
            {"messages",
             {{{"id", "m1"}, {"senderRole", "customer"}, {"text", "Where is my order? It was due at ten."}},
              {{"id", "m2"},
               {"senderRole", "admin"},
               {"text", "Sorry for the wait. The rider left the shop at 10:20 and is ten minutes away."}},
              {{"id", "m3"}, {"senderRole", "customer"}, {"text", "Thank you!"}}}}};
        // The t1 in the path is the id that HelpPagePreview opens for support_thread_page; change
        // both together.
        m_server.on("GET", "/v2/me/support/threads/t1/messages",
                    test::ScriptedResponse::json(200, dump(messages)));
        // The dealer's side of a chat, where the messages with the role dealer are the page
        // owner's. The last text is in Devanagari, so the bubble is also measured with a script
        // other than Latin.
        const ordered_json dealerMessages = {
            {"messages",
             {{{"id", "d1"}, {"senderRole", "customer"},
               {"text", "Can you bring a second cylinder tomorrow morning?"}},
              {{"id", "d2"},
               {"senderRole", "dealer"},
               {"text", "Yes, the rider comes by 9. Keep the empty one at the gate, please."}},
              {{"id", "d3"}, {"senderRole", "customer"}, {"text", "धन्यवाद!"}}}}};
        // The ids d1 and t3 have to match the SupportThreadChoice opened for
        // dealer_support_thread_page, or the request finds no scripted answer.
        m_server.on("GET", "/v2/dealers/d1/support/threads/t3/messages",
                    test::ScriptedResponse::json(200, dump(dealerMessages)));
        // A successful answer without messages, for support_thread_page_empty: the page ends up
        // loaded and empty rather than failed.
        m_server.on("GET", "/v2/me/support/threads/t0/messages",
                    test::ScriptedResponse::json(200, R"({"messages":[]})"));
        // The first entry carries both languages throughout. The second leaves out bodyNe and
        // categoryNe, so the page is also fed an entry that is only partly translated.
        const ordered_json faqs = {
            {"items",
             {{{"sortOrder", 1},
               {"bodyEn", "Pay the rider in cash, or on credit with a dealer who offers it."},
               {"bodyNe", "राइडरलाई नगद तिर्नुहोस्, वा उधारो दिने डिलरसँग उधारोमा।"},
               {"payload",
                {{"question", "How do I pay for a refill?"},
                 {"questionNe", "रिफिलको भुक्तानी कसरी गर्ने?"},
                 {"category", "Payment"},
                 {"categoryNe", "भुक्तानी"}}}},
              {{"sortOrder", 2},
               {"bodyEn", "Most orders arrive within an hour inside the valley."},
               {"payload",
                {{"question", "How long does a delivery take?"},
                 {"questionNe", "डेलिभरी कति समयमा हुन्छ?"},
                 {"category", "Delivery"}}}}}}};
        m_server.on("GET", "/v2/content/faq", test::ScriptedResponse::json(200, dump(faqs)));
        // The second tutorial has no payload and so no video URL, which gives the page an entry
        // with text alone.
        const ordered_json tutorials = {
            {"items",
             {{{"bodyEn", "Ordering a refill in three taps"},
               {"payload", {{"videoUrl", "https://youtu.be/dQw4w9WgXcQ"}}}},
              {{"bodyEn", "Checking a cylinder's seal"}}}}};
        m_server.on("GET", "/v2/content/tutorial", test::ScriptedResponse::json(200, dump(tutorials)));
        // The line breaks inside the raw string fall between JSON tokens, where they count as
        // plain whitespace. Keep them out of the quoted values, where a raw line break is invalid
        // JSON.
        m_server.on("GET", "/v2/platform-config/public",
                    test::ScriptedResponse::json(
                        200, R"({"socialLinks":{"facebook":"https://facebook.com/vorna",
                                 "instagram":"https://instagram.com/vorna",
                                 "youtube":"https://youtube.com/@vorna",
                                 "website":"https://vorna.com.np"}})"));
        // GeoJSON puts the longitude before the latitude, so 85.28,27.66 is 27.66 north and 85.28
        // east. The ring has to close: four corners take five points, the last equal to the first.
        m_server.on("GET", "/v2/coverage/areas",
                    test::ScriptedResponse::json(
                        200, R"({"items":[{"businessName":"Kalimati Gas","businessPhone":"9800000000",
                                "polygon":{"type":"Polygon","coordinates":[[[85.28,27.66],
                                [85.36,27.66],[85.36,27.74],[85.28,27.74],[85.28,27.66]]]}}]})"));
        // One video is unclaimed and has a Nepali title; the other is claimed and has none, so
        // both kinds of entry appear in one picture.
        m_server.on("GET", "/v2/me/reward-videos",
                    test::ScriptedResponse::json(
                        200, R"({"items":[{"title":"Ordering a refill in three taps",
                                "titleNe":"तीन चोटि थिचेर रिफिल मगाउने",
                                "youtubeUrl":"https://youtu.be/dQw4w9WgXcQ","points":20},
                               {"title":"Checking a cylinder's seal before you sign",
                                "youtubeUrl":"https://youtu.be/dQw4w9WgXcQ","points":10,
                                "claimed":true}]})"));
        // Comes after the last answer is scripted, so a client that starts sending at once already
        // finds every path in place.
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
    }

private:
    test::FakePlatformServer m_server;
};

// Opens the page that belongs to the target and stays in its constructor until the page has its
// data or the time limit is reached. The picture can therefore be taken as soon as the object
// exists. Each branch passes the route's argument, if it has one, and its own condition for being
// ready; a target without a branch of its own ends in the customer's chat.
class HelpPagePreview final : public QWidget
{
public:
    HelpPagePreview(const QString &target, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // open() gets no more than a path, so the routes have to be in the table before the first
        // branch runs.
        addSupportRoutes(m_pages.routes());
        addFaqRoutes(m_pages.routes());
        addAboutRoutes(m_pages.routes());
        addFeedbackRoutes(m_pages.routes());
        addRewardVideoRoutes(m_pages.routes());
        if (target == QLatin1String("about_page")) {
            m_pages.open(this, kAboutRoute.path(), {}, options);
            settleUntil(
                [this] {
                    // The coverage map and the social links have separate scripted answers, so the
                    // wait covers both; stopping at the first could leave the other half of the
                    // page unfinished. The page pointer is tested first because the condition may
                    // run before there is a page.
                    auto *page = m_pages.page<AboutPage>();
                    return page && !page->coverageMap()->isLoading() && page->socialCard();
                },
                3000);
        } else if (target == QLatin1String("feedback_page")) {
            m_pages.open(this, kFeedbackRoute.path(), {}, options);
            // The condition is never true, so this is a plain pause of the full 50; no loading
            // state is consulted for this page.
            settleUntil([] { return false; }, 50);
        } else if (target == QLatin1String("reward_videos_page")) {
            m_pages.open(this, kWatchAdsRoute.path(), {}, options);
            settleUntil(
                [this] {
                    auto *page = m_pages.page<RewardVideosPage>();
                    // Only the status loaded ends the wait early. A load that ends in any other
                    // status runs into the limit of 3000, and the page is then shown as it stands.
                    return page && page->cubit().state().status == RewardVideoState::Status::loaded &&
                           shownAndAnswered(page->connectivity());
                },
                3000);
        } else if (target == QLatin1String("watch_reward_video_page")) {
            // The video travels with the route instead of being fetched, so this target does not
            // depend on the scripted list. Designated initialisers have to keep the order in which
            // the model declares its fields.
            m_pages.open(this, kWatchRewardVideoRoute.path(),
                         RewardVideoModel{.title = QStringLiteral("Ordering a refill in three taps"),
                                          .titleNe = QStringLiteral("तीन चोटि थिचेर रिफिल मगाउने"),
                                          .youtubeUrl = QStringLiteral("ftp://no-thumbnail"),
                                          .youtubeUrlNe = {},
                                          .points = 20,
                                          .claimed = false},
                         options);
            settleUntil([] { return false; }, 50);
        } else if (target == QLatin1String("support_page")) {
            m_pages.open(this, kSupportRoute.path(), {}, options);
            settleUntil(
                [this] {
                    // The state starts with loading set, so the condition cannot hold before the
                    // first load has ended. A failed load clears the flag too, and the picture
                    // then shows the error.
                    auto *page = m_pages.page<SupportPage>();
                    return page && !page->cubit().state().loading;
                },
                3000);
        } else if (target == QLatin1String("faq_page")) {
            m_pages.open(this, kFaqRoute.path(), {}, options);
            settleUntil(
                [this] {
                    // Waits for the entries and, where the page is already visible, for its
                    // connectivity check as well.
                    auto *page = m_pages.page<FaqPage>();
                    return page && page->cubit().state().status == FaqState::Status::loaded &&
                           shownAndAnswered(page->connectivity());
                },
                3000);
        } else if (target == QLatin1String("dealer_support_thread_page")) {
            // A dealer's thread with a customer, as the dealer's support list opens it.
            m_pages.open(this, kBusinessSupportThreadRoute.path(),
                         SupportThreadChoice{.page = SupportThreadChoice::Page::business,
                                             .threadId = QStringLiteral("t3"),
                                             .dealerId = QStringLiteral("d1"),
                                             .title = QStringLiteral("Sita Shrestha")},
                         options);
            settleUntil(
                [this] {
                    // Only the chat's loading flag counts here; no connectivity check is waited
                    // for, unlike on the FAQ page.
                    auto *page = m_pages.page<SupportThreadPage>();
                    return page && !page->cubit().state().loading;
                },
                3000);
        } else {
            // Two targets share this branch and differ only in the thread: support_thread_page
            // opens t1 with its three messages, support_thread_page_empty opens t0 with none.
            const bool empty = target == QLatin1String("support_thread_page_empty");
            m_pages.open(this, kSupportThreadRoute.path(),
                         SupportThreadChoice{.page = SupportThreadChoice::Page::customer,
                                             .threadId = empty ? "t0" : "t1",
                                             .dealerId = {},
                                             .title = {}},
                         options);
            settleUntil(
                [this] {
                    auto *page = m_pages.page<SupportThreadPage>();
                    return page && !page->cubit().state().loading;
                },
                3000);
        }
    }

private:
    PreviewNavigator m_pages;
};

// The one list of names, used both to register the targets and to check them. A new target needs
// an entry here and a branch in HelpPagePreview; with the entry alone it would show the customer's
// chat.
QStringList helpPreviewTargets()
{
    return {QStringLiteral("support_page"), QStringLiteral("support_thread_page"),
            QStringLiteral("support_thread_page_empty"), QStringLiteral("dealer_support_thread_page"),
            QStringLiteral("faq_page"), QStringLiteral("about_page"), QStringLiteral("feedback_page"),
            QStringLiteral("reward_videos_page"), QStringLiteral("watch_reward_video_page")};
}

// Gives null for a name outside the list, before anything is created. Otherwise the page becomes a
// child of the host, which owns it from then on through Qt's parent relation.
QWidget *buildHelpPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    if (!helpPreviewTargets().contains(target))
        return nullptr;
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Has to come before the page: HelpPagePreview loads and waits inside its constructor, so the
    // server must be answering by then.
    environment.keep(std::make_unique<HelpPreviewPlatform>(environment));
    return new HelpPagePreview(target, options, host);
}

}  // namespace

// One builder serves the whole list; the target's name it receives selects the page.
void registerHelpPreviews(RenderTargetRegistry &registry)
{
    registry.add(helpPreviewTargets(), buildHelpPreview);
}

}  // namespace vorna::render
