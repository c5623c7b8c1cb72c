/*
 * Lays out the dealer's home and ties it to two cubits, one for the profile and one for today's
 * figures. State flows one way: a change in the home cubit reaches showState(), which shows, hides
 * and fills the cards, and readTexts() writes the words. Taps flow back as cubit calls or as
 * routes and sheets, and several of these read part of the state again once the route is done. The
 * header and the list must be built before the first showState(), since it uses their widgets. Tab
 * changes and order signals start smaller refreshes.
 */
#include "business_page.h"

#include "business_home_cubit.h"
#include "widgets/accepting_orders_card.h"
#include "widgets/home_card_surface.h"
#include "widgets/home_nav_tile.h"
#include "widgets/in_house_rules_card.h"
#include "features/business/api/offering_edit_sheet.h"
#include "widgets/prices_section.h"
#include "widgets/setup_card.h"
#include "widgets/shortage_notice_card.h"
#include "widgets/today_stats_row.h"

#include "features/business/api/business_routes.h"
#include "features/business/presentation/analytics/dealer_analytics_cubit.h"
#include "features/counter_sale/api/counter_sale_routes.h"
#include "features/loyalty/api/daily_reward_section.h"
#include "features/stock/api/stock_brand_picker_request.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/format/greeting.h"
#include "core/frame/ad_carousel_slot.h"
#include "core/frame/new_sale_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/vorna_bottom_nav_bar.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/header_bell.h"
#include "core/notifications/noticount_cubit.h"
#include "core/notifications/order_change_signal.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/color_math.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/date_utils.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "core/widget/coach_tour/tour_replay_slot.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/dot_loader.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kBusinessHeaderSide = 20;
constexpr int kBusinessHeaderTop = 14;
constexpr qreal kBusinessGreetingOpacity = 0.7;
// Limits how far the text scale enlarges the greeting and the name, so a scale of 3 counts as 2 in
// the header.
constexpr qreal kBusinessNameScaleCap = 2.0;
constexpr int kBusinessAdWidth = 600;
// A name longer than its two lines is drawn smaller, down to this share of its size.
constexpr qreal kBusinessNameLeast = 0.6;

// Shared by the label and by the code that fits its words, so the name is measured in the style
// and line count it is drawn with.
KitText::Args nameArgs()
{
    return {.style = [](const VornaTheme &) { return xl_1Semibold(VornaColors::white); },
            .maxLines = 2};
}

// The business name while it is not known: one bone of the skeleton's colour, as wide as a
// short name and as high as the name's line.
class BusinessNameBone final : public QWidget
{
public:
    // A fixed size, since there is no text yet to take one from.
    explicit BusinessNameBone(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(180, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(VornaColors::white, 0.25));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
};

}  // namespace

BusinessPage::BusinessPage(std::unique_ptr<BusinessHomeCubit> home,
                           std::unique_ptr<DealerAnalyticsCubit> analytics, QWidget *parent)
    : QWidget(parent)
    , m_home(std::move(home))
    , m_analytics(std::move(analytics))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    // Retry reads the normal way, while pull to refresh asks for a fresh read and hands back the
    // task, so the view can follow it to its end.
    m_readState = new ReadStateView({.loading = true,
                                     .onRetry = [this] { launch(load()); },
                                     .child = buildList(),
                                     .errorIcon = {QStringLiteral("error_outline")},
                                     .onRefresh = [this] { return load(true); }});
    // Until the first answer on the connection only a loader shows.
    auto *body = new QWidget(this);
    auto *stages = new QStackedLayout(body);
    auto *waiting = new QWidget(body);
    auto *waitingColumn = new QVBoxLayout(waiting);
    waitingColumn->addWidget(new DotLoader(DotLoaderShape::hexagon, 40, std::nullopt, waiting), 0,
                             Qt::AlignCenter);
    // The order matters: the loader is index 0 and so shows first, and the read state is index 1,
    // which the answered signal switches to.
    stages->addWidget(waiting);
    stages->addWidget(m_readState);
    // A report of being online loads the profile again; a report of being offline starts nothing
    // here.
    auto *online = new ConnectivityWrapper(body, [this](bool isOnline) {
        if (isOnline)
            launch(load());
    });
    connect(online, &ConnectivityWrapper::answered, body,
            [stages] { stages->setCurrentIndex(1); });
    column->addWidget(new VornaScaffold({.body = online, .pattern = true}), 1);

    // The subscriptions are kept as members so that the destructor can drop them before the cubits
    // close.
    m_homeSubscription =
        m_home->listen([this](const BusinessHomeState &state) { showState(state); });
    m_analyticsSubscription = m_analytics->listen([this](const DealerAnalyticsState &state) {
        m_today->show(state, todayDateStringInKathmandu());
    });
    m_tabSubscription =
        NavBottom::activeTab().listen([this](const std::optional<int> &tab) { onTabChanged(tab); });
    m_ordersSubscription = OrderChangeSignal::tick().listen([this](int) { onOrdersChanged(); });
    // Puts the cubit's present state on the widgets at once, without waiting for the first change.
    readTexts();
    showState(m_home->state());
    launch(load());
    launch(m_home->loadProductCount());
    refreshUnreadCount();
    // Registered under the tour's id together with this page; the destructor clears it with the
    // same pair.
    setTourReplay(tourId(), this, [this] { replayTour(); });
    // After the first frame.
    QMetaObject::invokeMethod(
        this, [this] { launch(m_analytics->load(m_home->dealerId())); }, Qt::QueuedConnection);
}

// Stops everything that could call back into the page before it closes the cubits. The child
// widgets outlive this body, as QWidget deletes them later, but the listeners use members that are
// gone by then.
BusinessPage::~BusinessPage()
{
    clearTourReplay(tourId(), this);
    m_homeSubscription = {};
    m_analyticsSubscription = {};
    m_tabSubscription = {};
    m_ordersSubscription = {};
    m_home->close();
    m_analytics->close();
}

// Builds the greeting, the name with its placeholder, and the bell. The name and the placeholder
// share one column, and readTexts() decides which of them shows.
QWidget *BusinessPage::buildHeader()
{
    auto *header = new RoundedPanel({.fill = [](const VornaTheme &t) { return t.primary; }});
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kBusinessHeaderSide, kBusinessHeaderTop, kBusinessHeaderSide,
                            kBusinessHeaderSide);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The contrast is measured on the blend of white over the header colour, because that is what
    // the eye sees; the style itself keeps a translucent white. Below the theme's ratio the
    // greeting turns fully white.
    m_greeting = new KitText({.style = [](const VornaTheme &t) {
        // The light white, unless it reads below the theme's ratio on the header.
        const QColor shown = lerpColor(t.primary, VornaColors::white, kBusinessGreetingOpacity);
        return smRegular(contrastRatio(shown, t.primary) >= t.textContrast
                             ? withOpacity(VornaColors::white, kBusinessGreetingOpacity)
                             : VornaColors::white);
    }});
    m_name = new KitText(nameArgs());
    keepWordsFitting(m_name, nameArgs(), kBusinessNameLeast);
    m_greeting->setMaxTextScale(kBusinessNameScaleCap);
    m_name->setMaxTextScale(kBusinessNameScaleCap);
    texts->addWidget(m_greeting);
    texts->addWidget(m_name);
    m_nameBone = new BusinessNameBone(header);
    texts->addWidget(m_nameBone);
    row->addLayout(texts, 1);
    row->addWidget(new HeaderBell({.onTap = [this] { launch(openNotifications()); },
                                   .background = withOpacity(VornaColors::white, 0.18)},
                                  this),
                   0, Qt::AlignTop);
    return header;
}

// Creates the cards in the order they appear. Which of them are visible is left to showState(), so
// a new card that depends on the state needs its line there as well.
QWidget *BusinessPage::buildList()
{
    // Parented while it is built: the kit's widgets read the texts and looks above them.
    auto *content = new QWidget(this);
    content->setAutoFillBackground(false);
    auto *list = new QVBoxLayout(content);
    const int inset = homeListInset(this);
    list->setContentsMargins(inset, inset, inset, inset);
    list->setSpacing(10);
    m_setup = new SetupCard([this](const QString &key) { launch(openSetupStep(key)); }, content);
    list->addWidget(m_setup);
    list->addWidget(new NewSaleCard([this] { launch(openCounterSale()); }, content));
    m_lent = new HomeNavTile({QStringLiteral("propane_tank"), true},
                             [this] { launch(openLent()); }, content);
    m_lent->setObjectName(QStringLiteral("business-lent-tile"));
    list->addWidget(m_lent);
    m_accepting = new AcceptingOrdersCard(
        {.onToggle = [this](bool value) { launch(m_home->toggleAcceptingOrders(value)); },
         .onRetry = [this] { launch(m_home->retryOffering()); }},
        content);
    list->addWidget(m_accepting);
    list->addWidget(new DailyRewardSection(content));
    // The card gets the save's own task, so it learns from the bool whether the text was saved. It
    // is given the refusal cue too, because saveInHouseRules() plays none.
    m_rules = new InHouseRulesCard([this](QString text) { return m_home->saveInHouseRules(std::move(text)); },
                                   [] { return VornaHaptics::refuseSequence(); }, content);
    list->addWidget(m_rules);
    m_today = new TodayStatsRow(content);
    list->addWidget(m_today);
    m_products = new HomeNavTile({QStringLiteral("storefront"), true},
                                 [this] { launch(openProducts()); }, content);
    m_products->setObjectName(QStringLiteral("business-products-tile"));
    list->addWidget(m_products);
    m_customers = new HomeNavTile({QStringLiteral("people"), true},
                                  [this] { launch(open(kCustomersRoute)); }, content);
    m_customers->setObjectName(QStringLiteral("business-customers-tile"));
    list->addWidget(m_customers);
    m_prices = new PricesSection([this] { launch(openPricesSheet()); }, content);
    list->addWidget(m_prices);
    m_notice = new ShortageNoticeCard(
        {.onSave = [this](ShortageNoticeModel notice) {
             launch(m_home->saveShortageNotice(std::move(notice)));
         },
         .onRetry = [this] { launch(m_home->retryShortageNotice()); }},
        content);
    list->addWidget(m_notice);
    list->addSpacing(8);
    // There may be no carousel, in which case nothing is added.
    if (QWidget *ads = buildAdCarousel(content, {.placement = QStringLiteral("home_banner"),
                                                 .width = kBusinessAdWidth,
                                                 .fit = ImageFit::contain}))
        list->addWidget(ads);
    // Takes up the spare height, so a short list keeps its cards at the top.
    list->addStretch(1);
    return VornaScaffold::scrollingBody(content);
}

// Wraps the cubit's load in a task of this page, which Retry, pull to refresh and the connection
// callback all use.
QCoro::Task<void> BusinessPage::load(bool fresh)
{
    const Owner owner(this);
    QCoro::Task<void> loading = m_home->load(fresh);
    co_await owner.call(std::move(loading));
}

// Can run at any time and any number of times: it sets each widget from the state given and keeps
// nothing of its own.
void BusinessPage::showState(const BusinessHomeState &state)
{
    m_readState->setLoading(state.loading);
    m_readState->setError(state.errorCode ? std::optional(messageCode(*state.errorCode, this))
                                          : std::nullopt);
    readTexts();
    // Without a profile the cards are filled from an empty one, which saves a check at each card;
    // the next line hides the whole list meanwhile.
    const DealerProfileModel profile = state.profile.value_or(DealerProfileModel{});
    m_readState->child()->setVisible(state.profile.has_value());
    // The setup card needs a readiness that says not ready. A profile with no readiness at all
    // hides it.
    const bool setup = profile.readiness && !profile.readiness->ready;
    m_setup->setVisible(setup);
    if (setup)
        m_setup->show(*profile.readiness);
    // Totals of zero cylinders hide the tile: 0 out gives no tile, 3 out shows it.
    const bool lent = state.lent && state.lent->lentOutTotal > 0;
    m_lent->setVisible(lent);
    // Depends on the count being known, not on its size, so a count of 0 still shows the tile.
    m_products->setVisible(state.productCount.has_value());
    m_accepting->show(profile.acceptingOrders, state.offeringStatus);
    m_rules->show(profile.inHouseRules);
    m_prices->show(profile);
    m_notice->show(profile.shortageNotice, state.noticeStatus);
    // Queued, so the tour looks at the page after this update has finished. This is reached on
    // every loaded state; maybeStartTour() keeps it to one start.
    if (state.profile && !state.loading && !state.errorCode)
        QMetaObject::invokeMethod(this, [this] { maybeStartTour(); }, Qt::QueuedConnection);
}

// Sets the words that depend on the language or the state. It reads the cubit's state itself, so a
// language change can call it with no state at hand.
void BusinessPage::readTexts()
{
    const auto [emoji, greeting] = greetingFor(this);
    m_greeting->setText(emoji + u' ' + greeting);
    const BusinessHomeState &state = m_home->state();
    const QString name = state.profile ? state.profile->displayName : QString();
    m_name->setText(name);
    // Fits the new name at once to the width the label has now; with no width there is nothing to
    // fit to.
    if (m_name->width() > 0)
        fitWordsToWidth(*m_name, nameArgs(), m_name->width(), kBusinessNameLeast);
    // Exactly one of the two is set visible. A loaded profile with an empty display name keeps the
    // placeholder.
    m_name->setVisible(!name.isEmpty());
    m_nameBone->setVisible(name.isEmpty());
    // Until the totals are known the tile stays hidden, so its texts can wait.
    if (state.lent) {
        m_lent->setTexts(l10n::lentChip(this),
                         l10n::lentHomeSub(this, int(state.lent->lentOutTotal),
                                           int(state.lent->lentAccounts),
                                           npr(this, double(state.lent->depositHeldTotal))));
    }
    if (state.productCount) {
        m_products->setTexts(l10n::productsTitle(this),
                             formatNumberBasedOnLocale(this, *state.productCount) + u' ' +
                                 l10n::itemsLive(this));
    }
    m_customers->setTexts(l10n::customersTitle(this));
}

// Coming back to the first tab reads the profile again only while setup is unfinished, because a
// step may have been completed elsewhere. An empty tab value also differs from 0 and returns here.
void BusinessPage::onTabChanged(std::optional<int> tab)
{
    if (tab != 0)
        return;
    const std::optional<DealerProfileModel> &profile = m_home->state().profile;
    if (profile && profile->readiness && !profile->readiness->ready)
        launch(m_home->refreshQuietly());
}

// A change in orders can move today's figures and the lent totals; the profile is not read again.
void BusinessPage::onOrdersChanged()
{
    launch(m_analytics->load(m_home->dealerId()));
    launch(m_home->loadLent());
}

// Does nothing when no count cubit is provided above this page.
void BusinessPage::refreshUnreadCount()
{
    if (auto *count = ProviderScope::find<NoticountCubit>(this))
        launch(count->getUnreadNotiCount());
}

// Maps a step of the setup card to the place where it is done. A key not listed here does nothing.
QCoro::Task<void> BusinessPage::openSetupStep(QString stepKey)
{
    const Owner owner(this);
    if (stepKey == u"prices") {
        co_await owner.call(openPricesSheet());
    } else if (stepKey == u"brands") {
        // Raised before the tab is shown, so the request is already set when the tab comes up.
        stockBrandPickerRequest().setValue(true);
        NavBottom::showTab(2);
    } else if (stepKey == u"contactPhone") {
        co_await owner.call(openCompanyDetails());
    }
}

QCoro::Task<void> BusinessPage::openPricesSheet()
{
    const Owner owner(this);
    // A copy, because the state's profile may be replaced while the sheet is open; the sheet works
    // on the profile it was opened with.
    const std::optional<DealerProfileModel> profile = m_home->state().profile;
    if (!profile)
        co_return;
    const VornaSheetOptions options{.backgroundColor = ColorRole::transparent,
                                    .isScrollControlled = true};
    const VornaSheetBuilder builder = [profile](VornaSheet &) {
        return new OfferingEditSheet(*profile);
    };
    const std::optional<DealerProfileModel> edited =
        co_await owner.call(showVornaSheet<DealerProfileModel>(this, builder, options));
    // A sheet closed without a result saves nothing. The cubit takes the prices from the edited
    // profile and the accepting flag from its own.
    if (edited)
        co_await owner.call(m_home->savePrices(*edited));
}

// Finishes when the navigator's push does, which lets the callers below refresh what the route may
// have changed. Without a navigator it returns at once, and their refresh still runs.
QCoro::Task<void> BusinessPage::open(RouteRequest request)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(std::move(request.location), std::move(request.extra)));
}

QCoro::Task<void> BusinessPage::openCounterSale()
{
    const Owner owner(this);
    co_await owner.call(open(kCounterSaleRoute));
    // A sale may have changed what is lent out, so the totals are read again.
    co_await owner.call(m_home->loadLent());
}

QCoro::Task<void> BusinessPage::openLent()
{
    const Owner owner(this);
    // The customers' list opens on the accounts holding lent cylinders.
    RouteRequest request(kCustomersRoute);
    // Passed along with the route, so the plain customers tile and this one share a route and
    // differ only in this value.
    request.extra = QStringLiteral("lent");
    co_await owner.call(open(std::move(request)));
    co_await owner.call(m_home->loadLent());
}

QCoro::Task<void> BusinessPage::openProducts()
{
    const Owner owner(this);
    co_await owner.call(open(kProductsRoute));
    // Items may have been added or taken off sale on that route.
    co_await owner.call(m_home->loadProductCount());
}

QCoro::Task<void> BusinessPage::openCompanyDetails()
{
    const Owner owner(this);
    co_await owner.call(open(kCompanyDetailsEditRoute));
    // The quiet refresh leaves the loading flag alone, so the list stays in view while a new phone
    // number settles its setup step.
    co_await owner.call(m_home->refreshQuietly());
}

QCoro::Task<void> BusinessPage::openNotifications()
{
    const Owner owner(this);
    co_await owner.call(open(kNotificationRoute));
    refreshUnreadCount();
}

// Starts the tour at most once for this page. While the page is hidden the flag stays unset, so a
// later loaded state tries again.
void BusinessPage::maybeStartTour()
{
    if (m_tourStarted || !isVisible())
        return;
    m_tourStarted = true;
    launch(maybeShowCoachTour(this, tourSteps(), tourId()));
}

// Ignores m_tourStarted, so the tour can be replayed as often as asked.
void BusinessPage::replayTour()
{
    replayCoachTour(this, tourSteps(), tourId());
}

// Targets are looked up when a step asks for them, not when the list is made. The guarded pointers
// give null once a widget is gone, and the third target is a tab of the bottom bar, outside this
// page.
std::vector<CoachTourStep> BusinessPage::tourSteps() const
{
    const QPointer<QWidget> accept = m_accepting->block();
    const QPointer<QWidget> prices = m_prices;
    return {
        {.target = [accept] { return accept.data(); },
         .title = l10n::tourBizAcceptTitle(this),
         .body = l10n::tourBizAcceptBody(this)},
        {.target = [prices] { return prices.data(); },
         .title = l10n::tourBizPricesTitle(this),
         .body = l10n::tourBizPricesBody(this)},
        {.target = [] { return VornaBottomNavBar::navTab1Key().data(); },
         .title = l10n::tourBizDispatchTitle(this),
         .body = l10n::tourBizDispatchBody(this)},
    };
}

// These texts were set as plain strings, so a language change has to write them again; the event
// still goes on to QWidget.
void BusinessPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
