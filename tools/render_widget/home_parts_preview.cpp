#include "home_parts_preview.h"

#include "features/order/partner_routes.h"
#include "features/order/presentation/views/partner_with_vorna_page.h"
#include "features/order/presentation/views/widget/home_checklist_card.h"
#include "features/order/presentation/views/widget/offline_order_widget.h"
#include "features/order/presentation/views/widget/partner_form.h"
#include "features/order/presentation/views/widget/request_area.h"
#include "features/subscription/presentation/subscription_cubit.h"

#include "core/bloc/provider.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/route_table.h"
#include "core/navigation/vorna_navigator.h"
#include "core/user_type/active_role.h"
#include "core/utils/get_set_storage.h"
#include "kit_renderer.h"
#include "preview_environment.h"

#include "fake_platform_server.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QVBoxLayout>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

class HomePartsRole final : public ActiveRole
{
public:
    UserType userType() const override { return UserType::customer; }
    UserType displayUserType() const override { return UserType::customer; }
    QString phoneNumber() const override { return QStringLiteral("9841234567"); }
    QString userId() const override { return QStringLiteral("u-preview"); }
    void setActiveUserType(UserType, const std::optional<QString> &) override {}
};

// The platform's server for the previews, serving the target's environment; the lead it
// answers is chosen per picture.
class HomePartsPlatform final
{
public:
    explicit HomePartsPlatform(PreviewEnvironment &environment)
    {
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setIsFirstRun();
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/partnership-leads/demand",
                    test::ScriptedResponse::json(200, R"({"waiting": 14})"));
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
        const ordered_json list =
            watching ? ordered_json::array({{{"_id", "s1"},
                                             {"kind", "area_availability"},
                                             {"scope", {{"label", "27.6915,85.3420"}}}}})
                     : ordered_json::array();
        m_server.on("GET", "/v2/subscriptions",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(ordered_json{
                                                          {"subscriptions", list}}.dump())));
    }

    void answerLead(const ordered_json &answer)
    {
        m_server.on("GET", "/v2/partnership-leads/mine",
                    test::ScriptedResponse::json(200, QByteArray::fromStdString(answer.dump())));
    }

private:
    test::FakePlatformServer m_server;
};

class PartnerPagePreview final : public QWidget
{
public:
    PartnerPagePreview(bool nepali, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        ProviderScope::of(this).provide<ActiveRole>(&m_role);
        const AddressState address{.location = nepali ? QStringLiteral("नयाँ बानेश्वर, काठमाडौं")
                                                      : QStringLiteral("New Baneshwor, Kathmandu"),
                                   .locationRaw = QStringLiteral("27.6915,85.3420")};
        addPartnerRoutes(m_routes, [address](const QWidget *) { return address; });
        m_routes.add(QStringLiteral("/RenderBase"),
                     [](const RouteState &, QWidget *page) { return new QWidget(page); });
        m_navigator = new VornaNavigator(m_routes, this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_navigator);
        m_navigator->go(QStringLiteral("/RenderBase"));
        m_push = m_navigator->push(QStringLiteral("/PartnerWithVornaPage"));
        setMinimumHeight(options.size.height());
        // Lets the lead and, on the form, the waiting count arrive.
        auto *page = qobject_cast<PartnerWithVornaPage *>(m_navigator->currentPage());
        const auto settled = [page] {
            return !page ||
                   (!page->showsLoader() && (!page->form() || page->form()->showsDemandBanner()));
        };
        QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired() && !settled())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

private:
    HomePartsRole m_role;
    RouteTable m_routes;
    VornaNavigator *m_navigator = nullptr;
    QCoro::Task<std::any> m_push;
};

// The area request as the home's no-merchant card holds it, on a surface.
class AreaRequestPreview final : public QWidget
{
public:
    AreaRequestPreview(bool nepali, QWidget *parent)
        : QWidget(parent)
    {
        ProviderScope::of(this).provide<AlertSubscriptions>(&m_alerts);
        const AddressState address{.location = nepali ? QStringLiteral("नयाँ बानेश्वर, काठमाडौं")
                                                      : QStringLiteral("New Baneshwor, Kathmandu"),
                                   .locationRaw = QStringLiteral("27.6915,85.3420")};
        auto *content = new QWidget(this);
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(16, 16, 16, 16);
        auto *card = new RequestArea(
            {.location = address.location, .currentAddress = [address] { return address; }},
            content);
        column->addWidget(card);
        column->addStretch(1);
        content->setAutoFillBackground(false);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(VornaScaffold::scrollingBody(content));
        QDeadlineTimer deadline(3000);
        while (!deadline.hasExpired() &&
               (card->isLoading() || (card->isSubscribed() && !card->waiting().has_value())))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

private:
    SubscriptionCubit m_alerts;
};

// A card of the home order card on the home's background, with the page's padding.
QWidget *homeCardPreview(QWidget *card, QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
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
    return {QStringLiteral("partner_page"),       QStringLiteral("partner_page_status"),
            QStringLiteral("area_request"),       QStringLiteral("area_request_watching"),
            QStringLiteral("offline_order_card"), QStringLiteral("home_checklist_card")};
}

QWidget *buildHomePartsPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    auto &platform = environment.keep(std::make_unique<HomePartsPlatform>(environment));
    const bool nepali = options.language == QLatin1String("ne");
    if (target == QLatin1String("partner_page")) {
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
        platform.answerLead(target == QLatin1String("area_request")
                                ? ordered_json::object()
                                : ordered_json{{"lead", {{"state", "new"}}}});
        platform.answerAlerts(target == QLatin1String("area_request_watching"));
        return new AreaRequestPreview(nepali, host);
    }
    if (target == QLatin1String("offline_order_card")) {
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

}  // namespace vorna::render
