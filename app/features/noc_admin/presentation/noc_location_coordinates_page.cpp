/*
 * Shows administrators the priced locations with their coordinates and opens the edit page for a
 * pressed one. The constructor subscribes to the cubit, draws its first state and starts the load;
 * a later state is drawn by rebuilding the whole body through show() and buildList(). edit()
 * pushes the edit route with a save function that leads back to this page's cubit. The list
 * patched by that save then returns through the same subscription, which also passes it to the
 * price cubit. For other roles a card takes the place of the list.
 */
#include "noc_location_coordinates_page.h"

#include "features/noc_admin/presentation/noc_coordinates_edit_routes.h"
#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_price_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kCoordsIcon = 22;

QString coordsLanguage(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations ? localizations->localeName() : QStringLiteral("en");
}

KitText *coordsText(TextKey key, TextLook look)
{
    return new KitText({.key = std::move(key), .style = look});
}

}  // namespace

NocLocationCoordinatesPage::NocLocationCoordinatesPage(bool admin, NocPriceCubit *prices,
                                                       NocPriceRepository repository,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(repository))
    , m_prices(prices)
{
    setObjectName(QStringLiteral("nocLocationCoordinatesPage"));
    auto *body = new QWidget;
    m_slot = new QVBoxLayout(body);
    m_slot->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = new VornaAppBar(&l10n::nocCoordsTitle), .body = body}));
    if (!admin) {
        auto *card = new VornaStateCard({.kind = VornaStateKind::permissionDenied,
                                         .title = l10n::nocSyncAdminOnly(this)});
        card->setObjectName(QStringLiteral("nocAdminOnly"));
        m_slot->addWidget(card, 1, Qt::AlignCenter);
        // Leaving before listen() and load() means that this role triggers no request; the cubit
        // stays in its initial state and m_body stays null.
        return;
    }
    m_subscription = m_cubit.listen([this](const NocLocationCoordinatesState &state) {
        // This runs after the first load and again after a successful save, as both emit a loaded
        // state. The price cubit may be null, and the page then works without passing the list on.
        if (const auto *loaded = state.as<NocLocationCoordinatesLoaded>(); loaded && m_prices)
            m_prices->updateLocations(loaded->locations);
        show(state);
    });
    // show() treats the initial state as loading, so the page has a body before the load reports
    // anything.
    show(m_cubit.state());
    launch(m_cubit.load());
}

NocLocationCoordinatesPage::~NocLocationCoordinatesPage()
{
    // The subscription is dropped first, so that closing the cubit can't call show() on a page
    // that is being destroyed.
    m_subscription = {};
    m_cubit.close();
}

void NocLocationCoordinatesPage::show(const NocLocationCoordinatesState &state)
{
    if (m_body) {
        // The old body is hidden at once but deleted later: its own retry button can lead here
        // through load(), and deleting it directly would destroy a widget whose handler is still
        // running. Hiding keeps it from standing beside the new body until then.
        m_body->hide();
        m_body->deleteLater();
    }
    const bool loading =
        state.is<NocLocationCoordinatesInitial>() || state.is<NocLocationCoordinatesLoading>();
    std::optional<QString> error;
    if (const auto *failed = state.as<NocLocationCoordinatesError>())
        error = messageCode(failed->code, this);
    const auto *loaded = state.as<NocLocationCoordinatesLoaded>();
    // The view gets a child in each state; unless a list is loaded, that child is built from an
    // empty one, and the loading flag or the error tells the view what the state is.
    auto *view = new ReadStateView(
        {.loading = loading,
         .error = error,
         .onRetry = [this] { launch(m_cubit.load()); },
         .child = buildList(loaded ? loaded->locations : std::vector<NocLocationModel>{}),
         .errorIcon = VornaIcon{QStringLiteral("location_off")}},
        m_slot->parentWidget());
    m_body = view;
    m_slot->addWidget(view);
}

QWidget *NocLocationCoordinatesPage::buildList(const std::vector<NocLocationModel> &locations)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s12);
    column->addWidget(
        coordsText(&l10n::nocCoordsSub, TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    // With 12 locations of which 3 lack coordinates, total is 12 and missing is 3, and the line in
    // the danger colour gets both numbers.
    const qint64 total = qint64(locations.size());
    qint64 missing = 0;
    for (const NocLocationModel &location : locations)
        missing += location.hasCoordinates() ? 0 : 1;
    // Tested before the missing count, because an empty list has nothing missing either and would
    // otherwise read as all set.
    if (locations.empty()) {
        column->addWidget(coordsText(&l10n::nocCoordsEmpty,
                                     TextLook{TextStyleName::mdRegular, ColorRole::textSecondary}));
    } else if (!missing) {
        column->addWidget(coordsText([total](const QWidget *c) { return l10n::nocCoordsAllSet(c, total); },
                                     TextLook{TextStyleName::smMedium, ColorRole::textPrimary}));
    } else {
        // The counts are captured by value, as the text function can run again after buildList()
        // has returned.
        column->addWidget(coordsText(
            [total, missing](const QWidget *c) {
                return l10n::nocCoordsMissingCount(c, missing, total);
            },
            TextLook{TextStyleName::smSemibold, ColorRole::danger}));
        column->addWidget(coordsText(&l10n::nocCoordsMissingHint,
                                     TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    }
    // The loop runs over a reordered copy, so the cubit's list keeps the server's order. Each tile
    // captures its own location, because that copy is gone once the loop ends.
    for (const NocLocationModel &location : nocLocationsMissingFirst(locations)) {
        auto *tile = new KitPressable([this, location] { launch(edit(location)); });
        tile->setObjectName(QStringLiteral("nocLocation%1").arg(location.id));
        auto *row = new QHBoxLayout(tile);
        row->setContentsMargins(0, Spacing::s8, 0, Spacing::s8);
        row->setSpacing(Spacing::s12);
        const bool placed = location.hasCoordinates();
        row->addWidget(new KitGlyph(VornaIcon{placed ? QStringLiteral("location_on")
                                                     : QStringLiteral("location_off")},
                                    kCoordsIcon, placed ? ColorRole::accent : ColorRole::danger),
                       0, Qt::AlignVCenter);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(Spacing::s2);
        texts->addWidget(coordsText(
            [location](const QWidget *c) { return location.displayName(coordsLanguage(c)); },
            TextLook{TextStyleName::mdMedium, ColorRole::textPrimary}));
        if (placed) {
            // Four decimals are steps of about 11 metres in latitude: 27.717245 shows as 27.7172.
            // The rounding is for display alone; edit() gets the location with its full values.
            const QString where = QString::number(*location.latitude, 'f', 4) +
                                  QStringLiteral(", ") + QString::number(*location.longitude, 'f', 4);
            texts->addWidget(new KitText(
                {.text = where, .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
        } else {
            texts->addWidget(coordsText(&l10n::nocCoordsNone,
                                        TextLook{TextStyleName::smRegular, ColorRole::danger}));
        }
        row->addLayout(texts, 1);
        row->addWidget(new KitGlyph(VornaIcon{QStringLiteral("chevron_right")}, kCoordsIcon,
                                    ColorRole::textSecondary),
                       0, Qt::AlignVCenter);
        const QString name = location.name;
        tile->setAccessibleName(name);
        column->addWidget(tile);
    }
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // This has to follow setWidget(), which switches on the content's background fill.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

// A static function with parameters by value, so the coroutine's frame holds all it needs even if
// the closure that called it is destroyed during the wait. The guarded pointer turns null when the
// page is destroyed, and a save started after that returns a code instead of reaching for the
// page's cubit.
QCoro::Task<std::optional<QString>>
NocLocationCoordinatesPage::saveThrough(QPointer<NocLocationCoordinatesPage> page,
                                        NocLocationModel location, double latitude,
                                        double longitude)
{
    if (!page)
        co_return QStringLiteral("unknown");
    co_return co_await page->m_cubit.save(std::move(location), latitude, longitude);
}

QCoro::Task<void> NocLocationCoordinatesPage::edit(NocLocationModel location)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    // Without a navigator there is nowhere to open the edit page, so the press has no effect.
    if (!navigator)
        co_return;
    const QString name = location.displayName(coordsLanguage(this));
    QPointer<NocLocationCoordinatesPage> page(this);
    // The location is copied twice: one copy fills the edit page, the other stays in the save
    // function, which supplies the id and the fields that the edit page doesn't change.
    NocCoordinatesEditArgs args{
        .location = location,
        .save = [page, location](double latitude, double longitude) {
            return saveThrough(page, location, latitude, longitude);
        }};
    const auto saved =
        co_await owner.call(navigator->push(kNocLocationCoordinatesEditRoute, std::move(args)));
    // Leaving the edit page without saving gives no value or false, so the message appears for
    // true alone. The list needs no reload here, as the cubit's save has already patched it.
    if (saved && *saved)
        showSnack(this, l10n::nocCoordsSaved(this, name), SnackType::success);
}

}  // namespace vorna
