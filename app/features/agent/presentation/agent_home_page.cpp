/*
 * Builds the agent's home tab as one scrolling column and fills it from three cubits the page
 * owns: duty, vehicle and earnings. Each cubit's listener redraws its own part, while readTexts()
 * sets the translated words and draws all three states again, so it needs the widgets built first.
 * load() fetches duty and earnings for the first frame, a pull down and the return from a counter
 * sale; vehicle and rules are requested once, at construction. The earnings cubit is separate from
 * the one the earnings page gets from its route.
 */
#include "agent_home_page.h"

#include "agent_earnings_cubit.h"
#include "agent_earnings_page.h"
#include "agent_vehicle_cubit.h"
#include "duty_cubit.h"
#include "widgets/agent_home_tile.h"
#include "widgets/duty_card.h"
#include "widgets/vehicle_picker_sheet.h"

#include "features/business/api/dealer_profile_repository.h"
#include "features/loyalty/api/daily_reward_section.h"
#include "features/tracking/api/delivery_vehicle_look.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/format/greeting.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/new_sale_card.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_bottom_nav_bar.h"
#include "core/navigation/vorna_navigator.h"
#include "core/user_type/staff_identity.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "core/widget/coach_tour/tour_replay_slot.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "features/counter_sale/api/counter_sale_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kAgentHomePadding = 16;
constexpr int kAgentHomeGap = 14;

// Made without words, which are set later, so that a language change can reuse the same widget.
KitText *homeText(std::function<TextStyle(const VornaTheme &)> style)
{
    return new KitText({.style = std::move(style)});
}

// Today's cash in large figures, drawn smaller rather than cut where its tile is narrow.
const KitText::Args kCashArgs{
    .style = [](const VornaTheme &t) { return withTabularNums(xlSemibold(t.textPrimary)); }};

// The label in capitals above the value in large bold type.
VornaCard *statCard(KitText *label, KitText *value)
{
    auto *card = new VornaCard(VornaCard::Direction::column, 14);
    card->boxLayout()->setSpacing(4);
    card->addWidget(label);
    card->addWidget(value);
    return card;
}

}  // namespace

AgentHomePage::AgentHomePage(QWidget *parent)
    : QWidget(parent)
    , m_duty(std::make_unique<DutyCubit>())
    , m_vehicle(std::make_unique<AgentVehicleCubit>())
    , m_earnings(std::make_unique<AgentEarningsCubit>())
{
    QString name;
    bool canViewLedger = false;
    // Without an identity the header has no name, the customers tile is left out and no rules are
    // requested.
    if (const StaffIdentity *identity = ProviderScope::find<StaffIdentity>(parent)) {
        m_dealerId = identity->dealerId();
        m_userId = identity->userId();
        name = identity->name().trimmed();
        canViewLedger = identity->can(QStringLiteral("canViewCustomerLedger"));
    }

    auto *content = new QWidget(this);
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kAgentHomePadding, kAgentHomePadding, kAgentHomePadding,
                               kAgentHomePadding);
    column->setSpacing(kAgentHomeGap);

    // Header.
    auto *header = new QVBoxLayout;
    header->setSpacing(2);
    m_greeting = homeText([](const VornaTheme &t) { return smRegular(t.textSecondary); });
    header->addWidget(m_greeting);
    if (!name.isEmpty()) {
        m_name = homeText([](const VornaTheme &t) { return xlSemibold(t.textPrimary); });
        // Set once here and not in readTexts(), as a name is not translated.
        m_name->setText(name);
        header->addWidget(m_name);
    }
    column->addLayout(header);

    // A walk-in sale from the agent's own stock; the home reloads when the till closes.
    column->addWidget(new NewSaleCard([this] { launch(openCounterSale()); }));

    // The merchant's rules.
    auto *rules = new VornaCard(VornaCard::Direction::row, 14);
    rules->boxLayout()->setSpacing(12);
    rules->boxLayout()->addWidget(
        new KitGlyph({QStringLiteral("assignment")}, 24, ColorRole::primaryOnSurface), 0,
        Qt::AlignTop);
    auto *rulesTexts = new QVBoxLayout;
    rulesTexts->setSpacing(4);
    m_rulesTitle = homeText([](const VornaTheme &t) { return mdSemibold(t.textPrimary); });
    m_rules = homeText([](const VornaTheme &t) { return smRegular(t.textSecondary); });
    rulesTexts->addWidget(m_rulesTitle);
    rulesTexts->addWidget(m_rules);
    rules->boxLayout()->addLayout(rulesTexts, 1);
    column->addWidget(rules);

    // Today's figures.
    m_deliveredLabel = homeText([](const VornaTheme &t) { return xsSemibold(t.textSecondary); });
    m_deliveredToday =
        homeText([](const VornaTheme &t) { return withTabularNums(xlSemibold(t.textPrimary)); });
    m_cashLabel = homeText([](const VornaTheme &t) { return xsSemibold(t.textSecondary); });
    m_cashCollected = new KitText(kCashArgs);
    // Follows later changes of the tile's width; showEarnings() covers changes of the text.
    keepWordsFitting(m_cashCollected, kCashArgs, 0.5);
    // A plain box layout, because readTexts() may turn the row into a column.
    m_stats = new QBoxLayout(QBoxLayout::LeftToRight);
    m_stats->setSpacing(12);
    m_stats->addWidget(statCard(m_deliveredLabel, m_deliveredToday), 1);
    m_stats->addWidget(statCard(m_cashLabel, m_cashCollected), 1);
    column->addLayout(m_stats);

    // Links.
    m_jobs = new AgentHomeTile({QStringLiteral("local_shipping")}, QString(), true,
                               [this] { launch(open(kMyDeliveriesRoute)); });
    column->addWidget(m_jobs);
    // Without the permission the tile is not built at all, which is why readTexts() tests the
    // pointer.
    if (canViewLedger) {
        m_customers = new AgentHomeTile({QStringLiteral("people")}, QString(), false,
                                        [this] { launch(open(kCustomersRoute)); });
        m_customers->setObjectName(QStringLiteral("agent-customers-tile"));
        column->addWidget(m_customers);
    }
    m_earningsTile = new AgentHomeTile({QStringLiteral("payments")}, QString(), false,
                                       [this] { launch(open(kAgentEarningsRoute)); });
    column->addWidget(m_earningsTile);

    // Duty and vehicle.
    m_dutyCard =
        new DutyCard({.onToggle = [this](bool wanted) { launch(m_duty->toggle(wanted)); }});
    column->addWidget(m_dutyCard);
    m_vehicleTile = new AgentHomeTile({QStringLiteral("two_wheeler")}, QString(), false,
                                      [this] { launch(pickVehicle()); });
    m_vehicleTile->setObjectName(QStringLiteral("agent-vehicle-tile"));
    // Hidden until the vehicle has loaded; showVehicle() decides from then on.
    m_vehicleTile->hide();
    column->addWidget(m_vehicleTile);
    column->addWidget(new DailyRewardSection(content));
    column->addStretch(1);

    auto *refresh =
        new VornaRefreshIndicator([this] { return load(); }, VornaScaffold::scrollingBody(content));
    auto *frame = new VornaScaffold({.body = refresh}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    m_dutySubscription =
        m_duty->listen([this](const DutyState &state) { m_dutyCard->show(state); });
    m_vehicleSubscription =
        m_vehicle->listen([this](const AgentVehicleState &state) { showVehicle(state); });
    m_earningsSubscription =
        m_earnings->listen([this](const AgentEarningsState &state) { showEarnings(state); });
    // Comes after the last widget is built, since it writes to nearly all of them, and gives the
    // page its words before any answer arrives.
    readTexts();
    // These two are not part of load(), so a pull down does not ask for them again.
    launch(m_vehicle->load());
    launch(loadRules());
    // The callback holds this page's pointer, so the destructor has to clear the slot under the
    // same id and owner.
    setTourReplay(tourId(), this, [this] { replayTour(); });
    // After the first frame.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Launched and not awaited, so the tour does not wait for the figures.
            launch(load());
            launch(maybeShowCoachTour(this, tourSteps(), tourId()));
        },
        Qt::QueuedConnection);
}

AgentHomePage::~AgentHomePage()
{
    clearTourReplay(tourId(), this);
    // The listeners write to child widgets, so they are dropped before the cubits close and before
    // those widgets go.
    m_dutySubscription = {};
    m_vehicleSubscription = {};
    m_earningsSubscription = {};
    m_duty->close();
    m_vehicle->close();
    m_earnings->close();
}

QCoro::Task<void> AgentHomePage::load()
{
    const Owner owner(this);
    // A QCoro task starts running when it is called, so both requests are under way before the
    // first await; awaiting each call directly would run them one after the other.
    QCoro::Task<void> duty = m_duty->load();
    QCoro::Task<void> earnings = m_earnings->load(m_dealerId, m_userId);
    co_await owner.call(std::move(duty));
    co_await owner.call(std::move(earnings));
}

QCoro::Task<void> AgentHomePage::loadRules()
{
    const Owner owner(this);
    // With no dealer there is nothing to ask for, and the text for "no rules" stays.
    if (m_dealerId.isEmpty())
        co_return;
    const DealerProfileRepository repository = DealerProfileRepository().ownedBy(owner);
    auto profile = co_await owner.attempt(asApiFailure(repository.fetch(m_dealerId)));
    // A failure is not shown: the card keeps the text it had.
    if (!profile)
        co_return;
    // Kept in a member so that readTexts() can put it back after a language change. Rules of
    // blanks only trim to an empty text and count as none.
    m_rulesValue = profile.value().inHouseRules.trimmed();
    readTexts();
}

QCoro::Task<void> AgentHomePage::open(RouteRequest request)
{
    const Owner owner(this);
    // With no navigator the task simply ends, and a caller that awaits it carries on.
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    // Awaited, so open() ends when the push does; openCounterSale() relies on this to time its
    // reload.
    co_await owner.call(navigator->push(std::move(request.location), std::move(request.extra)));
}

QCoro::Task<void> AgentHomePage::openCounterSale()
{
    const Owner owner(this);
    QCoro::Task<void> sale = open(kCounterSaleRoute);
    co_await owner.call(std::move(sale));
    // Runs whatever came of the sale, so a till closed without selling also refreshes duty and
    // figures.
    QCoro::Task<void> reload = load();
    co_await owner.call(std::move(reload));
}

QCoro::Task<void> AgentHomePage::pickVehicle()
{
    const Owner owner(this);
    const auto *loaded = m_vehicle->state().as<AgentVehicleLoaded>();
    // Copied before the sheet opens, because the pointer leads into the cubit's state, which may
    // be replaced while the sheet is awaited.
    const std::optional<DeliveryVehicle> current = loaded ? loaded->vehicle : std::nullopt;
    const QString title = l10n::vehicleAskTitle(this);
    const QString body = l10n::vehicleAskBody(this);
    const VornaSheetOptions options{
        .backgroundColor = ColorRole::surface, .isScrollControlled = true, .showDragHandle = true};
    // Captures copies only, so building the sheet does not reach back into this coroutine or the
    // page.
    const VornaSheetBuilder builder = [current, title, body](VornaSheet &) {
        return new VehiclePickerSheet(current, title, body);
    };
    const std::optional<DeliveryVehicle> chosen =
        co_await owner.call(showVornaSheet<DeliveryVehicle>(this, builder, options));
    // A sheet closed without a choice gives no value, and the vehicle stays as it is.
    if (chosen)
        co_await owner.call(m_vehicle->choose(*chosen));
}

void AgentHomePage::showEarnings(const AgentEarningsState &state)
{
    // In any state but loaded both figures read 0, so the tiles are filled from the start.
    const auto *loaded = state.as<AgentEarningsLoaded>();
    m_deliveredToday->setText(
        formatNumberBasedOnLocale(this, loaded ? loaded->model.todayCount : 0));
    m_cashCollected->setText(npr(this, double(loaded ? loaded->model.todayTotal : 0)));
    // The new amount may be wider than the one fitted before, say after going from 0 to 125000, so
    // it is fitted again with the same arguments as in the constructor. A width of 0 gives nothing
    // to fit to.
    if (m_cashCollected->width() > 0)
        fitWordsToWidth(*m_cashCollected, kCashArgs, m_cashCollected->width(), 0.5);
}

void AgentHomePage::showVehicle(const AgentVehicleState &state)
{
    const auto *loaded = state.as<AgentVehicleLoaded>();
    // The tile shows in the loaded state only. Loaded without a vehicle still shows it, with a
    // question as its title, so that the agent can pick one.
    m_vehicleTile->setVisible(loaded != nullptr);
    if (!loaded)
        return;
    if (loaded->vehicle) {
        m_vehicleTile->setIcon(deliveryVehicleIcon(*loaded->vehicle));
        m_vehicleTile->setTitle(vehicleLabel(this, *loaded->vehicle));
    } else {
        m_vehicleTile->setIcon({QStringLiteral("two_wheeler")});
        m_vehicleTile->setTitle(l10n::vehicleAskTitle(this));
    }
}

void AgentHomePage::readTexts()
{
    const auto [emoji, greeting] = greetingFor(this);
    m_greeting->setText(emoji + u' ' + greeting);
    m_rulesTitle->setText(l10n::merchantsRules(this));
    m_rules->setText(m_rulesValue.isEmpty() ? l10n::noRulesSet(this) : m_rulesValue);
    m_deliveredLabel->setText(l10n::deliveredToday(this).toUpper());
    m_cashLabel->setText(l10n::dayEndCollected(this).toUpper());
    m_jobs->setTitle(l10n::assignedJobsTitle(this));
    if (m_customers)
        m_customers->setTitle(l10n::customersTitle(this));
    m_earningsTile->setTitle(l10n::todaysEarningsTitle(this));
    // Decided anew on each call, so the two cards change between side by side and stacked only
    // when readTexts() runs.
    m_stats->setDirection(useStackedLayout(this) ? QBoxLayout::TopToBottom
                                                 : QBoxLayout::LeftToRight);
    // The states hold no translated words, so drawing them again puts labels and number formats in
    // the present language without a request.
    m_dutyCard->show(m_duty->state());
    showEarnings(m_earnings->state());
    showVehicle(m_vehicle->state());
}

std::vector<CoachTourStep> AgentHomePage::tourSteps() const
{
    // Guarded pointers, as the steps may outlive these widgets: a target that is gone then comes
    // back as null and not as a dangling address. The second step's target is a tab of the bottom
    // bar, outside this page, looked up when asked for.
    const QPointer<QWidget> duty = m_dutyCard->card();
    const QPointer<QWidget> earnings = m_earningsTile;
    return {
        {.target = [duty] { return duty.data(); },
         .title = l10n::adminRosterOnDuty(this),
         .body = l10n::tourAgentDutyBody(this)},
        {.target = [] { return VornaBottomNavBar::navTab1Key().data(); },
         .title = l10n::tourAgentJobsTitle(this),
         .body = l10n::tourAgentJobsBody(this)},
        {.target = [earnings] { return earnings.data(); },
         .title = l10n::earningsTitle(this),
         .body = l10n::tourAgentEarningsBody(this)},
    };
}

void AgentHomePage::replayTour()
{
    // A page that is hidden, for instance behind another tab, ignores the request.
    if (isVisible())
        replayCoachTour(this, tourSteps(), tourId());
}

void AgentHomePage::changeEvent(QEvent *event)
{
    // Rewrites the words in place; the widgets and the cubits' states stay, and nothing is loaded
    // again.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
