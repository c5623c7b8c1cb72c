/*
 * Lays out the customer's home page and keeps its cards in step with the order, checklist and
 * address holders. A refresh runs through startRefresh() to checkPermissionStatus(), which copies
 * the current address into the page's position fields and asks the order holder for coverage. The
 * answer comes back through a subscription to showCoverage(), which chooses the one coverage card
 * to show. Those cards are built when first needed, then hidden and shown again. readTexts() and
 * readIdentity() refill the texts after a change of language, text scale or position.
 */
#include "customer_order_page.h"

#include "home_card.h"
#include "home_credit_card.h"
#include "home_inline_banner.h"
#include "home_order.h"
#include "order_action_tile.h"
#include "price_dashbord_widget.h"

#include "features/credit/api/my_credit_cubit.h"
#include "features/customer_home/presentation/cubit/home_checklist_cubit.h"
#include "features/customer_home/presentation/widgets/home_checklist_card.h"
#include "features/customer_home/presentation/widgets/request_area.h"
#include "features/order/api/delivery_location_bottom_sheet.h"
#include "features/order/api/order_cubit.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/greeting.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/home_refresh_hook.h"
#include "core/navigation/vorna_navigator.h"
#include "core/notifications/header_bell.h"
#include "core/notifications/noticount_cubit.h"
#include "core/theme/color_math.h"
#include "core/user_type/active_role.h"
#include "core/utils/app_permission.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "core/widget/coach_tour/coach_tour_step.h"
#include "core/widget/coach_tour/tour_replay_slot.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"
#include "core/widget/kit/window_lifecycle.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "features/setting/api/setting_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kHomeContentMaxWidth = 1040;
constexpr int kHomeSide = 14;
constexpr int kHomeBottom = 90;
constexpr int kHomeGap = 12;
constexpr int kHomeHeaderTop = 14;
constexpr int kHomeHeaderSide = 20;
constexpr qreal kHomeGreetingOpacity = 0.7;
constexpr qreal kHomeNameScaleCap = 2.5;
constexpr double kHomeGreetingContrast = 4.5;

// The same grey whatever the theme; the parameter is there to fit the banner's background
// callback.
QColor homeSlate(const VornaTheme &)
{
    return VornaColors::gray700;
}

// The placeholder bars of a coverage check under way.
QWidget *coverageLoadingCard()
{
    auto *card = new HomeCard;
    // A width of 0 sets no fixed width, so bar(0, 42, 8) fills the column while bar(140, 14, 4)
    // stays 140 px wide.
    const auto bar = [](int width, int height, qreal radius) {
        auto *panel = new RoundedPanel(
            {.radius = radius, .fill = [](const VornaTheme &t) { return t.surfaceSubtle; }});
        panel->setFixedHeight(height);
        if (width > 0)
            panel->setFixedWidth(width);
        return panel;
    };
    card->column()->addWidget(bar(140, 14, 4));
    card->column()->addWidget(bar(0, 42, 8));
    return card;
}

}  // namespace

// The order and address holders are looked up from the parent, while the checklist and credit
// holders are made here and closed by the destructor. The widgets must exist before readTexts(),
// showCoverage() or a subscription runs, because these use the banners, the location card and the
// connectivity wrapper without a null check.
CustomerOrderPage::CustomerOrderPage(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_orders(read<OrderCubit>(parent))
    , m_book(read<AddressBook>(parent))
    , m_checklist(std::make_unique<HomeChecklistCubit>())
    , m_credit(std::make_unique<MyCreditCubit>())
    , m_lifecycle(new WindowLifecycle(this))
{
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addWidget(buildHeader());

    m_offlineBanner = new HomeInlineBanner({.icon = {QStringLiteral("wifi_off")},
                                            .foreground = ColorRole::white,
                                            .background = homeSlate});
    // Starts hidden, like the other banners; showCoverage() decides when it appears.
    m_offlineBanner->hide();
    listColumn->addWidget(m_offlineBanner);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kHomeSide, kHomeSide, kHomeSide, kHomeBottom);
    // Hidden parts take no space, nor the 12 px above them.
    column->setSpacing(kHomeGap);
    column->addWidget(buildAddressCard());
    m_creditCard = new HomeCreditCard(*m_credit, this);
    column->addWidget(m_creditCard);

    m_notificationBanner =
        new HomeInlineBanner({.icon = {QStringLiteral("notifications_off")},
                              .foreground = ColorRole::danger,
                              .background = [](const VornaTheme &t) { return t.dangerTint; },
                              .onTap = [this] { launch(bannerTapped()); }});
    m_notificationBanner->hide();
    column->addWidget(m_notificationBanner);

    m_denied = makeLocationOffCard();
    m_denied->hide();
    column->addWidget(m_denied);

    // Everything that depends on a known position sits in this one widget, so hiding it hides the
    // stock banners, the checklist and the coverage cards together.
    m_coverage = new QWidget;
    m_coverageColumn = new QVBoxLayout(m_coverage);
    m_coverageColumn->setContentsMargins(0, 0, 0, 0);
    m_coverageColumn->setSpacing(kHomeGap);
    const auto stockBanner = [] {
        auto *banner =
            new HomeInlineBanner({.icon = {QStringLiteral("warning_amber")},
                                  .foreground = ColorRole::onAccentTint,
                                  .background = [](const VornaTheme &t) { return t.accentTint; }});
        banner->hide();
        return banner;
    };
    m_lowStock = stockBanner();
    m_shortage = stockBanner();
    m_coverageColumn->addWidget(m_lowStock);
    m_coverageColumn->addWidget(m_shortage);
    column->addWidget(m_coverage);
    column->addStretch(1);

    // At most the page content width, centred.
    content->setMaximumWidth(kHomeContentMaxWidth);
    auto *centred = new QHBoxLayout;
    // The content has the only stretch factor, so it grows first, up to its maximum; the two
    // spacers share what is left. In a list 1440 px wide the content gets 1040 px and each side
    // 200 px.
    centred->addStretch(0);
    centred->addWidget(content, 1);
    centred->addStretch(0);
    listColumn->addLayout(centred, 1);

    m_refresh =
        new VornaRefreshIndicator([this] { return refresh(); }, VornaScaffold::scrollingBody(list));
    m_connectivity =
        new ConnectivityWrapper(m_refresh, [this](bool online) { onlineChanged(online); });
    // An answer from the wrapper redraws the page, and showCoverage() reads the online state from
    // the wrapper itself. A change of that state also goes to onlineChanged(), which may start a
    // refresh.
    connect(m_connectivity, &ConnectivityWrapper::answered, this, [this] { showCoverage(); });
    auto *frame = new VornaScaffold({.body = m_connectivity,
                                     .backgroundColor = ColorRole::primaryTint,
                                     .pattern = true,
                                     .fullWidth = true},
                                    this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    readTexts();
    readIdentity();
    // The text scale caps the name and sets the line limits.
    onAppearanceChange(this, [this] {
        readTexts();
        readIdentity();
    });
    m_orderSubscription = m_orders.listen([this](const OrderState &) { showCoverage(); });
    m_checklistSubscription =
        m_checklist->listen([this](const HomeChecklistState &) { showCoverage(); });
    m_addressSubscription =
        m_book.listenCurrent([this](const AddressState &address) { onAddress(address); });
    connect(m_lifecycle, &WindowLifecycle::resumed, this, [this] { startRefresh(); });

    // Both are registered with this page's pointer, and the destructor passes the same pointer to
    // take them back.
    setHomeRefreshHook(this, [this] { startRefresh(); });
    setTourReplay(tourId(), this, [this] { replayTour(); });
    // Draws from the state the holders already have, so the page is consistent before the refresh
    // below gets its first answer.
    showCoverage();
    startRefresh();
    m_checklist->load();
    launch(m_credit->load());
}

// The subscriptions are dropped before the two holders are closed, so that no listener calls
// showCoverage() on a page that is being torn down.
CustomerOrderPage::~CustomerOrderPage()
{
    clearHomeRefreshHook(this);
    clearTourReplay(tourId(), this);
    m_orderSubscription = {};
    m_checklistSubscription = {};
    m_addressSubscription = {};
    m_checklist->close();
    m_credit->close();
}

VornaStateCard *CustomerOrderPage::makeLocationOffCard()
{
    // "Off" here means that the current address has no valid coordinates, so the button opens the
    // address editor and not a permission page.
    return new VornaStateCard({.kind = VornaStateKind::permissionDenied,
                               .title = l10n::locationIsOff(this),
                               .body = l10n::locationOffBody(this),
                               .actionLabel = l10n::setYourLocation(this),
                               .onAction = [this] { launch(openAddressEditor()); },
                               .icon = {QStringLiteral("location_off")}},
                              std::nullopt, this);
}

QWidget *CustomerOrderPage::buildHeader()
{
    auto *header = new RoundedPanel({.fill = [](const VornaTheme &t) { return t.primary; }});
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kHomeHeaderSide, kHomeHeaderTop, kHomeHeaderSide, kHomeHeaderSide);
    row->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    // The contrast needs an opaque colour, so the translucent white is first mixed with the header
    // colour as the eye would see it. On a #767676 header the mix reads at about 3.1:1, below the
    // limit, and the greeting is drawn in full white; on a black header it reads at about 10:1 and
    // the light white stays.
    m_greeting = new KitText({.style = [](const VornaTheme &t) {
        // The light white, unless it reads below 4.5:1 on the header.
        const QColor shown = lerpColor(t.primary, VornaColors::white, kHomeGreetingOpacity);
        return smRegular(contrastRatio(shown, t.primary) >= kHomeGreetingContrast
                             ? withOpacity(VornaColors::white, kHomeGreetingOpacity)
                             : VornaColors::white);
    }});
    m_name =
        new KitText({.style = [](const VornaTheme &) { return xlSemibold(VornaColors::white); },
                     .maxLines = 2});
    texts->addWidget(m_greeting);
    texts->addWidget(m_name);
    row->addLayout(texts, 1);
    row->addWidget(new HeaderBell({.onTap = [this] { launch(openNotifications()); }}, this), 0,
                   Qt::AlignTop);
    return header;
}

QWidget *CustomerOrderPage::buildAddressCard()
{
    m_addressCard = new HomeCard([this] { launch(pickDeliveryLocation()); });
    m_addressCard->setObjectName(QStringLiteral("home-address-card"));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new KitGlyph({QStringLiteral("location_on")}, 24, ColorRole::primaryOnSurface),
                   0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_addressCaption =
        new KitText({.style = [](const VornaTheme &t) { return xsSemibold(t.textSecondary); },
                     .letterSpacing = 0.6});
    m_addressText = new KitText(
        {.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }, .maxLines = 2});
    texts->addWidget(m_addressCaption);
    texts->addWidget(m_addressText);
    row->addLayout(texts, 1);
    row->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, 24, ColorRole::textMuted), 0,
                   Qt::AlignVCenter);
    m_addressCard->column()->addLayout(row);
    return m_addressCard;
}

// Refills the texts that follow the language, the position or the text scale. It may run before
// the no-merchant and out-of-stock cards exist, hence the null checks; title and body of the
// no-merchant card are created together, so one check covers both.
void CustomerOrderPage::readTexts()
{
    m_offlineBanner->setTexts({}, l10n::offlineCanCallMerchant(this));
    m_notificationBanner->setTexts({}, l10n::notiDisabledMessage(this));
    m_lowStock->setTexts(l10n::stockRunningLowTitle(this), l10n::stockRunningLowBody(this));
    m_addressCaption->setText(l10n::deliverToLabel(this).toUpper());
    m_addressText->setText(m_location.isEmpty() ? l10n::setYourLocation(this) : m_location);
    const bool stacked = useStackedLayout(this);
    // The arguments carry text, style and line limit together, so the text just set is read back
    // to go with the new limit: six lines in the stacked layout, otherwise two.
    KitText::Args address{.text = m_addressText->text(),
                          .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); },
                          .maxLines = stacked ? 6 : 2};
    m_addressText->setArgs(std::move(address));
    const auto [emoji, greeting] = greetingFor(this);
    m_greeting->setText(emoji + u' ' + greeting);
    if (m_noMerchantTitle) {
        m_noMerchantTitle->setText(l10n::noMerchantTitle(this));
        m_noMerchantBody->setText(l10n::noMerchantBody(this));
    }
    if (m_outOfStockReason)
        m_outOfStockReason->setText(l10n::reasonOutOfStock(this));
}

// A name that is blank after trimming gives way to the phone number; without an ActiveRole
// provider the line is empty.
void CustomerOrderPage::readIdentity()
{
    QString shown;
    if (const ActiveRole *role = ProviderScope::find<ActiveRole>(this)) {
        shown = role->name().trimmed();
        if (shown.isEmpty())
            shown = role->phoneNumber();
    }
    KitText::Args name{.text = shown,
                       .style = [](const VornaTheme &) { return xlSemibold(VornaColors::white); },
                       .maxLines = useStackedLayout(this) ? 4 : 2};
    m_name->setArgs(std::move(name));
    // The name follows the user's text scale only up to the cap: 1.3 stays 1.3, while 3.0 becomes
    // 2.5.
    m_name->setTextScale(qMin(MediaSettings::of(this).textScale, kHomeNameScaleCap));
}

void CustomerOrderPage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        // The state cards' texts are their own: built again in the new language.
        VornaStateCard *locationOff = makeLocationOffCard();
        // replaceWidget() hands back the layout item of the old card, which the caller owns, and
        // leaves the old widget alive, so the two are deleted separately. The new card's
        // visibility is set by showCoverage() below.
        delete m_denied->parentWidget()->layout()->replaceWidget(m_denied, locationOff);
        delete m_denied;
        m_denied = locationOff;
        // Without this, showError() would find the same message and show the card again in the old
        // language.
        dropErrorCard();
        showCoverage();
    }
}

void CustomerOrderPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page has no subscription to the role, so a name changed while the page was hidden is
    // picked up here.
    readIdentity();
}

// Gives "12.9,77.6" for the parts "12.9" and "77.6"; with both parts cleared the result is "," and
// not an empty string.
QString CustomerOrderPage::coordinateText() const
{
    return m_lat + u',' + m_lng;
}

// The shared entry for the resumed window, the home refresh hook, a new address, a restored
// connection and the return from pages opened here. It returns at once, so callers must not expect
// fresh fields after it.
void CustomerOrderPage::startRefresh()
{
    launch(checkPermissionStatus());
}

QCoro::Task<void> CustomerOrderPage::checkPermissionStatus()
{
    // Waiting through the owner ends this coroutine with OwnerGone if the page is destroyed
    // meanwhile, so the members below are not touched after that.
    const Owner owner(this);
    AppPermission permission;
    const bool granted = co_await owner.call(permission.isNotificationGranted());
    m_notificationsOff = !granted;
    // Read after the permission answer, so an address chosen during that wait is the one used.
    const AddressState address = m_book.currentAddress();
    if (GetSetStorage::hasValidCoordinates(address.locationRaw)) {
        // value() gives an empty string for a missing part instead of reading out of range. "12.9,
        // 77.6" becomes "12.9" and "77.6" after trimming.
        const QStringList parts = address.locationRaw.split(u',');
        m_locationOff = false;
        m_location = address.location;
        m_lat = parts.value(0).trimmed();
        m_lng = parts.value(1).trimmed();
        getUnreadNotiCount();
        // Not awaited: the result arrives as order states through the subscription, while the
        // lines below already draw the new address.
        launch(m_orders.availableatlocation(this, address.locationRaw));
    } else {
        // Label and both coordinates are cleared together, so that no later request or card
        // combines parts of an old position.
        m_locationOff = true;
        m_location.clear();
        m_lat.clear();
        m_lng.clear();
    }
    readTexts();
    showCoverage();
}

// The refresh indicator's task waits for the saved addresses only; the coverage check and the
// checklist are launched and go on by themselves. The addresses come first because the default one
// may become the current address that the coverage check reads.
QCoro::Task<void> CustomerOrderPage::refresh()
{
    const Owner owner(this);
    QCoro::Task<void> saved = reloadSavedAddresses();
    co_await owner.call(std::move(saved));
    startRefresh();
    m_checklist->load();
}

QCoro::Task<void> CustomerOrderPage::reloadSavedAddresses()
{
    const Owner owner(this);
    // OwnerGone has to travel on, so that refresh() stops as well; caught by the general handler,
    // it would look like an ordinary failure. Other failures end quietly and leave the current
    // address as it was, and refresh() carries on with it.
    try {
        co_await owner.call(m_book.reloadSaved());
    } catch (const OwnerGone &) {
        throw;
    } catch (...) {
        co_return;
    }
    // Without a default address the current one is kept.
    if (const std::optional<SavedAddressModel> chosen = m_book.defaultAddress())
        m_book.setCurrentAddress(chosen->toAddressState());
}

void CustomerOrderPage::onAddress(const AddressState &address)
{
    // An address without valid coordinates is passed over here; the next refresh finds it and
    // turns the page to the location card.
    if (GetSetStorage::hasValidCoordinates(address.locationRaw))
        startRefresh();
}

void CustomerOrderPage::onlineChanged(bool online)
{
    m_online = online;
    showCoverage();
    // Going offline only redraws. Coming back online also asks again, since the shown answer may
    // date from before the break.
    if (online)
        startRefresh();
}

void CustomerOrderPage::getUnreadNotiCount()
{
    // The counter is optional: without a provider above the page nothing is read.
    if (auto *count = ProviderScope::find<NoticountCubit>(this))
        launch(count->getUnreadNotiCount());
}

// Redraws everything from the current fields and holder states, so it can be called at any time
// and any number of times. Whoever changes m_notificationsOff or m_locationOff must call it for
// the change to show.
void CustomerOrderPage::showCoverage()
{
    m_online = m_connectivity->isOnline();
    m_offlineBanner->setVisible(!m_online);
    m_notificationBanner->setVisible(m_notificationsOff);
    m_denied->setVisible(m_locationOff);
    m_coverage->setVisible(!m_locationOff);
    // The container is hidden by now, so the cards in it can keep their old content until a
    // position is known.
    if (m_locationOff)
        return;

    // A local copy on purpose: dealer points into it below and must stay valid to the end of this
    // method. It stays null when the state carries no merchant.
    const OrderState state = m_orders.state();
    const DealerSummary *dealer = nullptr;
    if (const auto *available = state.as<OrderAvailable>(); available && available->coverage.dealer)
        dealer = &*available->coverage.dealer;
    // An out-of-stock dealer still covers the address: its notices show too.
    if (const auto *outOfStock = state.as<OrderOutofstock>();
        outOfStock && outOfStock->coverage.dealer)
        dealer = &*outOfStock->coverage.dealer;
    showStockBanners(dealer);
    // The checklist gets the merchant only while stock is available; an out-of-stock merchant
    // counts there as no cover, though its stock banners are shown.
    showChecklist(state.is<OrderAvailable>() ? dealer : nullptr);

    // Hides all five cards first, so that the single branch taken below leaves exactly one
    // visible. Cards not built yet are null; the casts give the list one element type.
    for (QWidget *card :
         {m_loading, static_cast<QWidget *>(m_error), static_cast<QWidget *>(m_noMerchant),
          static_cast<QWidget *>(m_outOfStock), static_cast<QWidget *>(m_order)}) {
        if (card)
            card->hide();
    }
    // The state before any request looks the same as a check under way, so the page does not claim
    // that no merchant exists before it has asked.
    if (state.is<OrderInitial>() || state.is<OrderLoading>()) {
        if (!m_loading) {
            m_loading = coverageLoadingCard();
            m_loading->setParent(m_coverage);
            m_coverageColumn->addWidget(m_loading);
        }
        m_loading->show();
    } else if (const auto *error = state.as<OrderError>()) {
        showError(error->message);
    } else if (const auto *available = state.as<OrderAvailable>()) {
        showOrderCard(available->coverage);
    } else if (const auto *outOfStock = state.as<OrderOutofstock>();
               outOfStock && outOfStock->coverage.dealer) {
        showOutOfStock(*outOfStock->coverage.dealer);
    } else {
        // Also reached by an out-of-stock state without a merchant, since that card would have no
        // name to show.
        showNoMerchant();
    }
}

void CustomerOrderPage::showStockBanners(const DealerSummary *dealer)
{
    m_lowStock->setVisible(dealer && dealer->lowStock);
    // The banner needs both a notice and a reason in it; this check also guards the dereference of
    // the notice below.
    const bool shortage = dealer && dealer->shortageNotice && dealer->shortageNotice->reason;
    if (shortage) {
        m_shortage->setTexts(l10n::shortageBannerTitle(this),
                             shortageReasonText(this, *dealer->shortageNotice));
    }
    m_shortage->setVisible(shortage);
}

void CustomerOrderPage::showChecklist(const DealerSummary *dealer)
{
    const HomeChecklistState state = m_checklist->state();
    const bool coordinates =
        GetSetStorage::hasValidCoordinates(m_book.currentAddress().locationRaw);
    const bool covers = dealer != nullptr;
    const bool shows = HomeChecklistCard::shows(state, coordinates, covers);
    if (!shows) {
        if (m_checklistCard)
            m_checklistCard->hide();
        return;
    }
    // dealer points into the state copied by showCoverage(), which is gone by the time of a tap,
    // so the callback captures its own copy.
    std::optional<DealerSummary> merchant;
    if (dealer)
        merchant = *dealer;
    // The dereference depends on shows() having refused every state but the loaded one, because
    // as() gives null for the others.
    HomeChecklistCard::Args args{
        .state = *state.as<HomeChecklistLoaded>(),
        .hasUsableCoordinates = coordinates,
        .dealerCovers = covers,
        .onDismiss = [this] { m_checklist->dismiss(); },
        .onViewMerchant = [this, merchant] { openMerchantDetails(merchant); },
        .onReminderSeen = [this] { m_checklist->markReminderSeen(); },
        .onReload = [this] { m_checklist->load(); }};
    if (!m_checklistCard) {
        m_checklistCard = new HomeChecklistCard(std::move(args), m_coverage);
        // Index 2 places the checklist below the two stock banners, which hold 0 and 1, and above
        // the coverage cards, whichever of them were added earlier. Another banner in this column
        // would shift the number.
        m_coverageColumn->insertWidget(2, m_checklistCard);
    } else {
        m_checklistCard->setArgs(std::move(args));
    }
    m_checklistCard->show();
}

void CustomerOrderPage::showError(const QString &message)
{
    // Each refresh passes through loading to the same error: the card stays, so that the
    // column need not measure a new one.
    if (m_error && message == m_errorMessage) {
        m_error->show();
        return;
    }
    dropErrorCard();
    m_errorMessage = message;
    // The message is fixed when the card is built, so a different one needs a new card. The retry
    // calls coordinateText() at the tap and thus asks for the position held then.
    m_error = new VornaStateCard(
        {.kind = VornaStateKind::error,
         .title = l10n::couldNotReachVorna(this),
         .body = l10n::couldNotCheckCoverage(this),
         .detail = message,
         .actionLabel = l10n::tryAgain(this),
         .onAction = [this] { launch(m_orders.availableatlocation(this, coordinateText())); }},
        std::nullopt, m_coverage);
    m_coverageColumn->addWidget(m_error);
    m_error->show();
}

void CustomerOrderPage::dropErrorCard()
{
    if (!m_error)
        return;
    // Its own retry may have led here: it goes once the event loop is back.
    m_error->hide();
    m_error->deleteLater();
    // Cleared at once though the widget lives a little longer, so that showCoverage() and
    // showError() treat the card as gone.
    m_error = nullptr;
}

void CustomerOrderPage::showNoMerchant()
{
    if (!m_noMerchant) {
        m_noMerchant = new HomeCard({}, m_coverage);
        auto *head = new QHBoxLayout;
        head->setSpacing(10);
        head->addWidget(
            new KitGlyph({QStringLiteral("location_searching")}, 28, ColorRole::primaryOnSurface),
            0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        m_noMerchantTitle =
            new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }});
        m_noMerchantBody =
            new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }});
        texts->addWidget(m_noMerchantTitle);
        texts->addWidget(m_noMerchantBody);
        head->addLayout(texts, 1);
        m_noMerchant->column()->addLayout(head);
        // The location given here is only the first one; the card is kept, so later changes go
        // through setLocation() below. The address itself is fetched by callback when the area
        // asks for it.
        m_requestArea =
            new RequestArea({.location = m_location,
                             .currentAddress = [this] { return m_book.currentAddress(); },
                             .pickDeliveryLocation = [this] { launch(pickDeliveryLocation()); },
                             .withMap = m_options.areaMap},
                            this);
        m_noMerchant->column()->addWidget(m_requestArea);
        m_coverageColumn->addWidget(m_noMerchant);
        // The title and body were created without text, and readTexts() fills them once the
        // pointers are set.
        readTexts();
    }
    m_requestArea->setLocation(m_location);
    m_noMerchant->show();
}

void CustomerOrderPage::showOutOfStock(const DealerSummary &dealer)
{
    if (!m_outOfStock) {
        m_outOfStock = new HomeCard(
            [this] {
                // The card outlives the merchant it was first built for, so the tap asks the order
                // holder for the present one and does nothing if the state has moved on.
                if (const auto *state = m_orders.state().as<OrderOutofstock>())
                    openMerchantDetails(state->coverage.dealer);
            },
            m_coverage);
        m_outOfStock->setObjectName(QStringLiteral("home-out-of-stock-card"));
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(
            new KitGlyph({QStringLiteral("storefront")}, 28, ColorRole::primaryOnSurface), 0,
            Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        m_outOfStockName =
            new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); },
                         .maxLines = 2});
        m_outOfStockReason =
            new KitText({.style = [](const VornaTheme &t) { return smSemibold(t.danger); }});
        texts->addWidget(m_outOfStockName);
        texts->addWidget(m_outOfStockReason);
        row->addLayout(texts, 1);
        row->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, 24, ColorRole::textMuted), 0,
                       Qt::AlignVCenter);
        m_outOfStock->column()->addLayout(row);
        m_coverageColumn->addWidget(m_outOfStock);
        readTexts();
    }
    // Set on each call, since the same card may now stand for another merchant.
    m_outOfStockName->setText(dealer.displayName);
    // One accessible name for the whole tap target: the merchant's name, a comma and the reason.
    m_outOfStock->setAccessibleName(dealer.displayName + QStringLiteral(", ") +
                                    l10n::reasonOutOfStock(this));
    m_outOfStock->show();
}

void CustomerOrderPage::showOrderCard(const CoverageModel &coverage)
{
    // The online flag, coverage and position are a snapshot, so each call passes a new set; the
    // callbacks look up the merchant and the address when they run.
    HomeOrder::Args args{.online = m_online,
                         .coverage = coverage,
                         .locationLabel = m_location,
                         .coordinateText = coordinateText(),
                         .onDealer =
                             [this] {
                                 if (const auto *state = m_orders.state().as<OrderAvailable>())
                                     openMerchantDetails(state->coverage.dealer);
                             },
                         .currentAddress = [this] { return m_book.currentAddress(); }};
    if (!m_order) {
        m_order = new HomeOrder(std::move(args), m_coverage);
        m_coverageColumn->addWidget(m_order);
    } else {
        m_order->setArgs(std::move(args));
    }
    m_order->show();
    // The zero timer waits until the event loop is back, when the card just shown can be laid out.
    // Several may be queued by repeated redraws; maybeStartTour() lets one of them through. With
    // the page as context, a timer left over when it is destroyed does not fire.
    if (!m_tourStarted)
        QTimer::singleShot(0, this, [this] { maybeStartTour(); });
}

// Three known codes map to translated texts, and "other" uses the words that came with the notice.
// An unknown or missing code gives an empty text.
QString CustomerOrderPage::shortageReasonText(const QWidget *context,
                                              const ShortageNoticeInfo &notice)
{
    const QString reason = notice.reason.value_or(QString());
    if (reason == u"demand")
        return l10n::reasonDemand(context);
    if (reason == u"truck")
        return l10n::reasonTruck(context);
    if (reason == u"distributor")
        return l10n::reasonDistributor(context);
    if (reason == u"other")
        return notice.customText;
    return {};
}

void CustomerOrderPage::openMerchantDetails(const std::optional<DealerSummary> &dealer)
{
    // A state without a merchant makes the tap do nothing: no tick in the checklist and no page.
    if (!dealer)
        return;
    m_checklist->markMerchantViewed();
    launch(pushMerchant(*dealer));
}

// The merchant is taken by value, so the coroutine's frame holds its own copy while the opened
// page is awaited.
QCoro::Task<void> CustomerOrderPage::pushMerchant(DealerSummary dealer)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kMerchantDetailRoute, std::move(dealer)));
}

QCoro::Task<void> CustomerOrderPage::openNotifications()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kNotificationRoute));
    // Runs after the notification page is left, because the unread count may have changed there.
    getUnreadNotiCount();
}

QCoro::Task<void> CustomerOrderPage::openAddressEditor()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kYourAddressRoute));
    // Refreshes however the editor was left; an unchanged address merely repeats the check.
    startRefresh();
}

QCoro::Task<void> CustomerOrderPage::pickDeliveryLocation()
{
    const Owner owner(this);
    // Nothing is read from the sheet here: a new current address reaches the page through the
    // address subscription and onAddress().
    co_await owner.call(DeliveryLocationBottomSheet::show(this));
}

QCoro::Task<void> CustomerOrderPage::bannerTapped()
{
    const Owner owner(this);
    QCoro::Task<bool> request = requestNotificationPermission();
    co_await owner.call(std::move(request));
    // The returned answer is not needed, because the refresh reads the permission again.
    startRefresh();
}

QCoro::Task<bool> CustomerOrderPage::requestNotificationPermission()
{
    const Owner owner(this);
    AppPermission permission;
    const bool granted = co_await owner.call(permission.checkNotification());
    m_notificationsOff = !granted;
    showCoverage();
    // After a refusal the permission page is opened, and on return the permission is only read,
    // without asking a second time. Without a navigator the banner simply stays.
    if (!granted) {
        if (VornaNavigator *navigator = VornaNavigator::of(this)) {
            co_await owner.call(navigator->push(kPermissionRoute));
            const bool now = co_await owner.call(permission.isNotificationGranted());
            m_notificationsOff = !now;
            showCoverage();
        }
    }
    // This is the answer to the first request; a grant given on the permission page shows in
    // m_notificationsOff and not in the result.
    co_return granted;
}

std::vector<CoachTourStep> CustomerOrderPage::tourSteps() const
{
    // The tour calls these target functions later, when the page may be gone; the guarded pointer
    // then gives null instead of a dangling address.
    const QPointer<const CustomerOrderPage> page(this);
    // Wraps a picker so that the three steps inside the order card share one check: with the card
    // missing or hidden, as when coverage changes during the tour, the target is null.
    const auto orderPart = [page](auto pick) -> std::function<QWidget *()> {
        return [page, pick]() -> QWidget * {
            if (!page || !page->m_order || !page->m_order->isVisible())
                return nullptr;
            return pick(page->m_order);
        };
    };
    return {
        {[page]() -> QWidget * { return page ? page->m_addressCard : nullptr; },
         l10n::tourHomeAddressTitle(this), l10n::tourHomeAddressBody(this)},
        {orderPart([](HomeOrder *order) -> QWidget * { return order->priceBoard(); }),
         l10n::tourHomeDealerTitle(this), l10n::tourHomeDealerBody(this)},
        {orderPart([](HomeOrder *order) -> QWidget * { return order->exchangeTile(); }),
         l10n::tourHomeExchangeTitle(this), l10n::tourHomeExchangeBody(this)},
        {orderPart([](HomeOrder *order) -> QWidget * { return order->easyTile(); }),
         l10n::tourHomeEasyTitle(this), l10n::tourHomeEasyBody(this)},
    };
}

void CustomerOrderPage::maybeStartTour()
{
    // Checked again because the order card may have been hidden between the queuing of the timer
    // and its run. The flag stays false then, so a later order card can still start the tour.
    if (m_tourStarted || !m_order || !m_order->isVisible())
        return;
    // Set before the launch, so that timers still queued find the tour started.
    m_tourStarted = true;
    launch(maybeShowCoachTour(this, tourSteps(), tourId()));
}

void CustomerOrderPage::replayTour()
{
    // Does not look at m_tourStarted, so the tour can be repeated, but only while the page is on
    // screen and its targets can be pointed at.
    if (isVisible())
        replayCoachTour(this, tourSteps(), tourId());
}

}  // namespace vorna
