/*
 * Draws the business day from the cubit's state and lets the dealer settle agents and close the
 * day. Each state reaches show(), which sets the title, the loading flag and the error, and hands
 * a position to fill(), which rebuilds the whole list. The online, busy and posting flags live in
 * the page and not in the state, so code that changes one must call show() again with the current
 * state. The close and the hand-overs are coroutines that set their flag, redraw, wait for the
 * server and redraw again.
 */
#include "day_end_page.h"

#include "day_end_cubit.h"
#include "widgets/agent_settle_confirm_sheet.h"
#include "widgets/day_end_agent_row.h"

#include "features/day_end/domain/day_end_settlement_key.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/format/bikram_sambat.h"
#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/frame/label_value_row.h"
#include "core/frame/section_label.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/theme/app_theme.h"
#include "core/utils/clock.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kDayEndPadding = 16;
constexpr int kDayEndGap = 14;
constexpr int kDayEndCardPadding = 16;
constexpr qreal kCaptionLeast = 0.75;

using StyleOf = std::function<TextStyle(const VornaTheme &)>;

KitText *dayEndText(const QString &text, StyleOf style, Qt::Alignment alignment = Qt::AlignLeft)
{
    return new KitText({.text = text, .style = std::move(style), .alignment = alignment});
}

// A box tinted in the success colour behind a text.
class ClosedNote final : public QWidget
{
public:
    explicit ClosedNote(const QString &text, QWidget *parent)
        : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 12, 14, 12);
        // The style callback is kept by the text, so it holds the note through a QPointer and
        // falls back to the primary text colour if the note is gone.
        const QPointer<QWidget> context(this);
        row->addWidget(dayEndText(text, [context](const VornaTheme &t) {
            return smSemibold(context ? successColor(context) : t.textPrimary);
        }));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor tint = successColor(this);
        tint.setAlphaF(0.12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(rect(), 12, 12);
    }
};

QWidget *offlineNote(QWidget *context)
{
    auto *note = new VornaCard(VornaCard::Direction::row, 14);
    note->boxLayout()->setSpacing(10);
    note->addWidget(new KitGlyph({QStringLiteral("wifi_off")}, 20, ColorRole::textSecondary));
    note->boxLayout()->addWidget(
        dayEndText(l10n::dayEndOffline(context),
                   [](const VornaTheme &t) { return smRegular(t.textSecondary); }),
        1);
    return note;
}

QWidget *cylindersCard(const DayEndPositionModel &position, QWidget *context)
{
    auto *card = new VornaCard(VornaCard::Direction::column, kDayEndCardPadding);
    card->boxLayout()->setSpacing(12);
    card->addWidget(new SectionLabel(l10n::dayEndCylTitle(context)));
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    // The flag chooses the danger colour. It goes with the caption and not with the count, so even
    // 0 unreturned cylinders are drawn in it.
    const std::tuple<qint64, QString, bool> stats[] = {
        {position.cylOut, l10n::dayEndOut(context), false},
        {position.cylIn, l10n::dayEndIn(context), false},
        {position.notReturned, l10n::dayEndUnreturned(context), true},
    };
    for (const auto &[value, caption, alert] : stats) {
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        // Copied into the callback by value: the stats array is gone once the card is returned.
        const bool red = alert;
        column->addWidget(dayEndText(
            formatNumberBasedOnLocale(context, value),
            [red](const VornaTheme &t) {
                return withTabularNums(xlSemibold(red ? t.danger : t.textPrimary));
            },
            Qt::AlignHCenter));
        // A caption's word too wide for its third of the card is drawn smaller rather than cut.
        const KitText::Args captionArgs{
            .text = caption,
            .style = [](const VornaTheme &t) { return xsRegular(t.textSecondary); },
            .alignment = Qt::AlignHCenter};
        auto *captionText = new KitText(captionArgs);
        keepWordsFitting(captionText, captionArgs, kCaptionLeast);
        column->addWidget(captionText);
        // Keeps number and caption at the top when a neighbouring column is taller, for example
        // because its caption wraps.
        column->addStretch(1);
        row->addLayout(column, 1);
    }
    card->boxLayout()->addLayout(row);
    return card;
}

// A label on the left and the amount as money on the right.
LabelValueRow *moneyRow(const QString &label, qint64 amount, QWidget *context, bool strong = false,
                        bool alert = false)
{
    // The colours are taken from the theme once, here. A later change of look reaches the row
    // because DayEndPage::event() has the list built anew.
    const VornaTheme &t = VornaTheme::of(context);
    const QColor color = alert ? t.danger : t.textPrimary;
    return new LabelValueRow(
        {.label = label,
         .value = npr(context, double(amount)),
         .labelStyle = strong ? mdSemibold(t.textPrimary) : smRegular(t.textSecondary),
         .valueStyle = withTabularNums(strong ? xlSemibold(color) : smSemibold(color))});
}

QWidget *moneyCard(const DayEndPositionModel &position, QWidget *context)
{
    auto *card = new VornaCard(VornaCard::Direction::column, kDayEndCardPadding);
    card->boxLayout()->setSpacing(10);
    card->addWidget(new SectionLabel(l10n::dayEndMoneyTitle(context)));
    card->addWidget(moneyRow(l10n::dayEndCollected(context), position.cashCollected, context));
    card->addWidget(moneyRow(l10n::dayEndCredit(context), position.creditExtended, context));
    card->addWidget(moneyRow(l10n::dayEndSettled(context), position.cashSettled, context));
    // Loan rows appear just for amounts other than 0. With 500 in deposits taken and 0 for the
    // other two, the card gains one row, and hasLoanFigures() also switches the note at the bottom
    // to the one about loans.
    const std::pair<qint64, QString> loans[] = {
        {position.depositsTaken, l10n::dayEndDepositsTaken(context)},
        {position.depositsRefunded, l10n::dayEndDepositsRefunded(context)},
        {position.loanGasCash, l10n::dayEndLoanGasCash(context)},
    };
    for (const auto &[amount, label] : loans) {
        if (amount != 0)
            card->addWidget(moneyRow(label, amount, context));
    }
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setObjectName(QStringLiteral("day-end-divider"));
    card->addWidget(divider);
    card->addWidget(moneyRow(l10n::dayEndWithAgents(context), position.stillWithAgents, context,
                             true, position.stillWithAgents > 0));
    card->addWidget(dayEndText(position.hasLoanFigures() ? l10n::dayEndDrawerNoteLoans(context)
                                                         : l10n::dayEndDrawerNote(context),
                               [](const VornaTheme &t) { return xsRegular(t.textTertiary); }));
    return card;
}

}  // namespace

DayEndPage::DayEndPage(std::unique_ptr<DayEndCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_appBar(new VornaAppBar(l10n::dayEndTitle(parent), this))
    , m_list(new QWidget(this))
    , m_state(nullptr)
    , m_connectivity(nullptr)
{
    auto *column = new QVBoxLayout(m_list);
    column->setContentsMargins(kDayEndPadding, kDayEndPadding, kDayEndPadding, kDayEndPadding);
    column->setSpacing(kDayEndGap);
    // This stretch must stay the last item: fill() inserts above it and stops removing when one
    // item is left.
    column->addStretch(1);
    m_list->setAutoFillBackground(false);
    // Retry and refresh differ: load() passes through the loading state, which clears the error
    // and brings back the placeholder figures, while refresh() leaves what is on view until an
    // answer arrives.
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { launch(m_cubit->load()); },
                                 .child = VornaScaffold::scrollingBody(m_list),
                                 .onRefresh = [this] { return refresh(); }});
    m_connectivity =
        new ConnectivityWrapper(m_state, [this](bool online) { onlineChanged(online); });
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // Listening starts before load(), so the states it emits reach show(). The call in between
    // draws the state the cubit already has.
    m_subscription = m_cubit->listen([this](const DayEndState &state) { show(state); });
    show(m_cubit->state());
    launch(m_cubit->load());
}

DayEndPage::~DayEndPage()
{
    // The listener goes first, so that nothing the cubit does while closing can call show() on a
    // page being destroyed.
    m_subscription = {};
    m_cubit->close();
}

// Looks the rows up among the list's children on each call. The pointers hold only until the next
// fill(), which deletes those widgets.
QList<DayEndAgentRow *> DayEndPage::agentRows() const
{
    return m_list->findChildren<DayEndAgentRow *>();
}

void DayEndPage::onlineChanged(bool online)
{
    // Worked out before m_online is overwritten. Since m_online starts as true, a first report of
    // being online only redraws and does not add a second read beside the constructor's load().
    const bool cameBack = online && !m_online;
    m_online = online;
    show(m_cubit->state());
    if (cameBack)
        launch(refresh());
}

QCoro::Task<void> DayEndPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->refresh());
}

void DayEndPage::show(const DayEndState &state)
{
    const auto *loaded = state.as<DayEndLoaded>();
    m_businessDate =
        loaded ? formatBusinessDateBs(loaded->position.businessDate, isNepali(this)) : QString();
    // The title column: the title with the business date under it once loaded.
    // Two lines from the start, so the header keeps its height when the date arrives.
    m_appBar->setTitle(l10n::dayEndTitle(this) + u'\n' +
                       (m_businessDate.isEmpty() ? QStringLiteral("\u00a0") : m_businessDate));
    // An error leaves the list as it was last filled and returns before fill(). The other states
    // without a position, initial and loading, go on below and are drawn with the placeholder
    // under the loading flag.
    if (state.is<DayEndError>()) {
        m_state->setLoading(false);
        m_state->setError(l10n::dayEndErr(this));
        return;
    }
    m_state->setError(std::nullopt);
    fill(loaded ? loaded->position : DayEndPositionModel::placeholder());
    m_state->setLoading(!loaded);
}

void DayEndPage::fill(const DayEndPositionModel &position)
{
    auto *column = static_cast<QVBoxLayout *>(m_list->layout());
    // takeAt() gives up the layout item but does not delete its widget, so both are deleted here.
    // The constructor's stretch remains.
    while (column->count() > 1) {
        QLayoutItem *item = column->takeAt(0);
        delete item->widget();
        delete item;
    }
    // The button it pointed to has just been deleted. The early returns below leave it null, which
    // is how closeButton() tells that there is nothing to close.
    m_close = nullptr;
    // Counts the widgets added so far, so each one lands below the previous one and above the
    // stretch.
    int at = 0;
    // Shown at once: a widget added to a shown list is otherwise shown a turn later, after
    // the list has been measured without it.
    const auto add = [&](QWidget *widget) {
        widget->setParent(m_list);
        column->insertWidget(at++, widget);
        widget->show();
    };
    // Added before the check for an empty day, so that an empty day shows the offline note too.
    if (!m_online)
        add(offlineNote(this));
    if (position.empty) {
        add(new EmptyData({.icon = {QStringLiteral("event")}, .title = l10n::dayEndEmpty(this)}));
        return;
    }
    add(cylindersCard(position, this));
    add(moneyCard(position, this));
    if (!position.agents.empty()) {
        add(new SectionLabel(l10n::dayEndAgentsTitle(this)));
        for (const DayEndAgentRowModel &agent : position.agents) {
            // Rows are new after every rebuild, so the posting mark is looked up by agent id: an
            // agent whose hand-over is still under way gets a busy row again. The callback copies
            // the agent because the position may be replaced before the button is pressed.
            add(new DayEndAgentRow(
                {.row = agent,
                 .online = m_online,
                 .posting = m_posting.contains(agent.agentUserId),
                 .onRecord = [this, agent] { launch(recordAgentSettlement(agent)); }},
                this));
        }
    }
    if (position.closed) {
        add(new ClosedNote(l10n::dayEndClosedNote(this), m_list));
        return;
    }
    // Closing needs exactly 0 left with agents. With 28250 still held, the button is disabled and
    // its label says that the close is blocked. Being offline disables it as well, but keeps the
    // ordinary label; while busy the label is blank and only the tooltip carries it.
    const bool mayClose = position.stillWithAgents == 0;
    const QString label = mayClose ? l10n::dayEndCloseBtn(this) : l10n::dayEndCloseBlocked(this);
    m_close = new CusButton({.label = m_busy ? QString() : label,
                             .tooltip = label,
                             .disabled = !mayClose || !m_online,
                             .busy = m_busy,
                             .onPressed = [this] { launch(closeTheDay()); }});
    add(m_close);
}

QCoro::Task<void> DayEndPage::closeTheDay()
{
    const Owner owner(this);
    // A second press during a running close ends here. Nothing is awaited between this check and
    // setting the flag, so two presses cannot both pass.
    if (m_busy)
        co_return;
    m_busy = true;
    show(m_cubit->state());
    const bool closed = co_await owner.call(m_cubit->closeDay());
    // Cleared before show(), which reads it through fill(). The states closeDay() emits while
    // running are still drawn with the busy button.
    m_busy = false;
    show(m_cubit->state());
    // Reached when the post failed and the day could not be shown to be closed. A close whose
    // answer was merely lost gives no message.
    if (!closed)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
}

QCoro::Task<void> DayEndPage::recordAgentSettlement(DayEndAgentRowModel row)
{
    const Owner owner(this);
    // Checked before the sheet opens, so no confirmation is asked for while offline or while this
    // agent's post is running.
    if (!m_online || m_posting.contains(row.agentUserId))
        co_return;
    const VornaSheetOptions options{.showDragHandle = true, .useRootNavigator = true};
    const VornaSheetBuilder body = [row](VornaSheet &) { return new AgentSettleConfirmSheet(row); };
    const std::optional<bool> confirmed =
        co_await owner.call(showVornaSheet<bool>(this, body, options));
    // A sheet left without confirming gives no value, which counts as a no.
    if (!confirmed.value_or(false))
        co_return;
    // Made from the same copy of the row whose amount is posted below, so the key and the amount
    // agree even if the day is read again while the sheet is open.
    const QString key = dayEndSettlementKey(row, Clock::current().now());
    const CashRepository cash = m_cashRepository.ownedBy(owner);
    m_posting.insert(row.agentUserId);
    show(m_cubit->state());
    // The whole unsettled amount is posted: an agent holding 5000 hands over 5000. A failed call
    // comes back as a result that tests false, so the posting mark is removed before success and
    // failure part.
    auto recorded = co_await owner.attempt(asApiFailure(
        cash.recordSettlement(row.agentUserId, row.unsettled, m_cubit->dealerId(), key)));
    m_posting.remove(row.agentUserId);
    show(m_cubit->state());
    if (!recorded) {
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
        co_return;
    }
    // Recording changes no figure on the page by itself. The row keeps its old amount and button
    // until this read brings the new ones.
    co_await owner.call(m_cubit->refresh());
}

// A new look or text size lays the list out anew, as a fresh page would.
bool DayEndPage::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == appearanceChangeEvent())
        show(m_cubit->state());
    return handled;
}

void DayEndPage::changeEvent(QEvent *event)
{
    // Titles, captions and formatted amounts are fixed when the widgets are built, so a new
    // language needs them built again.
    if (event->type() == QEvent::LanguageChange)
        show(m_cubit->state());
    QWidget::changeEvent(event);
}

}  // namespace vorna
