/*
 * Lays out the order section of the home: price board, reward section, order tiles, an advert slot
 * and the offline order widget. The widgets are built once; setArgs() then swaps the coverage,
 * address and connection data, and applyArgs() hands them on to the parts that depend on them.
 * Taps read the arguments at that moment, so they use the latest data. Every order route first
 * passes the address check in requireAddressThen() and is then pushed by open(), with the coverage
 * as payload and the address in the query.
 */
#include "home_order.h"

#include "order_action_tile.h"
#include "pending_easy_order.h"
#include "price_dashbord_widget.h"

#include "features/customer_home/presentation/widgets/offline_order_widget.h"

#include "features/loyalty/api/daily_reward_section.h"

#include "core/bloc/owner.h"
#include "core/frame/ad_carousel_slot.h"
#include "core/frame/coming_soon_page.h"
#include "core/frame/frame_routes.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "features/setting/api/setting_routes.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kHomeOrderTileGap = 12;
constexpr int kHomeOrderBottomSpace = 70;

// Encoding keeps characters such as & and = in an address from splitting the query: "A & B"
// becomes "A%20%26%20B". The result is plain ASCII, so reading it as Latin-1 loses nothing.
QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

HomeOrder::HomeOrder(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    m_pending = new PendingEasyOrder(this, [this] { openEasyOrder(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_topSpace = new QWidget(this);
    column->addWidget(m_topSpace);
    // The callback looks up onDealer when tapped, so a handler replaced through setArgs() takes
    // effect without rebuilding the board.
    m_board = new PriceDashbordWidget(
        m_args.coverage,
        [this] {
            if (m_args.onDealer)
                m_args.onDealer();
        },
        this);
    column->addWidget(m_board);
    column->addWidget(new DailyRewardSection(this));
    m_middleSpace = new QWidget(this);
    column->addWidget(m_middleSpace);

    const auto addTile = [column](OrderActionTile *tile) {
        column->addSpacing(kHomeOrderTileGap);
        column->addWidget(tile);
    };
    m_exchange = new OrderActionTile(
        {QStringLiteral("autorenew")}, OrderActionTile::Variant::filled,
        [this] { orderTile(true); }, this);
    m_exchange->setObjectName(QStringLiteral("home-exchange-tile"));
    addTile(m_exchange);
    m_newCylinder = new OrderActionTile(
        {QStringLiteral("propane_tank")}, OrderActionTile::Variant::plain,
        [this] { orderTile(false); }, this);
    addTile(m_newCylinder);
    m_easy = new OrderActionTile(
        {QStringLiteral("bolt")}, OrderActionTile::Variant::highlighted,
        [this] { openEasyOrder(); }, this);
    m_easy->setObjectName(QStringLiteral("home-easy-tile"));
    addTile(m_easy);
    m_easyOffline = new KitText(
        {.style = [](const VornaTheme &t) { return xsRegular(t.textSecondary); }}, this);
    column->addSpacing(4);
    column->addWidget(m_easyOffline);
    m_shop = new OrderActionTile(
        {QStringLiteral("storefront")}, OrderActionTile::Variant::plain,
        [this] {
            ComingSoonPage::Args shop{.title = l10n::areaShopMarker(this),
                                      .icon = {QStringLiteral("storefront")},
                                      .text = l10n::shopComingSoon(this)};
            launch(open({kComingSoonRoute, std::move(shop)}));
        },
        this);
    addTile(m_shop);
    column->addSpacing(kHomeOrderTileGap);
    // An empty layout holds the carousel's place in the column, so placeAds() can replace it
    // without knowing its position.
    m_adSlot = new QVBoxLayout;
    m_adSlot->setContentsMargins(0, 0, 0, kHomeOrderTileGap);
    column->addLayout(m_adSlot);
    m_sms = new OfflineOrderWidget({}, this);
    column->addWidget(m_sms);
    column->addSpacing(kHomeOrderBottomSpace);

    // Both need all the widgets above: readTexts() sets the wording, which depends on the
    // language, and applyArgs() sets what depends on the arguments.
    readTexts();
    applyArgs();
}

void HomeOrder::setArgs(Args args)
{
    m_args = std::move(args);
    applyArgs();
}

// The carousel of the placement "home_banner" for the covering dealer, at most 600 wide, its
// pictures covering their box; made again when the dealer changes.
void HomeOrder::placeAds()
{
    const QString dealerId = m_args.coverage.dealer ? m_args.coverage.dealer->id : QString();
    // Keeping the carousel for an unchanged dealer avoids rebuilding it at each setArgs(). When
    // none was built, the next call tries again, even for the same dealer.
    if (m_ads && dealerId == m_adsDealer)
        return;
    // Deleting a widget also takes it out of its layout, so the slot is empty before the new
    // carousel goes in.
    delete m_ads;
    m_adsDealer = dealerId;
    m_ads = buildAdCarousel(
        this, {.placement = QStringLiteral("home_banner"), .dealerId = dealerId, .width = 600});
    if (m_ads)
        m_adSlot->addWidget(m_ads);
}

void HomeOrder::applyArgs()
{
    placeAds();
    m_board->setCoverage(m_args.coverage);
    m_easy->setTapEnabled(m_args.online);
    m_easyOffline->setVisible(!m_args.online);
    const DealerSummary *dealer = m_args.coverage.dealer ? &*m_args.coverage.dealer : nullptr;
    // With no covering dealer the phone is passed as an empty string; the address data is passed
    // either way.
    m_sms->setArgs({.phone = dealer ? dealer->contactPhone : QString(),
                    .locationLabel = m_args.locationLabel,
                    .coordinateText = m_args.coordinateText,
                    .currentAddress = m_args.currentAddress});
    // Needs both a connection and a covering dealer, whereas the easy order tile above depends on
    // the connection alone.
    m_pending->setEnabled(m_args.online && dealer);
}

void HomeOrder::readTexts()
{
    m_exchange->setTexts(l10n::gasExchange(this), l10n::gasExchangeDesc(this));
    m_newCylinder->setTexts(l10n::newGasCylinder(this), l10n::newCylinderDesc(this));
    m_easy->setTexts(l10n::orderNow(this), l10n::orderNowTileDesc(this));
    m_shop->setTexts(l10n::areaShopMarker(this), l10n::shopDesc(this));
    m_easyOffline->setText(l10n::connectToOrderEasyMode(this));
}

void HomeOrder::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        readTexts();
}

void HomeOrder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // One per cent of the window's height.
    const int space = qMax(4, window()->height() / 100);
    // The space follows the window and not this widget: a window 900 px high gives 9 px, and one
    // of 300 px would give 3 but is held at 4.
    m_topSpace->setFixedHeight(space);
    m_middleSpace->setFixedHeight(space);
}

bool HomeOrder::hasAddress() const
{
    // Both parts are required: a label of only spaces counts as missing, and so does a label whose
    // coordinates do not pass the check.
    return !m_args.locationLabel.trimmed().isEmpty() &&
           GetSetStorage::hasValidCoordinates(m_args.coordinateText);
}

// For an exchange at "Ward 4" the query starts "?exchange=true&location=Ward%204&locationRaw=",
// followed by the encoded coordinates.
QString HomeOrder::composerQuery(bool exchange) const
{
    return QStringLiteral("?exchange=") +
           (exchange ? QStringLiteral("true") : QStringLiteral("false")) +
           QStringLiteral("&location=") + queryValue(m_args.locationLabel) +
           QStringLiteral("&locationRaw=") + queryValue(m_args.coordinateText);
}

QString HomeOrder::easyOrderQuery() const
{
    return QStringLiteral("?location=") + queryValue(m_args.locationLabel) +
           QStringLiteral("&locationRaw=") + queryValue(m_args.coordinateText);
}

void HomeOrder::orderTile(bool exchange)
{
    // Offline, the tap ends with a hint to scroll down to the offline order widget, before the
    // address is looked at.
    if (!m_args.online) {
        showSnack(this, l10n::offlineOrderAvailablePleaseScrollDown(this), SnackType::success);
        return;
    }
    requireAddressThen([this, exchange] {
        launch(open(RouteRequest(kCustomerOrderbRoute, m_args.coverage)
                        .withQuery(composerQuery(exchange))));
    });
}

// Makes no connection check of its own; applyArgs() disables the tile while offline and enables
// the pending order only when online.
void HomeOrder::openEasyOrder()
{
    requireAddressThen([this] {
        launch(open(RouteRequest(kEasyOrderRoute, m_args.coverage).withQuery(easyOrderQuery())));
    });
}

// Runs the action at once or drops it. Without a usable address the customer gets a message and
// the address page, and must tap again after setting one.
void HomeOrder::requireAddressThen(std::function<void()> action)
{
    if (hasAddress()) {
        action();
        return;
    }
    showSnack(this, l10n::setYourLocationToOrder(this), SnackType::error);
    launch(open(kYourAddressRoute));
}

// Takes the request by value, so the coroutine holds its own copy of the route and payload from
// the start. Without a navigator it ends and nothing opens.
QCoro::Task<void> HomeOrder::open(RouteRequest request)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(std::move(request.location), std::move(request.extra)));
}

}  // namespace vorna
