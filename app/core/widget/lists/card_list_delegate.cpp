/*
 * Measures each card once, keeps the layout by row number, and lets size hints, painting, clicks
 * and named actions read that same layout. layoutOf() is the way in: it returns the kept layout or
 * asks the subclass's measure(). Signals of the rows model and events of the view clear what is
 * kept. A click and a named action both end in run(); a click also sets m_clickTaken, which the
 * view collects with takeClick().
 */
#include "card_list_delegate.h"

#include "core/bloc/appearance_change.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace vorna {

CardListDelegate::CardListDelegate(QAbstractItemView *view, TextScale textScale)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_textScale(std::move(textScale))
{
    // A new language or look measures every card again.
    view->installEventFilter(this);
}

CardListDelegate::~CardListDelegate() = default;

void CardListDelegate::setRowsModel(QAbstractItemModel *rows)
{
    // The former model must be cut off first, or its signals would go on clearing the layouts of
    // the new one.
    for (const QMetaObject::Connection &connection : m_rowConnections)
        disconnect(connection);
    m_rowConnections.clear();
    m_rows = rows;
    m_layouts.clear();
    if (!rows)
        return;
    const auto forget = [this] { m_layouts.clear(); };
    m_rowConnections.push_back(connect(rows, &QAbstractItemModel::modelReset, this, forget));
    m_rowConnections.push_back(connect(rows, &QAbstractItemModel::rowsRemoved, this, forget));
    m_rowConnections.push_back(connect(rows, &QAbstractItemModel::rowsMoved, this, forget));
    m_rowConnections.push_back(connect(rows, &QAbstractItemModel::dataChanged, this, forget));
    m_rowConnections.push_back(connect(rows, &QAbstractItemModel::layoutChanged, this, forget));
    // Rows put in before the end move the rows after them.
    m_rowConnections.push_back(connect(rows, &QAbstractItemModel::rowsInserted, this,
                                       [this](const QModelIndex &, int, int last) {
                                           // The count already includes the new rows. Five rows
                                           // appended to ten give last 14 and a count of 15, so 14
                                           // < 14 fails and the layouts stay; one row put in at 0
                                           // gives 0 < 10 and clears them.
                                           if (m_rows && last < m_rows->rowCount() - 1)
                                               m_layouts.clear();
                                       }));
}

// The returned reference lasts only until the layouts are next cleared; code that may cause that
// must hold the shared pointer, as paint() does.
const CardListDelegate::Layout &CardListDelegate::layoutOf(const QModelIndex &index,
                                                           int width) const
{
    const qreal scale = textScale();
    // All kept layouts share one width and scale, so a change of either drops every row and not
    // just this one.
    if (width != m_measuredWidth || !qFuzzyCompare(scale, m_measuredScale)) {
        m_layouts.clear();
        m_measuredWidth = width;
        m_measuredScale = scale;
    }
    // The rows come first in the view's model, before its footer.
    const int row = index.row();
    if (const auto found = m_layouts.constFind(row); found != m_layouts.constEnd())
        return **found;
    return **m_layouts.insert(row, measure(index, width, scale));
}

QSize CardListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // At least 1, even while the viewport has no width. It should equal the row width that paint()
    // and clicks pass, since switching between two widths clears the cache each time.
    const int width = qMax(1, m_view->viewport()->width());
    return {width, layoutOf(index, width).height};
}

void CardListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // Held apart from the cache, which a measure while painting may clear.
    const std::shared_ptr<const Layout> layout = [&] {
        // This call makes sure the row is measured; the next line takes a shared copy of the
        // result.
        layoutOf(index, option.rect.width());
        return m_layouts.value(index.row());
    }();
    painter->save();
    painter->translate(option.rect.topLeft());
    paintCard(*painter, option, index, *layout, textScale());
    painter->restore();
}

// Disabled places are found too, so that a click on one can be swallowed. Where boxes overlap, the
// first in the list wins. The pointer lies inside the kept layout and goes stale with it.
const CardListDelegate::Hit *CardListDelegate::hitAt(const QModelIndex &index, int width,
                                                     const QPoint &pos) const
{
    for (const Hit &hit : layoutOf(index, width).hits) {
        if (hit.box.contains(pos))
            return &hit;
    }
    return nullptr;
}

int CardListDelegate::actionAt(const QModelIndex &index, int width, const QPoint &pos) const
{
    const Hit *hit = hitAt(index, width, pos);
    return hit && hit->enabled ? hit->action : -1;
}

QStringList CardListDelegate::actionNames(const QModelIndex &index) const
{
    QStringList names;
    for (const Hit &hit : layoutOf(index, qMax(1, m_view->viewport()->width())).hits) {
        if (hit.enabled)
            names << hit.name;
    }
    return names;
}

bool CardListDelegate::runAction(const QModelIndex &index, const QString &name)
{
    for (const Hit &hit : layoutOf(index, qMax(1, m_view->viewport()->width())).hits) {
        // Of several enabled actions with one name the first runs. The loop ends here because the
        // callback may clear the layouts, and with them the hits being walked.
        if (hit.enabled && hit.name == name)
            return run(index.row(), hit.action);
    }
    return false;
}

bool CardListDelegate::run(int row, int action)
{
    // Without a callback the action still counts as run.
    if (m_onAction)
        m_onAction(row, action);
    return true;
}

bool CardListDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // A press starts a click afresh; the view tells the delegate of the release before it
    // reports the click.
    if (event->type() == QEvent::MouseButtonPress)
        m_clickTaken = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only the left button acts. Hit boxes are relative to the card: a release at (300, 150)
        // on a row whose top left is (0, 120) is looked up at (300, 30).
        const Hit *hit = mouse->button() == Qt::LeftButton
                             ? hitAt(index, option.rect.width(),
                                     mouse->position().toPoint() - option.rect.topLeft())
                             : nullptr;
        if (hit) {
            // A disabled action takes the click and does nothing.
            m_clickTaken = true;
            // Copied before run(), whose callback may clear the layout that hit points into.
            const int action = hit->action;
            if (hit->enabled)
                run(index.row(), action);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool CardListDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Texts and metrics may differ after either event, so every card is measured again when next
    // asked for.
    if (watched == m_view &&
        (event->type() == QEvent::LanguageChange || event->type() == appearanceChangeEvent()))
        m_layouts.clear();
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace vorna
