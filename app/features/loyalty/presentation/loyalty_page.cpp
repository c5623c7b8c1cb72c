/*
 * Builds the loyalty page and redraws it from the state of its LoyaltyCubit. A load begins in
 * reload(), which looks up the dealer serving the default address and then starts the cubit's load
 * with that id. Each state the cubit emits goes to show(), which replaces the whole body with a
 * loader, an error or the content from buildLoaded(). When the page was opened for a referral, the
 * first loaded state also scrolls to the referral card, once in the page's life.
 */
#include "loyalty_page.h"

#include "features/loyalty/loyalty_routes.h"
#include "features/loyalty/presentation/cubit/loyalty_cubit.h"
#include "features/loyalty/presentation/widgets/leaderboard_card.h"
#include "features/loyalty/presentation/widgets/loyalty_ledger_row.h"
#include "features/loyalty/presentation/widgets/points_card.h"
#include "features/loyalty/presentation/widgets/referral_card.h"
#include "features/loyalty/presentation/widgets/walk_in_code_sheet.h"
#include "features/order/api/coverage_repository_v2.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/frame/vorna_text_button.h"
#include "core/illustration/igniting_flame.h"
#include "core/location/coverage_areas.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/cus_text_style.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kLoyaltyLoaderSize = 28;
constexpr int kLoyaltyFocusScrollMs = 300;
// Share of the visible height left above the referral card after the scroll: 60 pixels in a
// viewport 600 high.
constexpr qreal kLoyaltyFocusTopShare = 0.10;
constexpr int kLoyaltySectionGap = Spacing::s16;

QWidget *centredLoader()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    column->addWidget(new IgnitingFlame(kLoyaltyLoaderSize), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

}  // namespace

LoyaltyPage::LoyaltyPage(bool focusReferral, std::optional<QString> initialReferralCode,
                         QWidget *parent)
    : QWidget(parent)
    , m_focusReferral(focusReferral)
    , m_initialCode(std::move(initialReferralCode))
    , m_cubit(std::make_unique<LoyaltyCubit>())
{
    auto *bar = new VornaAppBar(&l10n::loyaltyTitle);
    m_walkIn = new AppBarButton(VornaIcon{QStringLiteral("qr_code_2")},
                                [this] { WalkInCodeSheet::open(this); });
    // The button is built with an icon and no words, so the title serves as its tooltip and
    // accessible name.
    followLanguage(m_walkIn, [button = m_walkIn] {
        button->setToolTip(l10n::walkInCodeTitle(button));
        button->setAccessibleName(l10n::walkInCodeTitle(button));
    });
    bar->addAction(m_walkIn);
    auto *body = new QWidget;
    m_bodySlot = new QVBoxLayout(body);
    m_bodySlot->setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.appBar = bar, .body = body}));

    m_subscription = m_cubit->listen([this](const LoyaltyState &state) { show(state); });
    // Puts up the loader for the initial state, so the page has a body while the dealer is still
    // being looked up.
    show(m_cubit->state());
    launch(reload());
}

LoyaltyPage::~LoyaltyPage()
{
    // The subscription goes before the cubit closes, so that no late state makes show() build
    // widgets in a page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

bool LoyaltyPage::isCustomer() const
{
    const ActiveRole *role = ProviderScope::find<ActiveRole>(this);
    // With no ActiveRole to be found the user counts as a customer.
    return !role || role->displayUserType() == UserType::customer;
}

// Answers nullopt, not an error, wherever the search ends early: no address book or default
// address, coordinates that cannot be used, a failed coverage read, or an area without a dealer.
// The page then loads without a leaderboard.
QCoro::Task<std::optional<QString>> LoyaltyPage::dealerOfDefaultAddress(bool fresh) const
{
    const AddressBook *book = ProviderScope::find<AddressBook>(this);
    const std::optional<SavedAddressModel> address = book ? book->defaultAddress() : std::nullopt;
    if (!address || !address->hasValidCoordinates())
        co_return std::nullopt;
    const std::optional<std::pair<double, double>> position = parseLatLng(address->locationRaw);
    if (!position)
        co_return std::nullopt;
    const Owner owner(this);
    // A fresh reload reads the coverage afresh too, not just the summary, so a changed dealer is
    // noticed.
    const CoverageRepositoryV2 coverage =
        (fresh ? CoverageRepositoryV2().fresh() : CoverageRepositoryV2()).ownedBy(owner);
    QCoro::Task<CoverageModel> reading =
        asApiFailure(coverage.getCoverage(position->first, position->second));
    Outcome<CoverageModel> answer = co_await owner.attempt(std::move(reading));
    if (!answer || !answer.value().dealer)
        co_return std::nullopt;
    co_return answer.value().dealer->id;
}

QCoro::Task<void> LoyaltyPage::reload(bool fresh)
{
    const Owner owner(this);
    QCoro::Task<std::optional<QString>> finding = dealerOfDefaultAddress(fresh);
    const std::optional<QString> dealer = co_await owner.call(std::move(finding));
    // Launched, not awaited: reload completes while the cubit may still be reading. The load emits
    // LoyaltyLoading at its start, which retires the body, and with it the refresh indicator or
    // referral card that may have asked for this reload.
    launch(m_cubit->load(dealer, fresh));
}

void LoyaltyPage::showBody(QWidget *body)
{
    m_body = body;
    m_bodySlot->addWidget(body);
}

void LoyaltyPage::show(const LoyaltyState &state)
{
    // The body of the state before goes once this turn of the event loop is over (a pull to
    // refresh inside it is still ending).
    if (m_body) {
        // deleteLater leaves the old body in the layout for now; hidden, it takes no room beside
        // the new one.
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the body just retired. Only the branch that builds their successors sets
    // them again, so any use of them has to allow for null.
    m_points = nullptr;
    m_referral = nullptr;
    m_leaderboard = nullptr;
    m_viewAll = nullptr;
    m_scroll = nullptr;
    m_error = nullptr;
    if (const auto *loaded = std::get_if<LoyaltyLoaded>(&state)) {
        showBody(buildLoaded(*loaded));
        if ((m_focusReferral || m_initialCode) && !m_focusDone) {
            // Set before the call is queued, so that the loaded state after a later reload does
            // not move a page the user has scrolled since.
            m_focusDone = true;
            // Queued because the new body has not been laid out yet; with the page as context, the
            // call is dropped if the page is deleted first.
            QMetaObject::invokeMethod(
                this, [this] { scrollToReferral(); }, Qt::QueuedConnection);
        }
        return;
    }
    if (std::holds_alternative<LoyaltyError>(state)) {
        // The error offers Retry: without it the page would be a dead end.
        auto *error = new ReadStateView({
            .error = messageCode(u"somethingWentWrong", this),
            .onRetry = [this] { launch(reload()); },
            .child = new QWidget,
        });
        followLanguage(error,
                       [error] { error->setError(messageCode(u"somethingWentWrong", error)); });
        showBody(error);
        m_error = error;
        return;
    }
    // Serves the initial and the loading state alike.
    showBody(centredLoader());
}

// Builds the sections from top to bottom and sets the member pointers on the way. It does not
// clear the pointer of a section it leaves out, so show() must have done that before.
QWidget *LoyaltyPage::buildLoaded(const LoyaltyLoaded &loaded)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s24);
    column->setSpacing(kLoyaltySectionGap);

    m_points = new PointsCard(loaded.summary, content);
    column->addWidget(m_points);
    // For other roles m_referral stays null, and scrollToReferral() then does nothing.
    if (isCustomer()) {
        // The card borrows the cubit, which the page owns. The initial code is not used up: a card
        // built after a reload receives it again.
        m_referral = new ReferralCard({.summary = loaded.summary,
                                       .cubit = m_cubit.get(),
                                       .onApplied = [this] { return reload(); },
                                       .initialCode = m_initialCode},
                                      content);
        column->addWidget(m_referral);
    }

    auto *historyHead = new QHBoxLayout;
    historyHead->addWidget(new SectionLabel(&l10n::pointsHistoryTitle, content), 1,
                           Qt::AlignVCenter);
    if (!loaded.summary.items.empty()) {
        m_viewAll = new VornaTextButton(&l10n::viewAllLbl, [this] {
            // The navigator is looked up at the press; where there is none, the press does
            // nothing.
            if (auto *navigator = VornaNavigator::of(this))
                launch(navigator->push(kLoyaltyHistoryRoute));
        });
        historyHead->addWidget(m_viewAll, 0, Qt::AlignVCenter);
    }
    column->addLayout(historyHead);
    auto *ledger = new VornaCard(VornaCard::Direction::column, 0, content);
    if (loaded.summary.items.empty()) {
        auto *empty =
            new KitText({.key = &l10n::noPointsHistoryYet,
                         .style = [](const VornaTheme &t) { return smRegular(t.textSecondary); },
                         .alignment = Qt::AlignHCenter},
                        ledger);
        empty->setContentsMargins(Spacing::s16, Spacing::s20, Spacing::s16, Spacing::s20);
        ledger->addWidget(empty);
    }
    // These rows are the ledger page that came with the summary; the full ledger is on the history
    // page.
    for (const LoyaltyLedgerItem &item : loaded.summary.items)
        ledger->addWidget(new LoyaltyLedgerRow(item, ledger));
    column->addWidget(ledger);

    // Absent when no dealer was found or its board could not be read; a board without entries
    // still gets its card.
    if (loaded.leaderboard) {
        column->addWidget(new SectionLabel(&l10n::leaderboard, content));
        m_leaderboard = new LeaderboardCard(*loaded.leaderboard, content);
        column->addWidget(m_leaderboard);
    }
    // Takes up spare height, so that short content stays at the top.
    column->addStretch(1);

    QWidget *scrolling = VornaScaffold::scrollingBody(content);
    auto *refresh = new VornaRefreshIndicator([this] { return reload(true); }, scrolling);
    // The scroll area is kept apart because the widget returned is the refresh indicator around
    // it. The cast gives null for a widget of another type.
    m_scroll = qobject_cast<QScrollArea *>(scrolling);
    return refresh;
}

void LoyaltyPage::scrollToReferral()
{
    // The call was queued, so the state may have changed since, and a loaded page may have no
    // referral card at all.
    if (!m_referral || !m_scroll)
        return;
    // Carries out the pending layout requests now; otherwise the card's position and the scroll
    // bar's range read below could be those from before the layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int cardTop = m_referral->mapTo(m_scroll->widget(), QPoint()).y();
    // With the card at 900 in a viewport 600 high the target is 900 - 60 = 840, or 700 if the bar
    // ends there. A card at 40 would give -20 and is raised to the bar's minimum.
    const int target = qBound(bar->minimum(),
                              cardTop - int(m_scroll->viewport()->height() * kLoyaltyFocusTopShare),
                              bar->maximum());
    // The bar is the animation's parent, so replacing the body in mid-scroll removes the animation
    // along with the bar.
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    // A duration of 0 jumps straight to the end value, so the card is reached even with animations
    // disabled.
    animation->setDuration(MediaSettings::of(this).disableAnimations ? 0 : kLoyaltyFocusScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace vorna
