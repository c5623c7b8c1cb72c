/*
 * Builds the widgets behind the render target names of the fuel-price feature. A page target first
 * gets a fake server and stored settings, then a host widget that opens the real page through its
 * route and waits for the answers to arrive. The picker and the change pills need no server and
 * are built directly. One builder function serves all the registered names and chooses by
 * comparing the target string.
 */
#include "noc_price_preview.h"

#include "noc_price_fixture.h"

#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_price_cubit.h"
#include "features/noc_price/noc_price_routes.h"
#include "features/noc_price/presentation/noc_price_by_location_page.h"
#include "features/noc_price/presentation/widgets/noc_location_picker_sheet.h"
#include "features/subscription/presentation/subscription_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"
#include "l10n/l10n.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "fake_platform_server.h"

#include <QVBoxLayout>

namespace vorna::render {

namespace {

enum class PageCase { lpg, petrol, prompt, error, admin };

// The platform's server of the previews, serving the target's environment.
class NocPricePlatform final
{
public:
    NocPricePlatform(PageCase page, PreviewEnvironment &environment)
    {
        // The settings are written while the platform is being made, ahead of the page that
        // depends on them. The prompt case stores an empty location; the others start at depot 12,
        // the one the price answer is for.
        GetSetStorage storage;
        storage.setSecureStorageRun(QStringLiteral("preview"));
        storage.setNocPriceLocation(page == PageCase::prompt ? QString() : QStringLiteral("12"));
        storage.setUserType(page == PageCase::admin ? QStringLiteral("admin")
                                                    : QStringLiteral("customer"));
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/noc-price/locations",
                    test::ScriptedResponse::json(200, nocDepotsFixture()));
        // Counted back from the app's Clock and not the system time, so a replaced clock moves the
        // fetch time along with it.
        const QDateTime fetched = Clock::current().now().addSecs(-2 * 3600);
        // Only the prices fail in the error case; the depots and subscriptions are still answered
        // with 200.
        m_server.on("GET", "/v2/noc-price/current",
                    page == PageCase::error
                        ? test::ScriptedResponse::json(500, "{}")
                        : test::ScriptedResponse::json(200, nocPricesFixture(fetched)));
        // Matches the stored depot 12 and the LPG fuel, so the alert belongs to the prices being
        // shown.
        m_server.on("GET", "/v2/subscriptions",
                    test::ScriptedResponse::json(
                        200, R"({"subscriptions": [{"_id": "s1", "kind": "noc_price",
                                 "scope": {"fuel": "lpg", "nocLocationId": 12}}]})"));
    }

private:
    test::FakePlatformServer m_server;
};

// Hosts the page together with the two cubits it uses. The constructor returns only after waiting
// for the data, so the widget can be rendered straight away.
class NocPricePagePreview final : public QWidget
{
public:
    NocPricePagePreview(PageCase page, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        ProviderScope &scope = ProviderScope::of(this);
        // Both cubits and the routes are registered before the page is opened, since opening it is
        // what puts them to use.
        scope.provide<NocPriceCubit>(&m_cubit);
        scope.provide<AlertSubscriptions>(&m_alerts);
        addNocPriceRoutes(m_pages.routes());
        m_pages.open(this, kNocPriceByLocationRoute.path(), {}, options);
        // The initial state counts as unfinished too; otherwise the wait could end before the
        // loading has even begun. The subscriptions are waited for separately, as they load
        // independently of the prices.
        settleUntil(
            [this] {
                const NocPriceState &state = m_cubit.state();
                return !state.is<NocPriceInitial>() && !state.is<NocPriceLoading>() &&
                       !m_alerts.busy();
            },
            3000);
        // Petrol is selected after the wait, when the prices have had time to arrive. The second
        // wait has a condition that is never true, so it runs to its limit and gives the page time
        // to redraw.
        if (page == PageCase::petrol) {
            if (auto *shown = m_pages.page<NocPriceByLocationPage>())
                shown->selectFuel(QStringLiteral("petrol"));
            settleUntil([] { return false; }, 50);
        }
    }

private:
    // Members are destroyed in reverse order, so the navigator goes first, while both cubits still
    // exist.
    NocPriceCubit m_cubit;
    SubscriptionCubit m_alerts;
    PreviewNavigator m_pages;
};

QWidget *pillsPreview(QWidget *host)
{
    auto *box = new QWidget(host);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(Spacing::s12);
    auto *card = new NocCard;
    card->column()->addWidget(makeNocSectionLabel(&l10n::nocPriceHistoryTitle));
    for (const char *change : {"up", "down", "none"})
        card->column()->addWidget(new NocChangePill(QString::fromLatin1(change)), 0,
                                  Qt::AlignLeft);
    column->addWidget(card);
    column->addStretch(1);
    return box;
}

QWidget *pickerPreview(QWidget *host, bool failed)
{
    // Goes through the same parser as a server answer, so the sheet gets its models in the form
    // the app makes them.
    std::vector<NocLocationModel> locations =
        nocLocationsFromAnswer(nlohmann::ordered_json::parse(nocDepotsFixture().toStdString()));
    auto *sheet = new NocLocationPickerSheet(
        {.locations = std::move(locations),
         .selectedId = 12,
         .onUseCurrentLocation = [] {
             // Answers at once with a permanent refusal, without asking the device for a position.
             // The coroutine lambda is a temporary that is gone after the call, so it must capture
             // nothing: a captured value would dangle if the task resumed later.
             return []() -> QCoro::Task<NocLocateResult> {
                 co_return NocLocateResult{.failure = NocLocateFailure::deniedForever};
             }();
         }},
        host);
    if (failed) {
        // Starts the lookup as a tap would and waits until the sheet holds the failure, so the
        // rendered picture includes it.
        launch(sheet->useCurrentLocation());
        settleUntil([sheet] { return sheet->failure().has_value(); }, 1000);
    }
    return sheet;
}

// The pills and the picker return before any server is made. A name matched by none of the
// comparisons, "noc_price_page" among them, gets the LPG page.
QWidget *buildNocPricePreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    if (target == QLatin1String("noc_change_pills"))
        return pillsPreview(host);
    if (target == QLatin1String("noc_location_picker"))
        return pickerPreview(host, false);
    if (target == QLatin1String("noc_location_picker_failed"))
        return pickerPreview(host, true);
    PageCase page = PageCase::lpg;
    if (target == QLatin1String("noc_price_page_petrol"))
        page = PageCase::petrol;
    else if (target == QLatin1String("noc_price_page_prompt"))
        page = PageCase::prompt;
    else if (target == QLatin1String("noc_price_page_error"))
        page = PageCase::error;
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment takes ownership because the server has to go on answering after this
    // function returns. It must come before the page, whose constructor already waits for answers.
    environment.keep(std::make_unique<NocPricePlatform>(page, environment));
    return new NocPricePagePreview(page, options, host);
}

}  // namespace

// The names have to agree with those compared in the builder: a misspelt one would show the LPG
// page without an error. The picker's names appear twice, once to be built and once to be placed
// in a sheet.
void registerNocPricePreviews(RenderTargetRegistry &registry)
{
    registry.add({QStringLiteral("noc_price_page"), QStringLiteral("noc_price_page_petrol"),
                  QStringLiteral("noc_price_page_prompt"), QStringLiteral("noc_price_page_error"),
                  QStringLiteral("noc_location_picker"),
                  QStringLiteral("noc_location_picker_failed")},
                 buildNocPricePreview);
    registry.add({QStringLiteral("noc_change_pills")}, buildNocPricePreview, TargetFrame::widget);
    registry.showInSheet(
        {QStringLiteral("noc_location_picker"), QStringLiteral("noc_location_picker_failed")});
}

}  // namespace vorna::render
