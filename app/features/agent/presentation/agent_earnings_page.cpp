/*
 * Shows the agent's delivered orders as a list that is rebuilt from the cubit's state, not patched
 * in place. load() and refresh() only ask the cubit; its states come back through the subscription
 * to show(), which sets the loading and error views and lets showModel() replace the cards.
 * Changes of look and language pass through show() too, with the state already held, so they cost
 * no request.
 */
#include "agent_earnings_page.h"

#include "agent_earnings_cubit.h"
#include "widgets/earnings_entry_card.h"
#include "widgets/settle_with_staff_sheet.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/user_type/staff_identity.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kEarningsPadding = 16;
constexpr int kEarningsGap = 14;

// The card of today's total: the label on the left, the money on the right.
class TodayTotalCard final : public QWidget
{
public:
    TodayTotalCard(KitText *label, KitText *total, QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(12);
        row->addWidget(label, 1, Qt::AlignVCenter);
        row->addWidget(total, 0, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &theme = VornaTheme::of(this);
        painter.setPen(QPen(theme.border, 1));
        painter.setBrush(theme.surface);
        // A pen of width 1 is centred on its path, so the rectangle is drawn in by half a pixel: a
        // card 200 wide is outlined from 0.5 to 199.5 and no side is clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

}  // namespace

AgentEarningsPage::AgentEarningsPage(std::unique_ptr<AgentEarningsCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_appBar(new VornaAppBar(l10n::earningsTitle(parent), this))
    , m_list(new QWidget(this))
    , m_state(nullptr)
    , m_connectivity(nullptr)
{
    // Without a provided identity both ids stay empty, and load() passes them on as they are.
    if (const StaffIdentity *identity = ProviderScope::find<StaffIdentity>(parent)) {
        m_dealerId = identity->dealerId();
        m_userId = identity->userId();
    }
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(kEarningsPadding, kEarningsPadding, kEarningsPadding,
                               kEarningsPadding);
    column->setSpacing(kEarningsGap);
    // Holds the cards at the top and stays the layout's last item; showModel() counts on finding
    // it there.
    column->addStretch(1);
    m_list->setAutoFillBackground(false);
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { load(); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return refresh(); }});
    m_connectivity = new ConnectivityWrapper(m_state, nullptr);
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    m_subscription = m_cubit->listen([this](const AgentEarningsState &state) { show(state); });
    // Draws the state the cubit has now, so one handed over already loaded shows its list at once.
    show(m_cubit->state());
    // After the first frame.
    QMetaObject::invokeMethod(
        this, [this] { load(); }, Qt::QueuedConnection);
}

AgentEarningsPage::~AgentEarningsPage()
{
    // Dropped before the cubit closes, so that nothing emitted from then on reaches show() on a
    // page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

void AgentEarningsPage::load()
{
    launch(m_cubit->load(m_dealerId, m_userId));
}

QCoro::Task<void> AgentEarningsPage::refresh()
{
    const Owner owner(this);
    // Awaited, unlike in load(), so that the task given to onRefresh lasts as long as the cubit's
    // load.
    co_await owner.call(m_cubit->load(m_dealerId, m_userId));
}

void AgentEarningsPage::show(const AgentEarningsState &state)
{
    if (const auto *error = state.as<AgentEarningsError>()) {
        // The cards of an earlier load are left as they were. The code becomes words only here, so
        // a language change translates a standing error as well.
        m_state->setLoading(false);
        m_state->setError(messageCode(error->code, this));
        return;
    }
    m_state->setError(std::nullopt);
    const auto *loaded = state.as<AgentEarningsLoaded>();
    // The initial state counts as loading too, so the page does not look empty before its first
    // answer.
    m_state->setLoading(!loaded);
    if (loaded)
        showModel(loaded->model);
}

void AgentEarningsPage::showModel(const AgentEarningsModel &model)
{
    auto *column = static_cast<QVBoxLayout *>(m_list->layout());
    // Takes items from the front until only the stretch is left: with the total, the button and
    // three entries the count falls from 6 to 1. Deleting a layout item does not delete its
    // widget, hence the two deletes.
    while (column->count() > 1) {
        QLayoutItem *item = column->takeAt(0);
        delete item->widget();
        delete item;
    }
    // These pointed at widgets deleted above; the accessors must not return them when the new
    // model has no orders.
    m_todayTotal = nullptr;
    m_settle = nullptr;
    m_empty = nullptr;
    // Position ahead of the stretch: the total goes to 0, the button to 1 and the first entry to
    // 2.
    int at = 0;
    if (!model.hasOrders) {
        m_empty = new EmptyData(
            {.icon = {QStringLiteral("local_shipping")}, .title = l10n::noDeliveriesYet(this)},
            std::nullopt, m_list);
        column->insertWidget(at, m_empty);
        return;
    }
    auto *label =
        new KitText({.text = l10n::todaysEarningsTitle(this),
                     .style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }});
    m_todayTotal = new KitText(
        {.text = npr(this, double(model.todayTotal)),
         .style =
             [](const VornaTheme &t) { return withTabularNums(xlSemibold(t.primaryOnSurface)); },
         .alignment = Qt::AlignRight});
    column->insertWidget(at++, new TodayTotalCard(label, m_todayTotal, m_list));
    // Copied for the button's callback, which runs after this call has returned and must not refer
    // to a model that the next state replaces.
    const qint64 unsettled = model.unsettled;
    m_settle =
        new CusButton({.label = l10n::settleWithStaff(this),
                       .tooltip = l10n::settleWithStaff(this),
                       .outlined = true,
                       .onPressed = [this, unsettled] { launch(openSettleSheet(unsettled)); },
                       .color = ColorRole::primaryOnSurface,
                       .borderColor = ColorRole::primaryOnSurface},
                      m_list);
    column->insertWidget(at++, m_settle);
    for (const AgentEarningEntry &entry : model.entries)
        column->insertWidget(at++, new EarningsEntryCard(entry, m_list));
}

QCoro::Task<void> AgentEarningsPage::openSettleSheet(qint64 unsettled)
{
    const Owner owner(this);
    const VornaSheetOptions options{.showDragHandle = true, .useRootNavigator = true};
    const VornaSheetBuilder body = [unsettled](VornaSheet &) {
        return new SettleWithStaffSheet(unsettled);
    };
    // The sheet's answer is not used, and closing it starts no reload.
    co_await owner.call(showVornaSheet<bool>(this, body, options));
}

// A new look or text size lays the list out anew, as a fresh page would.
bool AgentEarningsPage::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == appearanceChangeEvent())
        show(m_cubit->state());
    return handled;
}

void AgentEarningsPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The bar lies outside the list that show() rebuilds, so its title is set separately.
        m_appBar->setTitle(l10n::earningsTitle(this));
        show(m_cubit->state());
    }
    QWidget::changeEvent(event);
}

}  // namespace vorna
