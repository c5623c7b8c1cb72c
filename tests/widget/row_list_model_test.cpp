// The row model of painted lists: the signals a view needs and the typed row of an index.
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/row_list_model.h"

#include "kit_test_host.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using vorna::PagedListView;
using Rows = vorna::RowListModel<int>;

// Returns count consecutive values starting at from: numbers(20, 20) holds 20 to 39, which
// continues numbers(0, 20) without a gap or a repeat.
std::vector<int> numbers(int from, int count)
{
    // The parentheses pick the size-and-value constructor; braces would be read as a list of two
    // elements.
    std::vector<int> values(std::size_t(count), 0);
    std::iota(values.begin(), values.end(), from);
    return values;
}

// Rows of 50 px that paint the number they read with rowAt().
class NumberDelegate final : public QStyledItemDelegate
{
public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // An index that carries no int row, such as the list's footer, yields null and paints
        // nothing.
        if (const int *number = Rows::rowAt(index))
            painter->drawText(option.rect, QString::number(*number));
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The fixed 50 px height is what lets the scroll test work out the bar's range from the
        // row count.
        return {100, 50};
    }
};

TEST(RowListModel, NewRowsResetAndAFurtherPageIsInserted)
{
    // One rowsInserted signal as a zero-based range with both ends included: two rows added after
    // two give {2, 3}.
    struct Inserted
    {
        int first;
        int last;
        bool operator==(const Inserted &) const = default;
    };
    const struct
    {
        const char *name;
        std::vector<int> before;
        std::vector<int> after;
        int resets;
        std::vector<Inserted> inserted;
    } cases[] = {
        {"the rows shown", {1, 2}, {1, 2}, 0, {}},
        {"the next page", {1, 2}, {1, 2, 3, 4}, 0, {{2, 3}}},
        {"the first page into an empty list", {}, {1, 2}, 0, {{0, 1}}},
        {"other rows", {1, 2}, {7}, 1, {}},
        {"the same length with another row", {1, 2}, {1, 3}, 1, {}},
        {"fewer rows", {1, 2, 3}, {1, 2}, 1, {}},
        {"a list that does not continue the rows", {1, 2}, {2, 3, 4}, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        // The starting rows go in before the spies attach, so the reset they cause is not counted.
        rows.replaceAll(c.before);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);
        // Only a list that starts with all the shown rows may be inserted as a page. {2, 3, 4} is
        // longer than {1, 2} but differs at row 0, so it must reset.
        rows.showRows(c.after);
        EXPECT_EQ(rows.rows(), c.after);
        EXPECT_EQ(resets.count(), c.resets);
        std::vector<Inserted> inserted;
        // rowsInserted carries parent, first and last, so the range sits at positions 1 and 2.
        for (const QList<QVariant> &signal : inserts)
            inserted.push_back({signal.at(1).toInt(), signal.at(2).toInt()});
        EXPECT_EQ(inserted, c.inserted);
    }

    Rows rows;
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);
    // An empty page must stay silent, since an insertion range cannot describe zero rows.
    rows.appendPage({});
    EXPECT_EQ(inserts.count(), 0);
    // Unlike showRows() with unchanged rows, replaceAll() resets even when an empty list replaces
    // an empty one.
    rows.replaceAll({});
    EXPECT_EQ(resets.count(), 1);
}

TEST(RowListModel, RowAtReadsTheRowThroughTheListsProxyAndNothingElse)
{
    vorna::test::KitTestHost host({400, 400});
    auto *list = host.mount(new PagedListView);
    Rows rows([](const int &number) { return QStringLiteral("Order %1").arg(number); });
    rows.replaceAll({10, 11, 12});
    list->setRowsModel(&rows);

    // This index belongs to the model the view exposes, not to rows, so rowAt() has to find its
    // way back to the source row.
    const QModelIndex second = list->model()->index(1, 0);
    ASSERT_NE(Rows::rowAt(second), nullptr);
    EXPECT_EQ(*Rows::rowAt(second), 11);
    EXPECT_EQ(*Rows::rowAt(rows.index(2)), 12);
    EXPECT_EQ(second.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Order 11"));
    EXPECT_EQ(Rows::rowAt(list->footerIndex()), nullptr);

    // The row type is part of the match: a model of the same template with QString rows must give
    // null, not a misread int.
    vorna::RowListModel<QString> texts;
    texts.replaceAll({QStringLiteral("a")});
    EXPECT_EQ(Rows::rowAt(texts.index(0)), nullptr);
    QStringListModel plain({QStringLiteral("b")});
    EXPECT_EQ(Rows::rowAt(plain.index(0)), nullptr);
    EXPECT_EQ(Rows::rowAt({}), nullptr);
}

TEST(RowListModel, AnAppendedPageKeepsTheScrollPosition)
{
    vorna::test::KitTestHost host({400, 400});
    auto *list = host.mount(new PagedListView);
    NumberDelegate delegate;
    Rows rows;
    list->setRowDelegate(&delegate);
    list->setRowsModel(&rows);
    // Lays the rows out at once and then handles pending events, so the scroll bar's range is
    // current before it is used.
    const auto settle = [list] {
        list->doItemsLayout();
        QApplication::processEvents();
    };
    rows.replaceAll(numbers(0, 20));
    settle();
    QScrollBar *bar = list->verticalScrollBar();
    // 20 rows make 1000 px in a 400 px host, so 300 is within the range and is not clamped.
    bar->setValue(300);
    rows.appendPage(numbers(20, 20));
    settle();
    EXPECT_EQ(bar->value(), 300);
    // 40 rows of 50 px make 2000 px, less the visible part. The exact match also means that the
    // footer adds no height here.
    EXPECT_EQ(bar->maximum(), 40 * 50 - list->viewport()->height());
}

}  // namespace
