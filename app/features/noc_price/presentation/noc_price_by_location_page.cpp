/*
 * Draws one depot's fuel prices from the states of a NocPriceCubit. The constructor subscribes to
 * the cubit and draws its present state; each later state makes show() drop the old body and build
 * another through buildList(), buildPrices() and the card, history and button builders. A change
 * of fuel takes a shorter path, where selectFuel() replaces the price section alone. The raw part
 * pointers, such as m_bell and m_trend, reach into the body on show, so they are cleared before
 * they are filled again. A depot picked in the sheet goes to the cubit, and the page redraws from
 * the state that follows.
 */
#include "noc_price_by_location_page.h"

#include "features/noc_price/api/noc_cards.h"
#include "features/noc_price/api/noc_fuel_vocabulary.h"
#include "features/noc_price/api/noc_price_admin_slot.h"
#include "features/noc_price/api/noc_price_cubit.h"
#include "features/noc_price/presentation/widgets/noc_alert_bell.h"
#include "features/noc_price/presentation/widgets/noc_fuel_safety_card.h"
#include "features/noc_price/presentation/widgets/noc_location_picker_sheet.h"
#include "features/noc_price/presentation/widgets/noc_location_row.h"
#include "features/noc_price/presentation/widgets/noc_price_calculator.h"
#include "features/noc_price/presentation/widgets/noc_price_trend_chart.h"
#include "features/subscription/api/alert_subscriptions.h"

#include "core/theme/kit_metrics.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/format/time_calculator.h"
#include "core/frame/button_pair.h"
#include "core/frame/fit_row.h"
#include "core/frame/flow_row.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/openers/open_in_maps.h"
#include "core/openers/url_launcher.h"
#include "core/text/text_look.h"
#include "core/theme/vorna_theme.h"
#include "core/user_type/user_type.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

// Six hours, as 6 × 3600 seconds; isStale() compares against it.
constexpr qint64 kNocStaleSeconds = 21600;
constexpr qreal kNocPriceSize = 30;
constexpr qreal kNocBadgeIcon = 18;
constexpr int kNocSectionGap = Spacing::s16;
constexpr int kNocPrimaryHeight = 50;
const QString kNocDatePattern = QStringLiteral("yMMMd");

// Falls back to "en" where the widget has no localizations above it, so a depot's name can still
// be chosen.
QString languageOf(const QWidget *context)
{
    const AppLocalizations *localizations = AppLocalizations::of(context);
    return localizations ? localizations->localeName() : QStringLiteral("en");
}

KitText *text(TextKey key, TextLook look, Qt::Alignment alignment = Qt::AlignLeft)
{
    return new KitText({.key = std::move(key), .style = look, .alignment = alignment});
}

// The change's icon at 18 and its text, both in the change's badge colour.
class ChangeBadge final : public KitWidget
{
public:
    explicit ChangeBadge(QString change)
        : m_change(std::move(change))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Spacing::s4);
        m_icon = new KitWidget;
        m_icon->setMinimumSize(int(kNocBadgeIcon), int(kNocBadgeIcon));
        m_icon->setAccessiblePart(true);
        // The badge paints m_icon from its own eventFilter(), so the icon needs no class of its
        // own.
        m_icon->installEventFilter(this);
        row->addWidget(m_icon, 0, Qt::AlignVCenter);
        // The two lambdas take this copy instead of the badge itself, and work out the look each
        // time they are called, so the text and colour follow the language and theme of that
        // moment.
        const QString change_ = m_change;
        row->addWidget(new KitText(
            {.key = [change_](const QWidget *context) {
                 return nocChangeLook(change_, VornaTheme::of(context)).text.read(context).value_or(QString());
             },
             .style = [change_](const VornaTheme &theme) {
                 return smSemibold(nocChangeLook(change_, theme).badge);
             }}));
    }

protected:
    void appearanceChanged() override
    {
        // The square grows with the text: at a text scale of 1.5 the side is 18 × 1.5 = 27. The
        // painter below uses the same factor, so the icon keeps filling its square.
        const int side = qRound(kNocBadgeIcon * textScale());
        m_icon->setFixedSize(side, side);
    }
    void showEvent(QShowEvent *event) override
    {
        // The constructor sets only the unscaled minimum, so the size is fitted to the text scale
        // before the badge is first seen.
        appearanceChanged();
        KitWidget::showEvent(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The look is read on each paint, which keeps the icon in step with the theme without a
        // stored colour.
        if (watched == m_icon && event->type() == QEvent::Paint) {
            QPainter painter(m_icon);
            painter.setRenderHint(QPainter::Antialiasing);
            const NocChangeLook look = nocChangeLook(m_change, theme());
            paintVornaIcon(painter, m_icon->rect(), look.icon, kNocBadgeIcon * textScale(),
                           look.badge);
            // True ends the event here, so m_icon's own painting does not run over the icon.
            return true;
        }
        return KitWidget::eventFilter(watched, event);
    }

private:
    QString m_change;
    KitWidget *m_icon = nullptr;
};

QCoro::Task<void> findStations()
{
    co_await searchInMaps();
}

// The address is taken by value and the launcher lives in the coroutine's frame, so both last
// until the open has finished, however long the caller's own variables live.
QCoro::Task<void> openLink(QWidget *context, QString url)
{
    UrlLauncher launcher;
    co_await launcher.open(context, std::move(url));
}

// Segments of the three fuels, exactly one selected.
QWidget *fuelSegments(const QString &selected, std::function<void(const QString &)> onSelect)
{
    QList<CusButton *> segments;
    for (const char *fuel : kNocFuels) {
        const QString key = QString::fromLatin1(fuel);
        // Each button holds its own copy of onSelect and key, since the loop's variables are gone
        // by the time of a tap.
        auto *segment = new CusButton({.labelKey = nocFuelLabel(key),
                                       .variant = CusButtonVariant::toggle,
                                       .onPressed = [onSelect, key] { onSelect(key); },
                                       .color = ColorRole::primaryOnSurface,
                                       .checked = key == selected});
        segment->setObjectName(QStringLiteral("nocFuel_") + key);
        segments << segment;
    }
    // One over the other where the three labels do not fit side by side.
    return new ButtonPair(segments, Spacing::s8);
}

}  // namespace

// The cubit and the alerts are both looked up from parent. The alerts may be null: then nothing is
// refreshed and the price card has no bell. LPG is the fuel shown first.
NocPriceByLocationPage::NocPriceByLocationPage(QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<NocPriceCubit>(parent))
    , m_alerts(ProviderScope::find<AlertSubscriptions>(parent))
    , m_fuel(QString::fromLatin1(kNocFuelLpg))
{
    auto *bar = new VornaAppBar(&l10n::nocPriceByLocationTitle);
    auto *body = new QWidget;
    m_slot = new QVBoxLayout(body);
    m_slot->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = bar, .body = body}));

    // Subscribed before init() is launched below, so that the states it brings about reach show().
    m_subscription = m_cubit.listen([this](const NocPriceState &state) { show(state); });
    // The alerts are read once per session, so that the bells show the user's alerts.
    if (m_alerts && !m_alerts->lastLoaded() && !m_alerts->busy() && !m_alerts->failureCode())
        launch(m_alerts->refresh());
    // The present state is drawn at once. A cubit that already holds prices therefore shows them
    // without a new fetch, since init() is launched only from NocPriceInitial.
    show(m_cubit.state());
    if (m_cubit.state().is<NocPriceInitial>())
        launch(m_cubit.init());
}

NocPriceByLocationPage::~NocPriceByLocationPage()
{
    // Let go before the members and child widgets are destroyed, so that no state calls show() on
    // a page that is half gone.
    m_subscription = {};
}

bool NocPriceByLocationPage::isStale(const std::optional<QDateTime> &lastFetchedAt,
                                     const QDateTime &now)
{
    // The limit itself still counts as fresh: 21600 seconds gives false and 21601 gives true. A
    // fetch time later than now gives a negative span, which is fresh too.
    return !lastFetchedAt || lastFetchedAt->secsTo(now) > kNocStaleSeconds;
}

qint64 NocPriceByLocationPage::distanceText(double km)
{
    // Adding 0.5 before the floor rounds halves up: 2.5 gives 3, and 2.4 gives 2. The clamp then
    // lifts 0.2 from 0 to 1 and lowers 12000 to 9999.
    const double rounded = std::floor(km + 0.5);
    // Infinity and NaN leave before the cast: clamp() would let NaN through, and turning NaN into
    // an integer is undefined.
    if (!std::isfinite(rounded))
        return 9999;
    return qint64(std::clamp(rounded, 1.0, 9999.0));
}

std::optional<UserType> NocPriceByLocationPage::role()
{
    // The outer optional says whether the storage has been read, the inner one holds what came of
    // it. A user type that could not be told is thus remembered as well, and the storage is read
    // once per page.
    if (!m_role)
        m_role = userTypeFromString(GetSetStorage().getUserType());
    return *m_role;
}

// These are raw pointers into the body and would dangle once it is deleted. m_body and m_prices
// are QPointers, which turn null by themselves, so they are not listed here. A new part pointer
// belongs in this list.
void NocPriceByLocationPage::forgetParts()
{
    m_view = nullptr;
    m_locationRow = nullptr;
    m_bell = nullptr;
    m_calculator = nullptr;
    m_trend = nullptr;
    m_order = nullptr;
    m_stations = nullptr;
    m_admin = nullptr;
    m_pricesSlot = nullptr;
}

void NocPriceByLocationPage::show(const NocPriceState &state)
{
    // The old body is hidden now and deleted from the event loop, because this can run inside a
    // handler of one of its own widgets, such as the retry button, which must outlive that
    // handler.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    // This has to come before buildList(), which fills the pointers again; after it, the accessors
    // would return null for parts that are on show.
    forgetParts();
    const bool loading = state.is<NocPriceInitial>() || state.is<NocPriceLoading>();
    std::optional<QString> error;
    if (state.is<NocPriceError>())
        error = l10n::nocPriceErrBody(this);
    // Loading and error states carry no prices, so an empty NocPriceLoaded gives the list its
    // shape, and the placeholder flag keeps the admin panel out of it.
    QWidget *child = loading || error ? buildList(NocPriceLoaded{}, true) : buildList(state, false);
    auto *view = new ReadStateView({.loading = loading,
                                    .error = error,
                                    .onRetry = [this] { launch(m_cubit.init()); },
                                    .child = child,
                                    .errorIcon = VornaIcon{QStringLiteral("local_gas_station")}},
                                   m_slot->parentWidget());
    // The error was passed as finished text, not as a key, so it has to be set again when the
    // language changes.
    if (error)
        followLanguage(view, [view] { view->setError(l10n::nocPriceErrBody(view)); });
    m_view = view;
    // Kept so that the next show() can remove this view and shownTexts() can search it.
    m_body = view;
    m_slot->addWidget(view);
}

QWidget *NocPriceByLocationPage::buildList(const NocPriceState &state, bool placeholder)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(kNocSectionGap);
    column->addWidget(text(&l10n::nocPriceByLocationSub,
                           TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    if (const auto *prompt = state.as<NocPriceLocationPromptNeeded>()) {
        // Copied because the row's handler runs long after this call, when the state may have been
        // replaced. The picker opens with no depot marked, as none has been chosen yet.
        const std::vector<NocLocationModel> locations = prompt->locations;
        m_locationRow = new NocLocationRow(
            {.leading = VornaIcon{QStringLiteral("place")},
             .title = &l10n::chooseYourLocation,
             .chevron = true,
             .onCard = true},
            [this, locations] { openPicker(locations, std::nullopt); });
        column->addWidget(m_locationRow);
    } else if (const auto *loaded = state.as<NocPriceLoaded>()) {
        // The price section gets a layout of its own, so selectFuel() can swap it in place and
        // leave the line above and the admin panel below as they are.
        m_pricesSlot = new QVBoxLayout;
        m_pricesSlot->setContentsMargins(0, 0, 0, 0);
        column->addLayout(m_pricesSlot);
        m_prices = buildPrices(*loaded);
        m_pricesSlot->addWidget(m_prices);
    }
    if (!placeholder && role() == UserType::admin) {
        // The admin panel comes from a builder found among the providers, so this page needs to
        // know nothing of its content. Without a slot, or with an empty builder, an admin sees the
        // same page as others and m_admin stays null.
        if (const auto *slot = ProviderScope::find<NocPriceAdminSlot>(this); slot && slot->build) {
            m_admin = slot->build(this);
            column->addWidget(m_admin);
        }
    }
    // Takes up the spare height, so that short content stays at the top instead of being spread
    // out.
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    // Lets the content take the width of the viewport, so its rows wrap and stretch with the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

void NocPriceByLocationPage::selectFuel(const QString &fuel)
{
    // A tap on the fuel already shown would only rebuild the same section and lose what the
    // calculator holds.
    if (fuel == m_fuel)
        return;
    m_fuel = fuel;
    // With no prices on show, only the choice is kept; the next buildPrices() reads m_fuel and
    // draws that fuel.
    const auto *loaded = m_cubit.state().as<NocPriceLoaded>();
    if (!loaded || !m_pricesSlot)
        return;
    if (m_prices) {
        // Hidden at once, since the deferred deletion would otherwise leave the old and the new
        // section on show together for a moment.
        m_prices->hide();
        m_prices->deleteLater();
    }
    m_prices = buildPrices(*loaded);
    m_pricesSlot->addWidget(m_prices);
}

QWidget *NocPriceByLocationPage::buildPrices(const NocPriceLoaded &loaded)
{
    // selectFuel() comes here without forgetParts(), so the parts of the old section are cleared
    // here. Going from LPG to petrol, for example, builds no order button, and m_order would
    // otherwise keep pointing at the old one. m_view and m_admin lie outside the section and stay
    // valid.
    m_bell = nullptr;
    m_calculator = nullptr;
    m_trend = nullptr;
    m_order = nullptr;
    m_stations = nullptr;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kNocSectionGap);

    // The key stays empty unless the depot was chosen as the nearest. A distance of 3.4 km is put
    // into the text as "3".
    TextKey distance;
    if (loaded.distanceKm) {
        const QString km = QString::number(distanceText(*loaded.distanceKm));
        distance = [km](const QWidget *context) { return l10n::nocNearestToYou(context, km); };
    }
    // The id and the location are copied for the lambdas, because loaded is a reference that need
    // not last as long as the row. The list of depots is instead asked from the cubit at the tap,
    // so the picker opens with the current one.
    const qint64 shownId = loaded.location.id;
    const NocLocationModel location = loaded.location;
    m_locationRow = new NocLocationRow({.leading = VornaIcon{QStringLiteral("place")},
                                        .title = [location](const QWidget *context) {
                                            return location.displayName(languageOf(context));
                                        },
                                        .subtitle = distance,
                                        .chevron = true,
                                        .onCard = true},
                                       [this, shownId] { openPicker(m_cubit.locations(), shownId); });
    column->addWidget(m_locationRow);
    column->addWidget(fuelSegments(m_fuel, [this](const QString &fuel) {
        // Rebuilt after this turn: the segment that was tapped is still in its handler.
        QMetaObject::invokeMethod(this, [this, fuel] { selectFuel(fuel); }, Qt::QueuedConnection);
    }));

    // Null when the depot has no price for this fuel: the card then says so, and the calculator,
    // trend and history are left out. The pointer reaches into loaded and is used during this call
    // only; the widgets take the values they need.
    const NocFuelPrice *price = loaded.price.fuel(m_fuel);
    column->addWidget(buildPriceCard(loaded, price));

    const std::optional<QDateTime> fetched = loaded.price.lastFetchedAt;
    auto *fresh = new QWidget;
    auto *freshColumn = new QVBoxLayout(fresh);
    freshColumn->setContentsMargins(Spacing::s4, 0, Spacing::s4, 0);
    freshColumn->setSpacing(Spacing::s4);
    if (fetched) {
        // The age is worked out each time the text is read, from this copy of the instant, rather
        // than fixed when the section is built.
        const QDateTime at = *fetched;
        freshColumn->addWidget(new KitText(
            {.key = [at](const QWidget *context) -> QString {
                 return l10n::nocLastFetched(context, timeAgo(context, at));
             },
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    } else {
        freshColumn->addWidget(text(&l10n::nocAdminNeverFetched,
                                    TextLook{TextStyleName::smRegular, ColorRole::textSecondary}));
    }
    // Judged when the section is built. Prices that were never fetched count as stale, so the line
    // saying so is followed by the warning.
    if (isStale(fetched, Clock::current().now().toUTC())) {
        freshColumn->addWidget(new KitText(
            {.key = &l10n::nocStaleWarning,
             .style = [](const VornaTheme &theme) { return smSemibold(nocWarningColor(theme)); }}));
    }
    column->addWidget(fresh);

    if (price) {
        m_calculator = new NocPriceCalculator(m_fuel, price->price);
        column->addWidget(m_calculator);
        // A trend needs two points to run between. With a single entry the history below is still
        // drawn, and m_trend stays null.
        if (price->history.size() >= 2) {
            m_trend = new NocPriceTrendChart(price->history);
            column->addWidget(m_trend);
        }
        if (!price->history.empty())
            column->addWidget(buildHistory(*price));
    }
    // The advice and the buttons stand outside the check on price, so they are there for a fuel
    // without a price as well.
    column->addWidget(makeNocFuelSafetyCard(m_fuel));
    column->addWidget(buildButtons());
    return section;
}

QWidget *NocPriceByLocationPage::buildPriceCard(const NocPriceLoaded &loaded,
                                                const NocFuelPrice *price)
{
    auto *card = new NocCard;
    QVBoxLayout *column = card->column();
    // Returning here also leaves out the bell, so m_bell stays null and no alert can be set from a
    // card without a price.
    if (!price) {
        column->addWidget(text(&l10n::nocNoPriceForFuel,
                               TextLook{TextStyleName::mdRegular, ColorRole::textSecondary}));
        return card;
    }
    auto *head = new QHBoxLayout;
    // The heading's lambda keeps the fuel it was built for, so it does not change under the old
    // card when m_fuel moves on.
    const QString fuel = m_fuel;
    head->addWidget(new KitText(
                        {.key = [fuel](const QWidget *context) -> QString {
                             return nocFuelLabel(fuel).read(context).value_or(QString()) +
                                    QStringLiteral(" · ") +
                                    nocUnitLabel(fuel).read(context).value_or(QString());
                         },
                         .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}}),
                    1, Qt::AlignVCenter);
    if (m_alerts) {
        // The bell is bound to this fuel and this depot for its whole life; another choice of
        // either gets a new bell through a rebuild.
        m_bell = new NocAlertBell(m_fuel, loaded.location.id, *m_alerts);
        head->addWidget(m_bell, 0, Qt::AlignVCenter);
    }
    column->addLayout(head);
    // Copied out because price points into the state, while the text is formatted again whenever
    // it is read.
    const double amount = price->price;
    column->addWidget(new KitText(
        {.key = [amount](const QWidget *context) { return npr(context, nocMoney(amount)); },
         .style = [](const VornaTheme &theme) {
             TextStyle style = xlSemibold(theme.textPrimary);
             style.size = kNocPriceSize;
             return style;
         }}));
    // The earlier price goes under the badge where it does not fit whole beside it.
    auto *change = new FlowRow(Spacing::s8);
    change->setMiddled(true);
    change->add(new ChangeBadge(price->change));
    // Two conditions must hold: a price that did not change shows no earlier figure even when
    // previousPrice is set, and a change without a known earlier price shows the badge alone.
    if (price->previousPrice && price->change != u"none") {
        const QString was = nocMoney(*price->previousPrice);
        change->add(new KitText(
            {.key = [was](const QWidget *context) { return l10n::nocWasPrice(context, was); },
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    column->addWidget(change);
    if (price->lastUpdatedAt) {
        // The day is the one in Kathmandu, at UTC+5:45: an instant of 18:30 UTC is 00:15 there and
        // falls on the next date. The date is formatted once here, and only the sentence around it
        // is read again with the language.
        const QString date = formatInKathmandu(*price->lastUpdatedAt, kNocDatePattern);
        column->addWidget(new KitText(
            {.key = [date](const QWidget *context) { return l10n::nocLastUpdated(context, date); },
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    // This date is independent of the one above: either, both or neither may be shown.
    if (price->priceDate) {
        const QString date = formatInKathmandu(*price->priceDate, kNocDatePattern);
        column->addWidget(new KitText(
            {.key = [date](const QWidget *context) { return l10n::nocEffectiveDate(context, date); },
             .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    }
    return card;
}

QWidget *NocPriceByLocationPage::buildHistory(const NocFuelPrice &price)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    column->addWidget(makeNocSectionLabel(&l10n::nocPriceHistoryTitle));
    // The entries are drawn in the order they come, without sorting. The caller has made sure that
    // there is at least one, so the title does not stand over an empty list.
    for (const NocPriceHistoryEntry &entry : price.history) {
        auto *card = new NocCard(Spacing::s12);
        auto *lead = new QWidget;
        auto *texts = new QVBoxLayout(lead);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(2);
        const double amount = entry.price;
        auto *figure = new KitText(
            {.key = [amount](const QWidget *context) { return npr(context, nocMoney(amount)); },
             .style = [](const VornaTheme &theme) {
                 TextStyle style = mdSemibold(theme.textPrimary);
                 // Tabular figures give each digit the same width, so the amounts line up from
                 // card to card.
                 style.fontFeatures.push_back({"tnum", 1});
                 return style;
             }});
        texts->addWidget(figure);
        // An entry without a date shows its amount and change alone.
        if (entry.priceDate)
            texts->addWidget(new KitText(
                {.text = formatInKathmandu(*entry.priceDate, kNocDatePattern),
                 .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}}));
        // The amount stays whole: the pill goes under it where both do not fit.
        card->column()->addWidget(
            new FitRow({.lead = lead, .trail = new NocChangePill(entry.change), .whole = {figure}}));
        column->addWidget(card);
    }
    return box;
}

QWidget *NocPriceByLocationPage::buildButtons()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s12);
    // At most one leading button is built. Petrol and diesel lead to the stations on the map; LPG
    // leads to an order, and for customers only, so an admin looking at LPG gets neither and both
    // pointers stay null.
    if (m_fuel != QLatin1String(kNocFuelLpg)) {
        m_stations = new CusButton({.labelKey = &l10n::nocFindStations,
                                    .glyph = VornaIcon{QStringLiteral("map")},
                                    .onPressed = [] { launch(findStations()); }});
        m_stations->setMinimumHeight(kNocPrimaryHeight);
        column->addWidget(m_stations);
    } else if (role() == UserType::customer) {
        // The navigator is looked up at the tap, not when the button is built; where none is found
        // the tap does nothing.
        m_order = new CusButton({.labelKey = &l10n::orderGasTitle, .onPressed = [this] {
                                     if (auto *navigator = VornaNavigator::of(this))
                                         navigator->go(kNavBottomRoute.path() +
                                                       QStringLiteral("?initialTab=0"));
                                 }});
        m_order->setMinimumHeight(kNocPrimaryHeight);
        column->addWidget(m_order);
    }
    column->addWidget(text(&l10n::nocSourceCredit,
                           TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                           Qt::AlignHCenter));
    // A fuel without an address gets no website button, rather than one that opens nothing.
    const QString url = nocFuelPriceUrl(m_fuel);
    if (!url.isEmpty()) {
        auto *site = new CusButton({.labelKey = &l10n::nocOfficialWebsiteBtn,
                                    .glyph = VornaIcon{QStringLiteral("open_in_new")},
                                    .variant = CusButtonVariant::secondary,
                                    .outlined = true,
                                    .onPressed = [this, url] { launch(openLink(this, url)); }});
        site->setObjectName(QStringLiteral("nocOfficialWebsite"));
        column->addWidget(site);
    }
    return box;
}

void NocPriceByLocationPage::openPicker(std::vector<NocLocationModel> locations,
                                        std::optional<qint64> selectedId)
{
    // Selecting a depot needs the cubit and not the page, so the handler captures the cubit's
    // address. The handler for the current location does capture the page, because it shows a
    // message on it.
    NocPriceCubit *cubit = &m_cubit;
    launch(showNocLocationPickerSheet(
        this, {.locations = std::move(locations),
               .selectedId = selectedId,
               .onSelect = [cubit](const NocLocationModel &location) {
                   launch(cubit->selectLocation(location));
               },
               .onUseCurrentLocation = [this] { return useCurrentLocation(); }}));
}

QCoro::Task<NocLocateResult> NocPriceByLocationPage::useCurrentLocation()
{
    // The page can be closed while the location is being found, and the lines after the await use
    // it, so the await goes through an Owner bound to the page.
    const Owner owner(this);
    const NocLocateResult result = co_await owner.call(m_cubit.useCurrentLocation());
    // Only a result with a depot is announced here. The result is returned either way, so the
    // picker that asked can deal with one that has none.
    if (result.location) {
        const QString name = result.location->displayName(languageOf(this));
        showSnack(this, l10n::nocNearestPicked(this, name), SnackType::success);
    }
    co_return result;
}

QStringList NocPriceByLocationPage::shownTexts() const
{
    QStringList texts;
    if (!m_body)
        return texts;
    for (const KitText *label : m_body->findChildren<KitText *>()) {
        // isVisibleTo() asks whether the label would show if the body did, so the texts are found
        // even while the page is off screen. Labels of a section that selectFuel() has hidden but
        // that is not yet deleted are left out.
        if (label->isVisibleTo(m_body))
            texts.append(label->text());
    }
    return texts;
}

}  // namespace vorna
