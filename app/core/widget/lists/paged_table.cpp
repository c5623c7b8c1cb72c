/*
 * Keeps a table, a list of cards and an empty view in one stacked layout and shows one of them,
 * chosen by syncPage() from the width and the empty flag. That choice runs at construction, on
 * each resize and in setEmpty(). Until the cards and the empty view are needed their pointers are
 * null, so the setters keep columns, footer status and load callback in members, from which
 * makeCards() later sets up the cards. Activations from either view leave through the same
 * rowActivated signal.
 */
#include "paged_table.h"

#include "paged_list_view.h"
#include "table_card_delegate.h"
#include "vorna_table_view.h"

#include <QAction>
#include <QMenu>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vorna {

PagedTable::PagedTable(Args args, QAbstractItemModel *rows, QWidget *parent)
    : KitWidget(parent)
    , m_columns(args.columns)
    , m_actions(std::move(args.actions))
    , m_emptyArgs(std::move(args.empty))
    , m_rows(rows)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_tablePage = new QWidget;
    auto *column = new QVBoxLayout(m_tablePage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_table = new VornaTableView;
    m_table->setModel(rows);
    // m_columns was copied from args.columns in the initialiser list, so the original can be moved
    // away here.
    m_table->setColumns(std::move(args.columns));
    m_table->setAccessibleName(args.accessibleName);
    column->addWidget(m_table, 1);
    m_tableFooter = new PagingFooter(PagingFooterStatus::idle);
    column->addWidget(m_tableFooter);
    m_stack->addWidget(m_tablePage);

    connect(m_table, &VornaTableView::rowActivated, this, &PagedTable::rowActivated);
    connect(m_table, &VornaTableView::sortRequested, this, &PagedTable::sortRequested);
    connect(m_table, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A request that hits no row, as the menu key can give, falls back to the current row.
        const QModelIndex index =
            m_table->indexAt(pos).isValid() ? m_table->indexAt(pos) : m_table->currentIndex();
        if (index.isValid())
            showRowMenu(index.row(), m_table->viewport()->mapToGlobal(pos));
    });
    syncPage();
}

void PagedTable::makeCards()
{
    if (m_cards)
        return;
    m_cards = new PagedListView;
    m_cards->setAccessibleName(m_table->accessibleName());
    m_cards->setContextMenuPolicy(Qt::CustomContextMenu);
    // The scale is passed as a function, so the delegate can read the current value whenever it
    // needs it.
    m_cardDelegate = new TableCardDelegate(
        m_columns, m_actions, [cards = m_cards] { return cards->textScale(); }, m_cards);
    m_cardDelegate->setRowsModel(m_rows);
    m_cards->setRowDelegate(m_cardDelegate);
    m_cards->setRowsModel(m_rows);
    // Hands over the status that was set before the cards existed.
    m_cards->setFooterStatus(m_footerStatus);
    letCardsLoadMore();
    m_stack->addWidget(m_cards);

    connect(m_cards, &PagedListView::rowActivated, this, [this](int row) {
        // A click that ran a card's action opens nothing.
        if (!m_cardDelegate->takeClick())
            Q_EMIT rowActivated(row);
    });
    connect(m_cards, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QModelIndex index = m_cards->indexAt(pos);
        // The footer is no row of the table, so it too falls back to the current row. The result
        // is tested again because the footer can itself be the current item.
        if (!index.isValid() || PagedListView::isFooter(index))
            index = m_cards->currentIndex();
        if (index.isValid() && !PagedListView::isFooter(index))
            showRowMenu(index.row(), m_cards->viewport()->mapToGlobal(pos));
    });
}

void PagedTable::letCardsLoadMore()
{
    // The callback is captured as a copy, so this has to run again whenever m_onLoadMore changes.
    m_cards->setOnLoadMore([this, onLoadMore = m_onLoadMore] {
        if (showsCards() && onLoadMore)
            onLoadMore();
    });
}

EmptyData *PagedTable::emptyView()
{
    if (!m_empty) {
        m_empty = new EmptyData(m_emptyArgs);
        m_stack->addWidget(m_empty);
    }
    return m_empty;
}

PagedTable::~PagedTable() = default;

PagedListView *PagedTable::cards() const
{
    // Made on first need, as when the table first turns into cards.
    const_cast<PagedTable *>(this)->makeCards();
    return m_cards;
}

TableCardDelegate *PagedTable::cardDelegate() const
{
    cards();
    return m_cardDelegate;
}

// Unlike cards(), this makes nothing: it is false until the cards exist, which lets syncPage() and
// the load callbacks ask freely.
bool PagedTable::showsCards() const
{
    return m_cards && m_stack->currentWidget() == m_cards;
}

bool PagedTable::showsEmpty() const
{
    return m_empty && m_stack->currentWidget() == m_empty;
}

void PagedTable::setColumns(std::vector<TableColumn> columns)
{
    // Copied before the move below, because cards made later take their columns from this member.
    m_columns = columns;
    m_table->setColumns(std::move(columns));
    if (m_cardDelegate) {
        m_cardDelegate->setColumns(m_columns);
        m_cards->viewport()->update();
    }
}

void PagedTable::setOnLoadMore(std::function<void()> onLoadMore)
{
    // Only the view on screen asks, so that a page is asked for once.
    m_table->setOnLoadMore([this, onLoadMore] {
        if (!showsCards() && onLoadMore)
            onLoadMore();
    });
    // Moved only after the lambda above has taken its copy; cards made later get the callback from
    // here.
    m_onLoadMore = std::move(onLoadMore);
    if (m_cards)
        letCardsLoadMore();
}

void PagedTable::setFooterStatus(PagingFooterStatus status)
{
    m_tableFooter->setStatus(status);
    // Hidden while idle, the footer leaves its height to the table.
    m_tableFooter->setVisible(status != PagingFooterStatus::idle);
    m_table->setPaging(status == PagingFooterStatus::loading);
    m_footerStatus = status;
    if (m_cards)
        m_cards->setFooterStatus(status);
}

void PagedTable::setEmpty(bool empty)
{
    m_isEmpty = empty;
    syncPage();
}

void PagedTable::showRowMenu(int row, const QPoint &globalPos)
{
    if (m_actions.empty())
        return;
    auto *menu = new QMenu(this);
    // Each call makes a new menu, which deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const TableRowAction &action : m_actions) {
        QAction *item = menu->addAction(action.label);
        // The handler keeps its own copy of the function and the row number. An action without a
        // function still has its item, which then does nothing.
        connect(item, &QAction::triggered, this, [run = action.run, row] {
            if (run)
                run(row);
        });
    }
    menu->popup(globalPos);
}

void PagedTable::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    syncPage();
}

void PagedTable::syncPage()
{
    // The cards have to exist before the choice below reads m_cards. A width of 599 gives cards
    // and 600 the table; an empty view needs no cards at any width.
    if (!m_isEmpty && width() < kCardsBelow)
        makeCards();
    QWidget *page = m_isEmpty               ? static_cast<QWidget *>(emptyView())
                    : width() < kCardsBelow ? static_cast<QWidget *>(m_cards)
                                            : m_tablePage;
    // Most resizes keep the same page, and then the current row, scroll position and focus are
    // left alone.
    if (m_stack->currentWidget() == page)
        return;
    // The row in hand stays in hand across the switch.
    const QAbstractItemView *from = showsCards() ? static_cast<QAbstractItemView *>(m_cards)
                                                 : static_cast<QAbstractItemView *>(m_table);
    // When the empty view was showing, the row and focus are read from the table, since
    // showsCards() is false.
    const int row = from->currentIndex().isValid() ? from->currentIndex().row() : -1;
    // Read before the switch, because hiding the old page takes the focus from it.
    const bool hadFocus = from->hasFocus();
    m_stack->setCurrentWidget(page);
    QAbstractItemView *to = page == m_cards       ? static_cast<QAbstractItemView *>(m_cards)
                            : page == m_tablePage ? static_cast<QAbstractItemView *>(m_table)
                                                  : nullptr;
    // The empty view has no rows, so neither the row nor the focus is carried to it.
    if (!to)
        return;
    // Row numbers mean the same in both views, except for the footer of the cards. With 20 rows
    // the footer is row 20, and on the way to the table 20 < 20 fails, so it is not carried over.
    if (row >= 0 && row < to->model()->rowCount()) {
        to->setCurrentIndex(to->model()->index(row, 0));
        to->scrollTo(to->currentIndex());
    }
    if (hadFocus)
        to->setFocus();
}

}  // namespace vorna
