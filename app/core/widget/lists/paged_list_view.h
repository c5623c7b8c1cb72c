#pragma once

#include "near_end_trigger.h"
#include "paging_footer.h"

#include <QListView>
#include <QPointer>

#include <functional>
#include <optional>

class QConcatenateTablesProxyModel;
class QStandardItemModel;

namespace vorna {

// A painted, paged list: the screen's model and row delegate, with the paging footer as its
// last item. When the list is scrolled to within 200 px of its end (or does not fill the
// view) while the footer is idle, onLoadMore is called once for that length of the list,
// and again for it only after the list was scrolled away from its end. On the accessibility
// tree it is a list of its rows with their actions (CardListAccessible).
class PagedListView final : public QListView
{
    Q_OBJECT

public:
    static constexpr int kLoadMoreDistance = NearEndTrigger::kDistance;
    // The data role that marks the footer row (true).
    static constexpr int kFooterRole = Qt::UserRole + 0x7F00;

    explicit PagedListView(QWidget *parent = nullptr);
    ~PagedListView() override;

    // The rows; the view does not take ownership.
    void setRowsModel(QAbstractItemModel *model);
    QAbstractItemModel *rowsModel() const { return m_rows; }
    // Paints the rows; the view does not take ownership.
    void setRowDelegate(QAbstractItemDelegate *delegate);
    QAbstractItemDelegate *rowDelegate() const;

    // What row offers on the accessibility tree: the press that opens it, then the actions
    // of its card where a CardListDelegate paints it.
    QStringList rowActionNames(int row) const;
    // Runs what rowActionNames names, as the click does.
    void runRowAction(int row, const QString &name);

    void setOnLoadMore(std::function<void()> onLoadMore);
    void setFooterStatus(PagingFooterStatus status);
    PagingFooterStatus footerStatus() const { return m_status; }
    // The provided media settings' text scale unless the screen sets one.
    void setTextScale(qreal scale);
    qreal textScale() const;

    // The list takes the height of its rows and leaves scrolling to the page around it: a list
    // under other parts of one scrolling column, whose keyboard moves keep the current row in
    // that page's view.
    void setGrowsWithRows(bool grows);
    bool growsWithRows() const { return m_growsWithRows; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // Pixels left to scroll before the end of the content.
    int distanceToEnd() const;
    QModelIndex footerIndex() const;
    static bool isFooter(const QModelIndex &index);
    qreal footerPhase() const;

signals:
    // A row (of the rows model) was activated by click or Enter.
    void rowActivated(int row);

protected:
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void checkNearEnd();
    void syncAnimation();

    QConcatenateTablesProxyModel *m_proxy = nullptr;
    QStandardItemModel *m_footerModel = nullptr;
    QPointer<QAbstractItemModel> m_rows;
    QAbstractItemDelegate *m_footerDelegate = nullptr;
    NearEndTrigger m_nearEnd;
    PagingFooterStatus m_status = PagingFooterStatus::idle;
    std::optional<qreal> m_textScale;
    bool m_growsWithRows = false;
    FlameLoop *m_flame = nullptr;
};

}  // namespace vorna
