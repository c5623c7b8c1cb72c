/*
 * Shows a dealer's credit accounts as a searchable, filtered, paged list and redraws itself from
 * one state. The search field and the chips ask the cubit for a load with a text and an aging
 * value, the cubit emits states, and show() turns each one into rows, footer, totals, error or
 * empty view. The filter in force lives in the cubit's query, which show() and the export read
 * back, so the widgets keep no copy of it. Sheet, detail page and export run as coroutines that
 * await through an Owner of the tab. The head above the list gets its height from fitHead(), apart
 * from the state flow.
 */
#include "reseller_accounts_tab.h"

#include "features/credit/presentation/dealer/credit_account_card_delegate.h"
#include "features/credit/presentation/dealer/credit_statement_export.h"
#include "features/credit/presentation/dealer/dealer_credit_list_cubit.h"
#include "features/credit/presentation/dealer/open_credit_account_sheet.h"

#include "features/credit/api/credit_account_ref.h"

#include "core/bloc/owner.h"
#include "core/format/format_to_locale.h"
#include "core/frame/flow_row.h"
#include "core/frame/vorna_card.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/openers/share_helper.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/fit_words.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// One aging filter: value is what the cubit's query carries and show() compares, label is a
// function so the chip's text can be fetched again for another language.
struct AgingChip
{
    const char *value;
    QString (*label)(const QWidget *);
};

// What the list keeps of a short tab before the search and chips above it scroll.
constexpr int kListRoom = 260;

// The chips appear in this order. "all" is also the filter used when the tab gets none, and "lent"
// switches the totals and tells the card delegate that lent cylinders are shown.
const AgingChip kAgingChips[] = {
    {"all", &l10n::adminLegalAcceptancesFilterAllLbl},
    {"a30", &l10n::ledgerAging30},
    {"a60", &l10n::ledgerAging60},
    {"a60p", &l10n::ledgerOver60Lbl},
    {"lent", &l10n::lentChip},
};

// Both texts are functions of the widget rather than finished strings, so a card can word itself
// for the context it stands in.
QWidget *totalCard(TextKey label, TextKey value, ColorRole valueColor)
{
    auto *card = new VornaCard(VornaCard::Direction::column, Spacing::s12);
    card->boxLayout()->setSpacing(Spacing::s4);
    card->addWidget(
        new KitText({.key = std::move(label),
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary}}));
    // Kept as a named value because the label and keepWordsFitting() must start from the same text
    // and look.
    const KitText::Args valueArgs{.key = std::move(value),
                                  .style = TextLook{TextStyleName::mdSemibold, valueColor}};
    auto *figure = new KitText(valueArgs);
    // A total too wide for its card is drawn smaller rather than cut.
    keepWordsFitting(figure, valueArgs, 0.5);
    card->addWidget(figure);
    return card;
}

// Captures the amount by value: the returned function may run after the totals it came from have
// been replaced.
TextKey moneyText(qint64 amount)
{
    return [amount](const QWidget *context) -> QString { return npr(context, double(amount)); };
}

}  // namespace

// The members are initialised in the order the header declares them, which matters here: m_list
// comes before the model and the delegate that take it, and m_content before the state view that
// wraps it. The callbacks capture only this and read the cubit when they run, so they see the
// query of that moment.
ResellerAccountsTab::ResellerAccountsTab(QString dealerId, QString initialAging, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::make_unique<DealerCreditListCubit>(std::move(dealerId)))
    , m_search(new SearchField(
          {.onChanged =
               [this](const QString &text) { m_cubit->loadFor(m_cubit->query().aging, text); }}))
    , m_totals(new QWidget)
    , m_export(new CusButton({.labelKey = &l10n::ledgerExportBtn,
                              .glyph = {QStringLiteral("download")},
                              .variant = CusButtonVariant::secondary,
                              .outlined = true,
                              .onPressed = [this] { launch(exportStatement()); },
                              .color = ColorRole::accentDeep,
                              .borderColor = ColorRole::accentDeep}))
    , m_list(new PagedListView)
    , m_rows(new RowListModel<CreditAccountModel>(
          [](const CreditAccountModel &account) { return account.displayName(); }, m_list))
    , m_cards(new CreditAccountCardDelegate(
          m_list, [this] { return m_cubit->query().aging == QLatin1String("lent"); }))
    , m_content(new QStackedWidget)
    , m_states(new ReadStateView({.onRetry = [this] { m_cubit->load(); },
                                  .child = m_content,
                                  .onRefresh = [this] { return m_cubit->refresh(); }}))
{
    followLanguage(m_search,
                   [search = m_search] { search->setHint(l10n::ledgerSearchPh(search)); });
    auto *chips = new FlowRow(Spacing::s8);
    for (const AgingChip &chip : kAgingChips) {
        const QString value = QString::fromLatin1(chip.value);
        // The chip's own checked value is ignored. Which chip looks chosen is decided in show()
        // from the cubit's query, so a tap on the chip already chosen loads that filter again and
        // leaves it chosen.
        auto *button = new CusFilterChip(
            QString(), false, [this, value](bool) { m_cubit->loadFor(value, searchText()); });
        followLanguage(button, [button, label = chip.label] { button->setLabel(label(button)); });
        // show() finds the chip of the current filter by this property, since the label changes
        // with the language.
        button->setProperty("aging", value);
        m_chips.push_back(button);
        chips->add(button);
    }

    auto *head = m_head = new QWidget;
    auto *headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(Spacing::s16, Spacing::s12, Spacing::s16, Spacing::s8);
    headColumn->setSpacing(Spacing::s8);
    headColumn->addWidget(
        new KitText({.key = &l10n::ledgerListSub,
                     .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}));
    headColumn->addWidget(m_search);
    headColumn->addWidget(chips);
    // showTotals() casts this layout back to QHBoxLayout, so m_totals must keep a layout of that
    // type.
    auto *totalsRow = new QHBoxLayout(m_totals);
    totalsRow->setContentsMargins(0, 0, 0, 0);
    totalsRow->setSpacing(Spacing::s8);
    headColumn->addWidget(m_totals);
    headColumn->addWidget(m_export);
    // Totals and export stay hidden until show() has accounts to sum up or export.
    m_totals->hide();
    m_export->hide();

    m_list->setRowDelegate(m_cards);
    m_list->setRowsModel(m_rows);
    // The delegate gets the rows as well as the view does, so both must be given the same model.
    m_cards->setRowsModel(m_rows);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setOnLoadMore([this] { m_cubit->loadMore(); });
    // The row number is checked against the model before at(), as the rows can be replaced by any
    // new state.
    connect(m_list, &PagedListView::rowActivated, this, [this](int row) {
        if (row >= 0 && row < m_rows->rowCount())
            launch(open(m_rows->at(row)));
    });
    m_content->addWidget(m_list);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The cast relies on scrollingBody() returning a scroll area; fitHead() later fixes its
    // height, hence the Fixed vertical policy.
    m_headScroll = static_cast<QScrollArea *>(VornaScaffold::scrollingBody(head));
    m_headScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A LayoutRequest on the head tells that its content changed size, for instance when the
    // totals appear; the tab's own resizeEvent() does not cover that.
    head->installEventFilter(this);
    outer->addWidget(m_headScroll);
    outer->addWidget(m_states, 1);

    m_subscription =
        m_cubit->listen([this](const DealerCreditListCubit::State &state) { show(state); });
    // Draws the state the cubit holds now, so the tab does not stand unset until the first load
    // starts.
    show(m_cubit->state());
    // The first read starts once the tab is placed: one that fails at once (no dealer) shows
    // its message in the texts of the page around it.
    QTimer::singleShot(
        0, this, [this, aging = initialAging.isEmpty() ? QStringLiteral("all") : initialAging] {
            // The tab is the timer's context object, so Qt drops this call if the tab is deleted
            // before the event loop gets to it.
            m_cubit->loadFor(aging, QString());
        });
}

// The subscription goes first, so that nothing the cubit emits while closing reaches show() on a
// tab being destroyed.
ResellerAccountsTab::~ResellerAccountsTab()
{
    m_subscription = {};
    m_cubit->close();
}

// Width decides how the chips wrap and height how much room the head may take, so either change
// needs a new fit.
void ResellerAccountsTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHead();
}

bool ResellerAccountsTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_head && event->type() == QEvent::LayoutRequest)
        fitHead();
    return QWidget::eventFilter(watched, event);
}

void ResellerAccountsTab::fitHead()
{
    // Before the first layout the scroll area may have no width yet, and the tab's own width
    // stands in for it.
    const int width = m_headScroll->width() > 0 ? m_headScroll->width() : this->width();
    QLayout *column = m_head->layout();
    // Wrapping content has no single natural height, so the layout is asked for the height at this
    // width when it supports that.
    const int natural = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                    : column->totalSizeHint().height();
    // At a height of 600 the head may take max(340, 300) = 340 and the list keeps 260; at 400 it
    // may take max(140, 200) = 200, so the list gets less than kListRoom but still half.
    const int room = std::max(height() - kListRoom, height() / 2);
    // A tab without a height yet would fit the head to 0, so the natural height is used until
    // there is one.
    const int fitted = height() > 0 ? std::min(natural, room) : natural;
    // Setting an unchanged height is skipped, as fitHead() itself runs in answer to layout
    // requests and should not cause further ones.
    if (m_headScroll->height() != fitted || m_headScroll->minimumHeight() != fitted)
        m_headScroll->setFixedHeight(fitted);
}

// Taken from the editor as it stands, so a chip tapped after typing loads with the text the user
// sees.
QString ResellerAccountsTab::searchText() const
{
    return m_search->editor()->text();
}

void ResellerAccountsTab::show(const DealerCreditListCubit::State &state)
{
    // Compares with the status shown before, so it has to be worked out before m_shownStatus is
    // overwritten. Going from loadingMore to failed is a failed further page; from loading to
    // failed with rows still there is a failed reload, which does get a snack.
    const bool pageFailed = state.status == PagedListStatus::failed &&
                            m_shownStatus == PagedListStatus::loadingMore;
    m_shownStatus = state.status;
    const CreditListQuery &query = m_cubit->query();
    for (CusFilterChip *chip : m_chips)
        chip->setValue(chip->property("aging").toString() == query.aging);
    const bool empty = state.items.empty();
    // A failure that left rows behind counts as loaded, so the rows, their totals and the export
    // stay in view.
    const bool loaded = state.status == PagedListStatus::loaded ||
                        state.status == PagedListStatus::loadingMore ||
                        (state.status == PagedListStatus::failed && !empty);
    m_rows->showRows(state.items);
    // Follows the new rows, and is done for each state because the delegate also draws by whether
    // the "lent" filter is on.
    m_cards->forgetLayouts();
    // The end mark needs rows and no further page. After a failed further page hasMore can still
    // be true, and the footer goes back to idle.
    if (state.status == PagedListStatus::loadingMore)
        m_list->setFooterStatus(PagingFooterStatus::loading);
    else if (!empty && !state.hasMore && loaded)
        m_list->setFooterStatus(PagingFooterStatus::end);
    else
        m_list->setFooterStatus(PagingFooterStatus::idle);
    const bool failed = state.status == PagedListStatus::failed;
    // Loading and error take over the view only when there are no rows; with rows, a reload leaves
    // them shown. Passing no error also clears the one of an earlier state.
    m_states->setLoading(empty && (state.status == PagedListStatus::initial ||
                                   state.status == PagedListStatus::loading));
    m_states->setError(failed && empty ? std::optional(messageCode(state.errorCode, this))
                                       : std::nullopt);
    // A failed further page says nothing: the end of the list asks for it again.
    if (failed && !empty && !pageFailed)
        showSnack(this, messageCode(state.errorCode, this), SnackType::error);
    const bool showsAccounts = loaded && !empty;
    m_totals->setVisible(showsAccounts);
    m_export->setVisible(showsAccounts);
    if (showsAccounts)
        showTotals(state.summary, query.aging == QLatin1String("lent"));
    // An empty list gets the empty view only once it has loaded. While loading or failed the list
    // stays current and the state view covers those cases.
    if (loaded && empty) {
        showEmpty(query);
        m_content->setCurrentWidget(m_empty);
    } else {
        m_content->setCurrentWidget(m_list);
    }
}

void ResellerAccountsTab::showTotals(const CreditListTotals &totals, bool lent)
{
    QLayout *row = m_totals->layout();
    // A layout item does not own its widget, so both are deleted; taking index 0 until nothing is
    // left empties the row before the new cards go in.
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *cards = static_cast<QHBoxLayout *>(row);
    if (lent) {
        // Copied out because the text function can outlive the totals reference. This figure is a
        // count, so it is written as a plain number and not through moneyText().
        const qint64 out = totals.lentOutTotal;
        cards->addWidget(totalCard(
                             &l10n::lentChip,
                             [out](const QWidget *) { return QString::number(out); },
                             ColorRole::textPrimary),
                         1);
        cards->addWidget(totalCard(&l10n::lendDepositHeldLbl, moneyText(totals.depositHeldTotal),
                                   ColorRole::textPrimary),
                         1);
        return;
    }
    cards->addWidget(totalCard(&l10n::ledgerOutstandingLbl, moneyText(totals.outstandingFiltered),
                               ColorRole::textPrimary),
                     1);
    cards->addWidget(
        totalCard(&l10n::ledgerOver60Lbl, moneyText(totals.over60Total), ColorRole::danger), 1);
}

// No accounts yet, with the way to open one, or none that the search and filter select.
void ResellerAccountsTab::showEmpty(const CreditListQuery &query)
{
    // The texts depend on the query, so the view is built anew for each empty state; the old one
    // leaves the stack before it is deleted.
    if (m_empty) {
        m_content->removeWidget(m_empty);
        delete m_empty;
    }
    // With no search and the filter "all" the dealer has no accounts, and the button to open one
    // is offered. With "a30" or a search text, accounts may exist outside the selection, so only
    // the no-match title is shown.
    const bool none = query.q.isEmpty() && query.aging == QLatin1String("all");
    m_empty = new EmptyData(
        {.icon = {QStringLiteral("people")},
         .title = none ? l10n::noCustomerAccountsTitle(this) : l10n::ledgerNoMatch(this),
         .subtitle = none ? l10n::noCustomerAccountsBody(this) : QString(),
         .buttonText = none ? l10n::openAccountBtn(this) : QString(),
         .onButtonTap = [this] { launch(openAccount()); }});
    m_content->addWidget(m_empty);
}

QCoro::Task<void> ResellerAccountsTab::openAccount()
{
    const Owner owner(this);
    // The sheet works on the tab's own cubit, which is why the sheet's answer is not looked at
    // here.
    DealerCreditListCubit *list = m_cubit.get();
    QCoro::Task<std::optional<bool>> asked = showVornaSheet<bool>(
        this, [list](VornaSheet &) { return new OpenCreditAccountSheet(*list); },
        {.backgroundColor = ColorRole::transparent, .isScrollControlled = true});
    // The holder reads the list again once the account is opened.
    co_await owner.call(std::move(asked));
}

// The account is taken by value: the coroutine keeps its own copy while suspended, whatever
// happens to the rows meanwhile.
QCoro::Task<void> ResellerAccountsTab::open(CreditAccountModel account)
{
    const Owner owner(this);
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        co_return;
    CreditAccountRef target{.dealerId = m_cubit->dealerId(), .accountId = account.id};
    QCoro::Task<void> opening = navigator->push(kDealerCreditAccountDetailRoute, std::move(target));
    co_await owner.call(std::move(opening));
    co_await owner.call(m_cubit->refresh());
}

// The statement of what the list shows: its own trimmed search and its filter.
QCoro::Task<void> ResellerAccountsTab::exportStatement()
{
    // Set before the first await and cleared at the end, so a second press during an export starts
    // nothing.
    if (m_exporting)
        co_return;
    const Owner owner(this);
    m_exporting = true;
    m_export->setArgs({.labelKey = &l10n::ledgerExportBtn,
                       .glyph = {QStringLiteral("download")},
                       .variant = CusButtonVariant::secondary,
                       .outlined = true,
                       .disabled = true,
                       .busy = true,
                       .color = ColorRole::accentDeep,
                       .borderColor = ColorRole::accentDeep});
    // A copy, so a filter or search changed while the statement is being written does not alter
    // what was asked for. It and the repository are locals of the coroutine and live through the
    // awaits.
    const CreditListQuery shown = m_cubit->query();
    const CreditRepository repository;
    QCoro::Task<QString> writing = asApiFailure(writeCreditStatement(
        repository, m_cubit->dealerId(), shown.q, shown.aging, m_cubit->dealerId()));
    Outcome<QString> file = co_await owner.attempt(std::move(writing));
    // Turns true only after sharing has finished, so a failed write and a failed share end in the
    // same message below.
    bool shared = false;
    if (file) {
        try {
            const QStringList files{*file};
            co_await owner.call(ShareHelper::shareFiles(files));
            shared = true;
        } catch (const OwnerGone &) {
            // Passed on, because the code after the block uses the tab, which must not be touched
            // once its owner is gone.
            throw;
        } catch (...) {
            shared = false;
        }
    }
    if (!shared)
        showSnack(this, l10n::somethingWentWrong(this), SnackType::error);
    m_exporting = false;
    m_export->setArgs({.labelKey = &l10n::ledgerExportBtn,
                       .glyph = {QStringLiteral("download")},
                       .variant = CusButtonVariant::secondary,
                       .outlined = true,
                       .onPressed = [this] { launch(exportStatement()); },
                       .color = ColorRole::accentDeep,
                       .borderColor = ColorRole::accentDeep});
}

}  // namespace vorna
