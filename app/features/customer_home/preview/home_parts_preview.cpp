/*
 * Turns a target name into a widget that has already read its fixture data from an in-process
 * server, so that a picture taken afterwards shows the intended look. The builder scripts the
 * answers on a HomePartsPlatform first and constructs the preview second, because the preview
 * constructors start the reads and wait for them through settleUntil. Each preview owns the cubits
 * and fakes it uses and puts them into its ProviderScope before any page or card is made. The
 * target names are listed once for the registry and compared again in the builder, so a new look
 * has to be added in both places.
 */
#include "home_parts_preview.h"

#include "features/ad/presentation/widgets/ad_banner_carousel.h"
#include "features/credit/api/my_credit_cubit.h"
#include "features/customer_home/home_routes.h"
#include "features/customer_home/presentation/cubit/home_checklist_cubit.h"
#include "features/customer_home/presentation/views/customer_order_page.h"
#include "features/customer_home/presentation/views/home_order.h"
#include "features/customer_home/presentation/widgets/home_checklist_card.h"
#include "features/customer_home/presentation/widgets/offline_order_widget.h"
#include "features/customer_home/presentation/widgets/request_area.h"
#include "features/order/api/order_cubit.h"
#include "features/partnership/partner_routes.h"
#include "features/partnership/presentation/partner_with_vorna_page.h"
#include "features/partnership/presentation/widgets/partner_form.h"
#include "features/setting/presentation/address_cubit.h"
#include "features/setting/presentation/saved_addresses_cubit.h"
#include "features/setting/presentation/setting_address_book.h"
#include "features/subscription/presentation/subscription_cubit.h"

#include "core/bloc/provider.h"
#include "core/frame/ad_carousel_slot.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/noticount_cubit.h"
#include "core/utils/get_set_storage.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/core_routes.h"
#include "fake_active_role.h"
#include "fake_platform_channel.h"
#include "fake_platform_server.h"
#include "wait_for_events.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <QDeadlineTimer>
#include <QHash>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// The customer the previews show, by name when given.
test::FakeActiveRole::Values homePartsCustomer(const QString &name = {})
{
    // Callers that give no name get a customer whose name is empty; only the home page preview
    // passes one.
    return {
        .phone = QStringLiteral("9841234567"), .name = name, .userId = QStringLiteral("u-preview")};
}

// The platform's server for the previews, serving the target's environment; the lead it
// answers is chosen per picture.
class HomePartsPlatform final
{
public:
    // The answers set here hold for every target; what differs by picture is set later through the
    // answer methods.
    explicit HomePartsPlatform(PreviewEnvironment &environment)
    {
        // The builder creates this object before any page, so these stored values are already in
        // place when a page is constructed.
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        // The server is a member and therefore exists by now, which is why its address can be
        // handed to the environment here.
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/partnership-leads/demand",
                    test::ScriptedResponse::json(200, R"({"waiting": 14})"));
        // The points are longitude first, and the ring is closed by repeating its first point. The
        // previews' 27.6915,85.3420 falls inside it: 85.342 lies between 85.28 and 85.36, and
        // 27.6915 between 27.66 and 27.73.
        const ordered_json valley = {{"items",
                                      {{{"businessName", "Sagarmatha Gas Sewa"},
                                        {"polygon",
                                         {{"type", "Polygon"},
                                          {"coordinates",
                                           {{{85.28, 27.66},
                                             {85.36, 27.66},
                                             {85.36, 27.73},
                                             {85.28, 27.73},
                                             {85.28, 27.66}}}}}}}}}};
        m_server.on("GET", "/v2/coverage/areas",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(valley.dump())));
    }

    void answerAlerts(bool watching)
    {
        // The label is the same text as the locationRaw of the address in AreaRequestPreview, so
        // change the two together. Without a watch the answer still has a "subscriptions" list,
        // only an empty one.
        const ordered_json list =
            watching ? ordered_json::array({{{"_id", "s1"},
                                             {"kind", "area_availability"},
                                             {"scope", {{"label", "27.6915,85.3420"}}}}})
                     : ordered_json::array();
        m_server.on("GET", "/v2/subscriptions",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(ordered_json{
                                                          {"subscriptions", list}}.dump())));
    }

    // The home's reads; the coverage of the preview's own coordinates.
    void answerHome(const QByteArray &coordinates, int status, const ordered_json &coverage,
                    std::chrono::milliseconds delay = {})
    {
        // For "27.690011,85.342" the query becomes "lat=27.690011&lng=85.342". A text without a
        // comma leaves the longitude empty instead of failing, since value() tolerates a missing
        // index.
        const QList<QByteArray> parts = coordinates.split(',');
        const QByteArray query = "lat=" + parts.value(0) + "&lng=" + parts.value(1);
        test::ScriptedResponse response =
            test::ScriptedResponse::json(status, QByteArray::fromStdString(coverage.dump()));
        // The delay belongs to this coverage answer alone. The other reads of the home get none,
        // so the loading look can finish its credit and checklist while the coverage is still out.
        response.delay = delay;
        m_coverages.insert(query, response);
        // The handler looks the query up when a request comes in, and one for a place that was not
        // scripted gets a 404. It captures this, so the platform must stay at one address, which
        // the builder ensures by keeping it in a unique_ptr.
        m_server.onRequest("GET", "/v2/coverage", [this](const test::RecordedRequest &request) {
            return m_coverages.value(request.rawQuery, test::ScriptedResponse::json(404, "{}"));
        });
        // These answers do not depend on the coverage status, so the error look still has its
        // customer, credit account and unread count around the failed read.
        m_server.on("GET", "/v2/me",
                    test::ScriptedResponse::json(200, R"({"user":{"id":"u-preview"},)"
                                                      R"("onboarding":{"hasName":true}})"));
        m_server.on(
            "GET", "/v2/me/credit",
            test::ScriptedResponse::json(
                200, R"({"items":[{"id":"a1","name":"Sagarmatha Gas Sewa","balance":2450}]})"));
        m_server.on("GET", "/v2/notifications/unread-count",
                    test::ScriptedResponse::json(200, R"({"count":3})"));
    }

    void answerLead(const ordered_json &answer)
    {
        // An empty object means that no lead was sent; an object under "lead" means there is one.
        m_server.on("GET", "/v2/partnership-leads/mine",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(answer.dump())));
    }

private:
    test::FakePlatformServer m_server;
    // Keyed by the raw query text, so the order of the parameters and each digit of the
    // coordinates count.
    QHash<QByteArray, test::ScriptedResponse> m_coverages;
};

// Opens the partnership page through its own route on a private navigator, and waits in the
// constructor until the page has what it shows.
class PartnerPagePreview final : public QWidget
{
public:
    PartnerPagePreview(bool nepali, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // Provided before the page opens, so that a lookup made while the page is being
        // constructed already finds the role.
        ProviderScope::of(this).provide<ActiveRole>(&m_role);
        // Only the readable label follows the language; the coordinates are the same in both, so
        // the language does not change the place.
        const AddressState address{.location = nepali ? QStringLiteral("नयाँ बानेश्वर, काठमाडौं")
                                                      : QStringLiteral("New Baneshwor, Kathmandu"),
                                   .locationRaw = QStringLiteral("27.6915,85.3420")};
        // The routes have to be in the table before open() asks for one by its path. The lambda
        // keeps its own copy of the address, because the local one ends with this constructor.
        addPartnerRoutes(m_pages.routes(), [address](const QWidget *) { return address; });
        m_pages.open(this, kPartnerWithVornaRoute.path(), {}, options);
        // Lets the lead and, on the form, the waiting count arrive.
        auto *page = qobject_cast<PartnerWithVornaPage *>(m_pages.currentPage());
        // A missing page counts as settled, so there is no wait for something that cannot come.
        // The status look has no form and is done when the loader goes; the form look also needs
        // its demand banner.
        const auto settled = [page] {
            return !page ||
                   (!page->showsLoader() && (!page->form() || page->form()->showsDemandBanner()));
        };
        settleUntil(settled, 3000);
    }

private:
    test::FakeActiveRole m_role{homePartsCustomer()};
    PreviewNavigator m_pages;
};

// The area request as the home's no-merchant card holds it, on a surface.
class AreaRequestPreview final : public QWidget
{
public:
    AreaRequestPreview(bool nepali, QWidget *parent)
        : QWidget(parent)
    {
        // Provided under the interface type rather than SubscriptionCubit, as lookups go by the
        // type named here. It must come before the card is made.
        ProviderScope::of(this).provide<AlertSubscriptions>(&m_alerts);
        const AddressState address{.location = nepali ? QStringLiteral("नयाँ बानेश्वर, काठमाडौं")
                                                      : QStringLiteral("New Baneshwor, Kathmandu"),
                                   .locationRaw = QStringLiteral("27.6915,85.3420")};
        auto *content = new QWidget(this);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, 16, 16, 16);
        // The callback holds a copy of the address, so the card can go on asking for it after this
        // constructor has returned.
        auto *card = new RequestArea(
            {.location = address.location, .currentAddress = [address] { return address; }},
            content);
        column->addWidget(card);
        // The stretch takes up the spare height, which keeps the card at its natural size at the
        // top.
        column->addStretch(1);
        content->setAutoFillBackground(false);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(VornaScaffold::scrollingBody(content));
        settleUntil(
            [card] {
                // Being done with loading is enough for a card that is not subscribed. A
                // subscribed one must also have its waiting count, or the picture could be taken
                // without that number.
                return !card->isLoading() && (!card->isSubscribed() || card->waiting().has_value());
            },
            3000);
    }

private:
    SubscriptionCubit m_alerts;
};

// The customer's home for one coverage state, with its holders over the preview server.
class HomePagePreview final : public QWidget
{
public:
    // The coordinates must be the ones scripted with answerHome, digit for digit, because the
    // server answers 404 for other places. The location-off look is the exception and passes a
    // text that is no coordinate pair.
    HomePagePreview(bool nepali, const QString &coordinates, const RenderOptions &options,
                    QWidget *parent)
        : QWidget(parent)
        , m_role(homePartsCustomer(nepali ? QStringLiteral("सीता शर्मा")
                                          : QStringLiteral("Sita Sharma")))
    {
        // The wait below requires notificationsOff(), so the denial has to be scripted before the
        // page is created.
        m_permissions.on(QStringLiteral("status"), [](const ordered_json &) { return "denied"; });
        // Everything the page looks up goes into the scope before the navigator creates it.
        // Entries with a type argument are found under that interface, the others under their own
        // class.
        ProviderScope &scope = ProviderScope::of(this);
        scope.provide<ActiveRole>(&m_role);
        scope.provide(&m_orders);
        scope.provide<AddressBook>(&m_book);
        scope.provide(&m_noticount);
        scope.provide<AlertSubscriptions>(&m_alerts);
        scope.provide(&m_ads);
        // Set before the page opens, so that it starts with the coordinates of this look. m_book
        // is built over the same cubit and therefore sees this address.
        m_address.setFromMap(
            {{"location", nepali ? "नयाँ बानेश्वर, काठमाडौं" : "New Baneshwor, Kathmandu"},
             {"locationRaw", coordinates.toStdString()}});
        // This is the only route in the table, and it must be there before go() is called with its
        // path.
        m_routes.add(kCustomerOrderRoute.path(), [](const RouteState &, QWidget *page) {
            return new CustomerOrderPage({.areaMap = false}, page);
        });
        m_navigator = new VornaNavigator(m_routes, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        m_navigator->go(kCustomerOrderRoute.path());
        // Keeps the preview at least as tall as the requested picture, even when the content would
        // need less.
        setMinimumHeight(options.size.height());
        auto *page = qobject_cast<CustomerOrderPage *>(m_navigator->currentPage());
        // The loading look pictures the home's read still on its way.
        const bool loading = options.target == QLatin1String("home_page_loading");
        // Tells whether the look is complete. The checks run from what every state needs to what
        // only some have, and the first unmet one keeps the wait going.
        const auto settled = [this, page, loading] {
            if (!page)
                return true;
            // The credit account and the checklist come first in every state.
            if (!page->credit().state().is<MyCreditLoaded>() ||
                !page->checklist().state().is<HomeChecklistLoaded>())
                return false;
            // With the location off the order state is not consulted, so home_page_location_off
            // ends its wait here once credit and checklist are loaded.
            if (page->locationOff())
                return true;
            // The loading look is complete while the read is still running. The others need a
            // state that is neither initial nor loading, so a failed read counts as finished too
            // and home_page_error can settle.
            const bool read = loading ? m_orders.state().is<OrderLoading>()
                                      : !m_orders.state().is<OrderLoading>() &&
                                            !m_orders.state().is<OrderInitial>();
            // The request card is not there in every state; a null one is nothing to wait for.
            return read && page->notificationsOff() &&
                   (!page->requestArea() || !page->requestArea()->isLoading());
        };
        settleUntil(settled, 3000);
        // Runs the event loop for another 200 ms in steps of about 10, so that work queued by the
        // last state change is still handled before the preview is returned.
        QDeadlineTimer rest(200);
        while (!rest.hasExpired())
            test::waitForEvents(std::chrono::milliseconds(10));
    }

private:
    test::FakeActiveRole m_role;
    test::FakePlatformChannel m_permissions{QString::fromLatin1(channels::kPermissions)};
    OrderCubit m_orders{CoverageRepositoryV2(), nullptr};
    AddressCubit m_address{nullptr, nullptr};
    SavedAddressesCubit m_saved{SavedAddressesRepository(), nullptr};
    // Built from the two cubits above, so it has to stay declared after them: members are
    // initialized in the order of their declaration.
    SettingAddressBook m_book{m_address, m_saved};
    NoticountCubit m_noticount{NoticountRepository(), nullptr, nullptr};
    SubscriptionCubit m_alerts;
    // The order card's carousel, with the banners that ship: no connection to fetch ads on.
    AdCarouselSlot m_ads{.build = [](const AdCarouselArgs &args, QWidget *parent) -> QWidget * {
        return new AdBannerCarousel(args, parent);
    }};
    RouteTable m_routes;
    // A child of this widget, so Qt deletes it; the constructor body fills the pointer in once the
    // scope and the routes are ready.
    VornaNavigator *m_navigator = nullptr;
};

// A card of the home order card on the home's background, with the page's padding.
QWidget *homeCardPreview(QWidget *card, QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    // The card arrives as a child of host and moves under content here, so from now on it lives
    // and dies with content.
    card->setParent(content);
    column->addWidget(card);
    column->addStretch(1);
    content->setAutoFillBackground(false);
    auto *preview = new QWidget(parent);
    auto *layout = new QVBoxLayout(preview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(VornaScaffold::scrollingBody(content));
    return preview;
}

}  // namespace

QStringList homePartsPreviewTargets()
{
    // The builder compares these texts exactly. A name starting with "home_page" that has no
    // branch of its own there would be drawn as the location-off look.
    return {QStringLiteral("partner_page"),
            QStringLiteral("partner_page_status"),
            QStringLiteral("area_request"),
            QStringLiteral("area_request_watching"),
            QStringLiteral("offline_order_card"),
            QStringLiteral("home_checklist_card"),
            QStringLiteral("home_page"),
            QStringLiteral("home_page_loading"),
            QStringLiteral("home_page_error"),
            QStringLiteral("home_page_no_merchant"),
            QStringLiteral("home_page_out_of_stock"),
            QStringLiteral("home_page_location_off")};
}

QWidget *buildHomePartsPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment owns the platform, so the server goes on answering after this function has
    // returned. Each call makes a fresh one, and scripted answers do not carry over from one
    // picture to the next.
    auto &platform = environment.keep(std::make_unique<HomePartsPlatform>(environment));
    // Any language other than "ne" gets the English fixture texts.
    const bool nepali = options.language == QLatin1String("ne");
    if (target == QLatin1String("partner_page")) {
        // No lead, so the page shows its form; the target below differs only in having one.
        platform.answerLead(ordered_json::object());
        return new PartnerPagePreview(nepali, options, host);
    }
    if (target == QLatin1String("partner_page_status")) {
        platform.answerLead({{"lead",
                              {{"state", "seen"},
                               {"areaLabel", nepali ? "कोटेश्वर, काठमाडौं" : "Koteshwor, Kathmandu"},
                               {"shopName", nepali ? "हरि ग्यास पसल" : "Hari Gas Pasal"},
                               {"contactPhone", ""}}}});
        return new PartnerPagePreview(nepali, options, host);
    }
    if (target == QLatin1String("area_request") ||
        target == QLatin1String("area_request_watching")) {
        // The plain look has neither a lead nor an alert, the watching look has both. The answers
        // are set before the card is built, as its constructor already waits for them.
        platform.answerLead(target == QLatin1String("area_request")
                                ? ordered_json::object()
                                : ordered_json{{"lead", {{"state", "new"}}}});
        platform.answerAlerts(target == QLatin1String("area_request_watching"));
        return new AreaRequestPreview(nepali, host);
    }
    if (target.startsWith(QLatin1String("home_page"))) {
        // Shared by the looks that have a dealer; home_page_out_of_stock works on a copy with keys
        // taken out.
        const ordered_json dealer = {
            {"id", "d-preview"},
            {"displayName", nepali ? "सगरमाथा ग्यास सेवा" : "Sagarmatha Gas Sewa"},
            {"contactPhone", "9801234567"},
            {"lowStock", true},
            {"shortageNotice", {{"reason", "truck"}}},
            {"offering",
             {{"sellsFullCylinder", true},
              {"sellsHalfCylinder", true},
              {"newCylinderPrice", 4500},
              {"refillPrice", 1905},
              {"halfCylinderPrice", 1000},
              {"refillDiscount", 5},
              {"deliveryCharge", 50}}}};
        // Each look asks for its own place, so that no answer comes from the memory cache;
        // the latitude ends in 1, so that it is sent as written.
        static int place = 0;
        // The count is padded to three digits: the first look gets 27.690011, the twelfth
        // 27.690121. It is static, so it goes on counting across calls within the process.
        const QByteArray coordinates =
            "27.69" + QByteArray::number(++place).rightJustified(3, '0') + "1,85.342";
        if (target == QLatin1String("home_page")) {
            platform.answerHome(coordinates, 200, {{"available", true}, {"dealer", dealer}});
        } else if (target == QLatin1String("home_page_loading")) {
            // A minute is far longer than the constructor waits, so the order state is still
            // loading when the preview is returned.
            platform.answerHome(coordinates, 200, {{"available", false}}, std::chrono::minutes(1));
        } else if (target == QLatin1String("home_page_error")) {
            platform.answerHome(coordinates, 500, {{"message", "Internal Server Error"}});
        } else if (target == QLatin1String("home_page_no_merchant")) {
            // This look shows the request card, which reads the lead and the alerts; the other
            // home looks leave both unscripted.
            platform.answerLead(ordered_json::object());
            platform.answerAlerts(false);
            platform.answerHome(coordinates, 200, {{"available", false}});
        } else if (target == QLatin1String("home_page_out_of_stock")) {
            // The keys are removed rather than set to zero or false, so the reader meets a dealer
            // with no offering at all. The shortage notice stays.
            ordered_json empty = dealer;
            empty.erase("offering");
            empty.erase("lowStock");
            platform.answerHome(coordinates, 200, {{"available", true}, {"dealer", empty}});
        } else {
            // The page is given "somewhere", so the coverage scripted here is not meant for it.
            // The call is still needed for the credit and customer answers, without which the wait
            // would not be met.
            platform.answerHome(coordinates, 200, {{"available", false}});
            return new HomePagePreview(nepali, QStringLiteral("somewhere"), options, host);
        }
        return new HomePagePreview(nepali, QString::fromLatin1(coordinates), options, host);
    }
    if (target == QLatin1String("offline_order_card")) {
        // The cards take their data as arguments and are not waited for, so no answers are
        // scripted for them.
        auto *card = new OfflineOrderWidget({.phone = QStringLiteral("9801234567"),
                                             .locationLabel = QStringLiteral("Baneshwor"),
                                             .coordinateText = QStringLiteral("27.6915,85.3420")},
                                            host);
        return homeCardPreview(card, host);
    }
    if (target == QLatin1String("home_checklist_card")) {
        auto *card = new HomeChecklistCard({.state = {.hasName = true, .hasReminder = true},
                                            .hasUsableCoordinates = false,
                                            .dealerCovers = true},
                                           host);
        return homeCardPreview(card, host);
    }
    return nullptr;
}

void registerHomePartsPreviews(RenderTargetRegistry &registry)
{
    // One function serves all the names, which is why it receives the target and tells them apart
    // itself.
    registry.add(homePartsPreviewTargets(), buildHomePartsPreview);
}

}  // namespace vorna::render
