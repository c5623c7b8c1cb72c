#pragma once

#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractItemView;

namespace vorna {

// Paints each row of a list as a card. The layout of a card (its height, what it paints and
// where its actions sit) is measured once for a width and text scale and kept until the rows
// are replaced, the language changes or the card says it shows something else
// (forgetLayouts). A click on an action's place runs that action, one on a disabled action's
// place does nothing, anywhere else is left to the view (opening the row); the same actions
// are offered by name on the accessibility tree (actionNames, runAction).
class CardListDelegate : public QStyledItemDelegate
{
public:
    using TextScale = std::function<qreal()>;

    // A place of a card that acts, in the card's own coordinates (its row's top left at 0, 0):
    // the action it runs, its name as the accessibility tree offers it, and whether it acts now.
    struct Hit
    {
        QRectF box{};
        int action = -1;
        QString name{};
        bool enabled = true;
    };
    // A card as measured; a card delegate keeps what it paints in a Layout of its own.
    struct Layout
    {
        virtual ~Layout() = default;
        int height = 0;
        std::vector<Hit> hits{};
    };
    // Runs action on row: the same call for a click on its place and a press on the tree.
    using OnAction = std::function<void(int row, int action)>;

    CardListDelegate(QAbstractItemView *view, TextScale textScale);
    ~CardListDelegate() override;

    void setOnAction(OnAction onAction) { m_onAction = std::move(onAction); }
    // Where the layouts are kept: its resets, removals and changes clear them; appended rows
    // keep those measured. The delegate does not own it.
    void setRowsModel(QAbstractItemModel *rows);
    // Something the cards show besides their rows changed (a name, a badge, being online).
    void forgetLayouts() { m_layouts.clear(); }
    void forgetLayout(int row) { m_layouts.remove(row); }
    // The layout kept for row, or null when it is not measured.
    const Layout *measuredLayout(int row) const { return m_layouts.value(row).get(); }

    // The measured layout of index's card at width.
    const Layout &layoutOf(const QModelIndex &index, int width) const;
    // The enabled action at pos inside index's card of width, or -1.
    int actionAt(const QModelIndex &index, int width, const QPoint &pos) const;
    // The names of the actions index's card offers now, in the card's order.
    QStringList actionNames(const QModelIndex &index) const;
    // Runs the action of index's card named name, as its click does; false when it offers none.
    bool runAction(const QModelIndex &index, const QString &name);
    // Whether the last click landed on an action's place, so that the view's click opens
    // nothing; clears it.
    bool takeClick() { return std::exchange(m_clickTaken, false); }
    // How many rows have a measured layout (for tests).
    int measuredRows() const { return int(m_layouts.size()); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const final;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const final;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    // The card of index at width and scale, its boxes in the card's own coordinates. A card
    // delegate may hand out one layout for several rows or measures.
    virtual std::shared_ptr<const Layout> measure(const QModelIndex &index, int width,
                                                  qreal scale) const = 0;
    // Paints index's card as measured; the painter's origin is the card's top left.
    virtual void paintCard(QPainter &painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index, const Layout &layout, qreal scale) const = 0;

    QAbstractItemView *view() const { return m_view; }
    QAbstractItemModel *rowsModel() const { return m_rows; }
    qreal textScale() const { return m_textScale ? m_textScale() : 1; }

private:
    const Hit *hitAt(const QModelIndex &index, int width, const QPoint &pos) const;
    bool run(int row, int action);

    QAbstractItemView *m_view;
    TextScale m_textScale;
    OnAction m_onAction;
    QPointer<QAbstractItemModel> m_rows;
    std::vector<QMetaObject::Connection> m_rowConnections;
    mutable QHash<int, std::shared_ptr<const Layout>> m_layouts;
    mutable int m_measuredWidth = -1;
    mutable qreal m_measuredScale = 0;
    bool m_clickTaken = false;
};

}  // namespace vorna
