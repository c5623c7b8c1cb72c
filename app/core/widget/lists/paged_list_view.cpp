/*
 * Joins the rows model and a one-item footer model into one list through a concatenating proxy,
 * with a delegate that paints the footer itself and forwards the other rows. The rows come first
 * and the footer last, so a row number in the view is the same number in the rows model.
 * Scrolling, geometry updates and a new callback lead to checkNearEnd(), which lets m_nearEnd
 * decide whether to ask for a page. Changes that can alter row heights lay the items out again,
 * and updateGeometries() then settles the scroll range.
 */
#include "paged_list_view.h"

#include "card_list_accessible.h"
#include "card_list_delegate.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/illustration/flame_loop.h"

#include <QAccessibleActionInterface>
#include <QConcatenateTablesProxyModel>
#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace vorna {

namespace {

// Paints the footer row itself and hands every other row to the screen's delegate.
class FooterDelegate final : public QStyledItemDelegate
{
public:
    explicit FooterDelegate(PagedListView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {}

    // Not owned here; if the delegate is deleted elsewhere this becomes null, and the rows fall
    // back to the plain item painting and size.
    QPointer<QAbstractItemDelegate> rows;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        if (PagedListView::isFooter(index)) {
            PagingFooter::paint(*painter, option.rect, m_view->footerStatus(), m_view,
                                m_view->textScale(), m_view->footerPhase());
        } else if (rows) {
            rows->paint(painter, option, index);
        } else {
            QStyledItemDelegate::paint(painter, option, index);
        }
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (PagedListView::isFooter(index)) {
            const int width = m_view->viewport()->width();
            // Status, scale and width are read from the view on each call, so a new layout is
            // enough to give the footer its new height.
            return {width, PagingFooter::heightFor(m_view->footerStatus(), m_view,
                                                   m_view->textScale(), width)};
        }
        return rows ? rows->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The footer's index belongs to no row of the screen, so its events never reach the
        // screen's delegate.
        if (PagedListView::isFooter(index) || !rows)
            return false;
        return rows->editorEvent(event, model, option, index);
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (PagedListView::isFooter(index) || !rows)
            return false;
        return rows->helpEvent(event, view, option, index);
    }

private:
    PagedListView *m_view;
};

}  // namespace

PagedListView::PagedListView(QWidget *parent)
    : QListView(parent)
    , m_proxy(new QConcatenateTablesProxyModel(this))
    , m_footerModel(new QStandardItemModel(this))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    installCardListAccessibility();

    auto *footer = new QStandardItem;
    footer->setData(true, kFooterRole);
    // Enabled but neither selectable nor editable. The view still reports clicks on an enabled
    // item, which is why the activation handler below tests for the footer.
    footer->setFlags(Qt::ItemIsEnabled);
    m_footerModel->appendRow(footer);
    m_proxy->addSourceModel(m_footerModel);
    setModel(m_proxy);
    m_footerDelegate = new FooterDelegate(this);
    setItemDelegate(m_footerDelegate);

    // Each step of the animation repaints the footer's rectangle, not the whole list.
    m_flame = new FlameLoop([this] { viewport()->update(visualRect(footerIndex())); }, this);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { checkNearEnd(); });
    const auto activate = [this](const QModelIndex &index) {
        if (!isFooter(index) && index.isValid())
            Q_EMIT rowActivated(index.row());
    };
    connect(this, &QAbstractItemView::clicked, this, activate);
    connect(this, &QAbstractItemView::activated, this, activate);
}

PagedListView::~PagedListView() = default;

void PagedListView::setRowsModel(QAbstractItemModel *model)
{
    if (m_rows) {
        disconnect(m_rows, nullptr, this, nullptr);
        m_proxy->removeSourceModel(m_rows);
    }
    // addSourceModel() appends, so the footer is taken out and added again behind the new rows.
    // Left in place it would come before them, and both footerIndex() and the matching row numbers
    // would be wrong. With 3 rows, they are 0 to 2 and the footer is 3.
    m_proxy->removeSourceModel(m_footerModel);
    m_rows = model;
    if (model)
        m_proxy->addSourceModel(model);
    m_proxy->addSourceModel(m_footerModel);
    m_nearEnd.reset();
    // A reset can bring back a list of the same length: after a request at 20 rows, a fresh list
    // of 20 rows may ask again.
    if (model)
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_nearEnd.reset(); });
    scheduleDelayedItemsLayout();
}

void PagedListView::setRowDelegate(QAbstractItemDelegate *delegate)
{
    static_cast<FooterDelegate *>(m_footerDelegate)->rows = delegate;
    scheduleDelayedItemsLayout();
}

QAbstractItemDelegate *PagedListView::rowDelegate() const
{
    return static_cast<FooterDelegate *>(m_footerDelegate)->rows;
}

QStringList PagedListView::rowActionNames(int row) const
{
    // The bound is the count of the rows model, not of the proxy, so the footer, whose number
    // equals that count, is refused.
    if (!m_rows || row < 0 || row >= m_rows->rowCount())
        return {};
    QStringList names{QAccessibleActionInterface::pressAction()};
    // A delegate of another type adds no actions, and the row offers the press alone.
    if (const auto *cards = dynamic_cast<const CardListDelegate *>(rowDelegate()))
        names << cards->actionNames(m_proxy->index(row, 0));
    return names;
}

void PagedListView::runRowAction(int row, const QString &name)
{
    if (!m_rows || row < 0 || row >= m_rows->rowCount())
        return;
    if (name == QAccessibleActionInterface::pressAction()) {
        Q_EMIT rowActivated(row);
        return;
    }
    if (auto *cards = dynamic_cast<CardListDelegate *>(rowDelegate()))
        cards->runAction(m_proxy->index(row, 0), name);
}

void PagedListView::setOnLoadMore(std::function<void()> onLoadMore)
{
    m_nearEnd.setOnLoadMore(std::move(onLoadMore));
    // A list that is already near its end may get no scroll event, so the new callback is checked
    // at once.
    checkNearEnd();
}

void PagedListView::setFooterStatus(PagingFooterStatus status)
{
    if (status == m_status)
        return;
    // Set before syncAnimation(), which reads it. On a return to idle no page is asked for here;
    // the layout scheduled below ends in updateGeometries(), which makes that check.
    m_status = status;
    syncAnimation();
    // The footer's height depends on its status.
    m_footerModel->item(0)->setData(int(status), kFooterRole + 1);
    scheduleDelayedItemsLayout();
}

void PagedListView::setTextScale(qreal scale)
{
    // A scale of zero or less counts as 1. Once set, the value keeps textScale() from reading the
    // media settings again.
    m_textScale = scale > 0 ? scale : 1;
    scheduleDelayedItemsLayout();
    viewport()->update();
}

qreal PagedListView::textScale() const
{
    if (m_textScale)
        return *m_textScale;
    const double scale = MediaSettings::of(this).textScale;
    return scale > 0 ? scale : 1;
}

qreal PagedListView::footerPhase() const
{
    return m_flame->phase();
}

void PagedListView::syncAnimation()
{
    m_flame->setRunning(m_status == PagingFooterStatus::loading &&
                        !MediaSettings::of(this).disableAnimations);
}

int PagedListView::distanceToEnd() const
{
    const QScrollBar *bar = verticalScrollBar();
    // Content that fits gives 0 - 0 = 0, which counts as being at the end. With a maximum of 1000
    // and a value of 850 the result is 150, within the load distance of 200.
    return bar->maximum() - bar->value();
}

QModelIndex PagedListView::footerIndex() const
{
    return m_proxy->index(m_proxy->rowCount() - 1, 0);
}

bool PagedListView::isFooter(const QModelIndex &index)
{
    return index.data(kFooterRole).toBool();
}

void PagedListView::checkNearEnd()
{
    // Only real rows are counted. Without a rows model the count is 0, and the trigger asks for
    // nothing.
    m_nearEnd.check(distanceToEnd(), m_rows ? m_rows->rowCount() : 0,
                    m_status == PagingFooterStatus::idle);
}

void PagedListView::setGrowsWithRows(bool grows)
{
    m_growsWithRows = grows;
    setVerticalScrollBarPolicy(grows ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    scheduleDelayedItemsLayout();
}

void PagedListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A list as high as its rows has nothing to scroll itself, so the page around it is moved
    // instead and the hint is not used.
    if (!m_growsWithRows)
        return QListView::scrollTo(index, hint);
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        auto *page = qobject_cast<QScrollArea *>(up);
        // Skips scroll areas that do not hold the list inside their content widget; the nearest
        // one that does is scrolled.
        if (!page || !page->widget() || !page->widget()->isAncestorOf(this))
            continue;
        const QRect row = visualRect(index);
        const QPoint centre = viewport()->mapTo(page->widget(), row.center());
        // Half the row's height as the margin around its centre covers the whole row: one 80 px
        // high and centred at 500 asks for 460 to 540.
        page->ensureVisible(centre.x(), centre.y(), 0, row.height() / 2);
        return;
    }
}

void PagedListView::updateGeometries()
{
    // The scroll range is settled here, after every layout of the rows.
    QListView::updateGeometries();
    if (m_growsWithRows) {
        const int height = contentsSize().height() + 2 * frameWidth();
        // Set only when it differs, since a new height resizes the list and can bring control back
        // here. Both limits are compared because setFixedHeight() sets both.
        if (height != minimumHeight() || height != maximumHeight())
            setFixedHeight(height);
    }
    checkNearEnd();
}

bool PagedListView::event(QEvent *event)
{
    if (event->type() == appearanceChangeEvent()) {
        // Rows take another height with the text: the end, or the first row shown, stays.
        const QScrollBar *bar = verticalScrollBar();
        // The position is read before the new layout changes the scroll range. A maximum of 0
        // means that everything fits, which does not count as being scrolled to the end.
        const bool atEnd = bar->maximum() > 0 && bar->value() == bar->maximum();
        const QModelIndex top = bar->value() > 0 ? indexAt(QPoint(0, 0)) : QModelIndex();
        // The settings may now forbid or allow animations, so the flame is started or stopped to
        // match.
        syncAnimation();
        doItemsLayout();
        if (atEnd)
            scrollToBottom();
        else if (top.isValid())
            scrollTo(top, QAbstractItemView::PositionAtTop);
        viewport()->update();
        return true;
    }
    return QListView::event(event);
}

void PagedListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // A list of rows lays them out again only for a new height: the rows take the height
    // their new width needs.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
}

void PagedListView::changeEvent(QEvent *event)
{
    QListView::changeEvent(event);
    // Translated texts can wrap differently, so the rows and the footer are measured again.
    if (event->type() == QEvent::LanguageChange)
        scheduleDelayedItemsLayout();
}

}  // namespace vorna
