/*
 * Gives a painted list, whose rows are not widgets, a tree of accessibility nodes. Qt asks the
 * factory for the node of a PagedListView; its child() makes a row's node on first request,
 * registers it with Qt and keeps the id by row number. A row node holds just the view and that
 * number and reads the rest live from the models, so nodes must be dropped from the point where
 * rows shift. Actions go back to the view through runRowAction().
 */
#include "card_list_accessible.h"

#include "paged_list_view.h"

#include <QPointer>

namespace vorna {

namespace {

// One row of a painted list: no object of its own, as Qt's item views make theirs.
class CardRowAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CardRowAccessible(PagedListView *view, int row)
        : m_view(view)
        , m_row(row)
    {}

    PagedListView *view() const { return m_view; }
    int row() const { return m_row; }

    // Guards text, rect, state and the actions. The count is that of the rows model, so the paging
    // footer is never a valid row.
    bool isValid() const override
    {
        return m_view && m_view->rowsModel() && m_row < m_view->rowsModel()->rowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const QModelIndex index = m_view->rowsModel()->index(m_row, 0);
        if (kind == QAccessible::Name) {
            // The row's accessible text wins where the model gives one; otherwise the display text
            // is the name.
            const QVariant named = index.data(Qt::AccessibleTextRole);
            return named.isValid() ? named.toString() : index.data().toString();
        }
        if (kind == QAccessible::Description)
            return index.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // The rows come before the footer in the view's model, so m_row is the same row there as
        // in the rows model. The result is in screen coordinates.
        const QRect place = m_view->visualRect(m_view->model()->index(m_row, 0));
        return QRect(m_view->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        const QModelIndex index = m_view->model()->index(m_row, 0);
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index;
        // A row scrolled out of the viewport stays in the tree and is only marked offscreen.
        state.offscreen = !m_view->viewport()->rect().intersects(m_view->visualRect(index));
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the actions through this cast; without it actionNames() and doAction() would
        // not be reached.
        return type == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() ? m_view->rowActionNames(m_row) : QStringList();
    }
    void doAction(const QString &name) override
    {
        if (isValid())
            m_view->runRowAction(m_row, name);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    // A card's own actions are named in the language shown already.
    QString localizedActionName(const QString &name) const override
    {
        // Qt translates its own press action; any other name is returned as it stands.
        return name == pressAction() ? QAccessibleActionInterface::localizedActionName(name) : name;
    }
    QString localizedActionDescription(const QString &name) const override
    {
        return name == pressAction() ? QAccessibleActionInterface::localizedActionDescription(name)
                                     : name;
    }

private:
    // Turns null when the view is destroyed, which makes a node that outlives it invalid instead
    // of leaving it a dangling pointer.
    QPointer<PagedListView> m_view;
    int m_row;
};

QAccessibleInterface *cardListAccessibleFactory(const QString &, QObject *object)
{
    // Null tells Qt that this factory does not serve the object, so that it goes on looking
    // elsewhere.
    if (auto *list = qobject_cast<PagedListView *>(object))
        return new CardListAccessible(list);
    return nullptr;
}

}  // namespace

// The node is no QObject, so m_watch stands in as the context of the connections. It is declared
// after m_rows and so destroyed before it, which ends the connections while the hash still exists.
CardListAccessible::CardListAccessible(PagedListView *view)
    : QAccessibleWidget(view, QAccessible::List)
    , m_watch(std::make_unique<QObject>())
{
    QAbstractItemModel *model = view->model();
    const auto all = [this] { forgetRows(); };
    // Rows before the change keep their nodes: after an insert or removal at row 3, nodes 0 to 2
    // stay and those from 3 on are dropped. Resets, layout changes and moves drop them all.
    const auto from = [this](const QModelIndex &, int first) { forgetRows(first); };
    QObject::connect(model, &QAbstractItemModel::modelReset, m_watch.get(), all);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, m_watch.get(), all);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, m_watch.get(), all);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, m_watch.get(), from);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, m_watch.get(), from);
}

CardListAccessible::~CardListAccessible()
{
    forgetRows();
}

PagedListView *CardListAccessible::list() const
{
    return static_cast<PagedListView *>(widget());
}

void CardListAccessible::forgetRows(int first)
{
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it.key() < first) {
            ++it;
            continue;
        }
        // Deletes the node and frees its id. The iterator then comes from erase(), as the erased
        // one is no longer valid.
        QAccessible::deleteAccessibleInterface(it.value());
        it = m_rows.erase(it);
    }
}

int CardListAccessible::childCount() const
{
    const PagedListView *view = isValid() ? list() : nullptr;
    // Zero without a view or a rows model, which also makes child() return null for any index.
    return view && view->rowsModel() ? view->rowsModel()->rowCount() : 0;
}

QAccessibleInterface *CardListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = m_rows.constFind(index); found != m_rows.constEnd()) {
        // The kept id may no longer lead to a node; a new one is then made and its id replaces the
        // old.
        if (QAccessibleInterface *node = QAccessible::accessibleInterface(*found))
            return node;
    }
    auto *node = new CardRowAccessible(list(), index);
    // Registering hands the node to Qt's accessibility cache, which owns it from then on; only the
    // id is kept here.
    m_rows.insert(index, QAccessible::registerAccessibleInterface(node));
    return node;
}

int CardListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // A node of another kind, of another list or of a row past the end gives -1.
    const auto *row = dynamic_cast<const CardRowAccessible *>(child);
    return row && row->view() == list() && row->row() < childCount() ? row->row() : -1;
}

QAccessibleInterface *CardListAccessible::childAt(int x, int y) const
{
    const PagedListView *view = list();
    // The point arrives in screen coordinates, while indexAt() expects those of the viewport.
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() && !PagedListView::isFooter(index) ? child(index.row()) : nullptr;
}

void installCardListAccessibility()
{
    // A static local is initialised once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(cardListAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace vorna
