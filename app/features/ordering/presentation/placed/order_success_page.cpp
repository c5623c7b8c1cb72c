/*
 * Shows the confirmation after an order and leads back into the tab shell. The constructor builds
 * the widgets without their texts, readTexts fills them in and runs again when the language
 * changes, and loadRemoteTip later swaps the built-in tip for a published one if there is any.
 * Both buttons end in goBack, which unwinds the navigator, selects the history tab and has the
 * order list reloaded. The page can vanish during that unwinding, so goBack takes what it needs
 * from the members beforehand.
 */
#include "order_success_page.h"

#include "order_placed_scene.h"

#include "features/order/api/open_order_route.h"

#include "features/content/api/content_repository.h"
#include "features/order/api/order_list_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/ad_carousel_slot.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/nav_bottom.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/vorna_ink_well.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Applied once, in the constructor, to the height of the parent's window: a window 1000 high gives
// a scene of 140.
constexpr double kSceneHeightShare = 0.14;
constexpr int kSuccessPadding = Spacing::s20;
constexpr qreal kTitleMaxTextScale = 2.5;
constexpr int kSuccessAdHeight = 120;

// The order number on a translucent dark band with rounded corners.
class OrderNumberBand final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Alpha 64 of 255 is about a quarter black, so the brand colour behind stays visible.
        painter.setBrush(QColor(0, 0, 0, 64));
        painter.drawRoundedRect(rect(), Radius::r10, Radius::r10);
    }
};

// Looks the text up on every call through a table of functions, so a tip follows the current
// language instead of the one in use when it was drawn.
QString builtInTip(const QWidget *context, int index)
{
    using Tip = QString (*)(const QWidget *);
    // Must keep exactly kBuiltInTips entries: the clamp below uses that constant and not the size
    // of the table, so a shorter table would be read past its end.
    static constexpr Tip tips[] = {
        l10n::orderSuccessSafetyTip1,  l10n::orderSuccessSafetyTip2,  l10n::orderSuccessSafetyTip3,
        l10n::orderSuccessSafetyTip4,  l10n::orderSuccessSafetyTip5,  l10n::orderSuccessSafetyTip6,
        l10n::orderSuccessSafetyTip7,  l10n::orderSuccessSafetyTip8,  l10n::orderSuccessSafetyTip9,
        l10n::orderSuccessSafetyTip10, l10n::orderSuccessSafetyTip11, l10n::orderSuccessSafetyTip12,
    };
    return tips[std::clamp(index, 0, OrderSuccessPage::kBuiltInTips - 1)](context);
}

// Replaces the colour of the style with white, because these texts stand straight on the
// scaffold's primary colour and not on a card.
TextStyle onBrand(TextStyle style)
{
    style.color = Qt::white;
    return style;
}

}  // namespace

// parent must not be null: its window gives the scene height, and the order list and the role are
// read from it. The order is moved into m_order, so the body tests the member and not the
// parameter.
OrderSuccessPage::OrderSuccessPage(std::optional<OrderV2Model> order, QWidget *parent)
    : QWidget(parent)
    , m_order(std::move(order))
    , m_orders(read<OrderListCubit>(parent))
    , m_role(read<ActiveRole>(parent))
    , m_tipIndex(int(QRandomGenerator::global()->bounded(kBuiltInTips)))
    , m_scene(new OrderPlacedScene(int(parent->window()->height() * kSceneHeightShare)))
    , m_title(new KitText({.style = [](const VornaTheme &) { return onBrand(xlSemibold({})); },
                           .alignment = Qt::AlignHCenter}))
    , m_subtitle(new KitText({.style = [](const VornaTheme &) { return onBrand(smRegular({})); },
                              .alignment = Qt::AlignHCenter}))
    , m_tipHeading(
          new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}}))
    , m_tip(new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_moreTipsText(
          new KitText({.style = TextLook{TextStyleName::smSemibold, ColorRole::primaryOnSurface}}))
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kSuccessPadding, kSuccessPadding, kSuccessPadding, kSuccessPadding);
    column->setSpacing(Spacing::s12);
    column->addWidget(m_scene);
    m_title->setAccessibleName(QString());
    m_title->setMaxTextScale(kTitleMaxTextScale);
    column->addWidget(m_title);
    column->addWidget(m_subtitle);
    // Without an order m_badge and m_badgeText stay null, and the page shows no band.
    if (m_order) {
        m_badge = new OrderNumberBand;
        auto *band = new QHBoxLayout(m_badge);
        band->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s8);
        m_badgeText = new KitText(
            {.style = [](const VornaTheme &) { return onBrand(withTabularNums(mdSemibold({}))); },
             .alignment = Qt::AlignHCenter});
        band->addWidget(m_badgeText);
        column->addWidget(m_badge);
    }

    auto *tipCard = new VornaCard(VornaCard::Direction::column, Spacing::s16);
    tipCard->boxLayout()->setSpacing(Spacing::s8);
    auto *tipHead = new QHBoxLayout;
    tipHead->setSpacing(Spacing::s8);
    tipHead->addWidget(new KitGlyph({.name = QStringLiteral("shield"), .outlined = true},
                                    IconSize::s20, ColorRole::primaryOnSurface));
    tipHead->addWidget(m_tipHeading, 1);
    tipCard->boxLayout()->addLayout(tipHead);
    tipCard->addWidget(m_tip);
    auto *linkBox = new QWidget;
    // Keeps the tappable row at least 48 high, however small its text is.
    linkBox->setMinimumHeight(48);
    auto *linkRow = new QHBoxLayout(linkBox);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->addWidget(m_moreTipsText, 1, Qt::AlignVCenter);
    m_moreTips = new VornaInkWell(
        {.onTap = [this] { launch(pushSafety()); }, .borderRadius = Radius::r8}, linkBox);
    tipCard->addWidget(m_moreTips);
    column->addWidget(tipCard);
    m_ads = buildAdCarousel(this, {.placement = QStringLiteral("order_success"),
                                   .height = kSuccessAdHeight,
                                   .fit = ImageFit::cover});
    // The carousel is optional, and a layout must not be handed a null widget.
    if (m_ads)
        column->addWidget(m_ads);
    column->addStretch(1);

    if (m_order) {
        m_viewOrder = new CusButton({.onPressed = [this] { goBack(true); }});
        column->addWidget(m_viewOrder);
    }
    m_history =
        new CusButton({.onPressed = [this] { goBack(false); }, .color = ColorRole::surface});
    column->addWidget(m_history);

    // Has to come before autofill is switched off: QScrollArea turns it on for the widget it
    // takes, so the reverse order would undo the setting.
    QWidget *scrolling = VornaScaffold::scrollingBody(content);
    // The scroll area fills its content with the window colour; the brand colour shows here.
    content->setAutoFillBackground(false);
    auto *body = new ConnectivityWrapper(scrolling, {});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.body = body, .backgroundColor = ColorRole::primary}));
    // Runs only after all widgets exist, since it uses m_moreTips and m_history without a null
    // test. The built-in tip it sets stays visible while the remote one loads.
    readTexts();
    launch(loadRemoteTip());
}

void OrderSuccessPage::readTexts()
{
    m_title->setText(l10n::gasOrderSuccessfull(this));
    m_subtitle->setText(l10n::youMayReceiveCallFromBusiness(this));
    // m_badgeText is created only when m_order holds a value, so this test also covers the access
    // to the order number.
    if (m_badgeText)
        m_badgeText->setText(l10n::bizClaimOrderLbl(this) + u' ' + m_order->orderNumber);
    m_tipHeading->setText(l10n::orderSuccessSafetyHeading(this));
    m_tip->setText(resolvedTip());
    m_moreTipsText->setText(l10n::orderSuccessMoreSafetyTips(this));
    // Taken from the label, so it must follow the setText above.
    m_moreTips->setAccessibleName(m_moreTipsText->text());
    if (m_viewOrder) {
        // Changes a copy of the current arguments and sets it back, which keeps the onPressed
        // handler given in the constructor.
        CusButton::Args args = m_viewOrder->args();
        args.label = l10n::viewCurrentOrder(this);
        m_viewOrder->setArgs(std::move(args));
    }
    CusButton::Args args = m_history->args();
    args.label = l10n::myOrderHistory(this);
    args.tooltip = l10n::returnBackToOrderPage(this);
    m_history->setArgs(std::move(args));
}

void OrderSuccessPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

// Clamps the index, so 20 becomes 11 and -3 becomes 0. The visible text changes only while no
// remote tip is held, because resolvedTip prefers that one.
void OrderSuccessPage::setTipIndex(int index)
{
    m_tipIndex = std::clamp(index, 0, kBuiltInTips - 1);
    m_tip->setText(resolvedTip());
}

// The English body decides whether a remote tip counts at all. A Nepali reader gets the Nepali
// body unless it is absent or only blanks, and then the English one.
QString OrderSuccessPage::resolvedTip() const
{
    if (!m_remoteTipEn)
        return builtInTip(this, m_tipIndex);
    if (isNepali(this) && m_remoteTipNe && !m_remoteTipNe->trimmed().isEmpty())
        return *m_remoteTipNe;
    return *m_remoteTipEn;
}

int OrderSuccessPage::historyTabIndex() const
{
    return m_role.userType() == UserType::member ? 2 : 1;
}

// A failed request or an empty list leaves the built-in tip in place without telling the user.
QCoro::Task<void> OrderSuccessPage::loadRemoteTip()
{
    const Owner owner(this);
    const ContentRepository repository = ContentRepository().ownedBy(owner);
    auto items = co_await owner.attempt(asApiFailure(repository.forType(QStringLiteral("safety"))));
    if (!items || items->empty())
        co_return;
    // bounded(n) yields 0 to n - 1, so the list must be known to be non-empty here.
    const PublishedContentItem &item =
        (*items)[std::size_t(QRandomGenerator::global()->bounded(int(items->size())))];
    m_remoteTipEn = item.bodyEn;
    m_remoteTipNe = item.bodyNe;
    m_tip->setText(resolvedTip());
}

QCoro::Task<void> OrderSuccessPage::pushSafety()
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    co_await owner.call(navigator->push(kSafetyRoute));
}

void OrderSuccessPage::goBack(bool openOrder)
{
    if (m_navigating)
        return;
    m_navigating = true;
    // From here to the pops everything needed later goes into locals, since popping can destroy
    // this page and its members.
    const int tab = historyTabIndex();
    OrderListCubit *orders = &m_orders;
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        return;
    const std::optional<OrderV2Model> order = openOrder ? m_order : std::nullopt;
    // Back to the first route, the tab shell; this page goes with the others above it.
    while (navigator->canPop())
        navigator->pop();
    NavBottom::jumpToTab(tab);
    // Opened after the pops, which would otherwise remove it again, and after the tab is chosen.
    if (order)
        openOrderRouteOn(navigator, {kOrderDetailRoute, *order});
    // Reloads on the next turn of the event loop. The lambda captures the cubit and not this page,
    // and with the navigator as context the call is dropped if the navigator is gone by then.
    QTimer::singleShot(0, navigator, [orders] { orders->loadMine(); });
}

}  // namespace vorna
