// The paged table of the console against the fake platform server: every page reachable,
// sorts and filters that read again from the first page with the newest answer shown, a
// failed page asked for once more, the keyboard, the cards of a narrow window, the
// accessibility tree, a column that keeps its texts whole, and the sideways scroll bar.
#include "core/network/api_repository.h"
#include "core/text/cus_text_style.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/lists/build_paged_table.h"
#include "core/widget/lists/table_card_delegate.h"
#include "core/widget/lists/vorna_table_view.h"

#include "app_fixture.h"
#include "kit_test_host.h"

#include <QAccessible>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {
namespace table_fixture {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using vorna::test::RecordedRequest;
using vorna::test::ScriptedResponse;

// Three full pages of 40, so the third ends exactly at the last row and the boundary of hasMore is
// tested.
constexpr int kRowCount = 120;
constexpr int kTablePageSize = 40;

struct ConsoleRow
{
    QString name;
    QString district;
    int cylinders = 0;
    bool operator==(const ConsoleRow &) const = default;
};

// What the holder reads by. Sorting and filtering each copy the holder's current query, change
// their own fields and load it, so one keeps the other's setting.
struct RowQuery
{
    QString sort;  // empty: the server's order
    bool descending = false;
    QString filter;
    bool operator==(const RowQuery &) const = default;
};

// Fixed data that the expectations can be worked out from. Row 1 is Dealer 001 in Lalitpur with 37
// cylinders, row 3 has 111 % 101 = 10, and row 4 is in Kaski, as is every fourth row, 30 in all.
// The counts repeat after 101 rows, so Dealer 102 has 37 again.
std::vector<ConsoleRow> allRows()
{
    const QString districts[] = {QStringLiteral("Kaski"), QStringLiteral("Lalitpur"),
                                 QStringLiteral("Chitwan"), QStringLiteral("Morang")};
    std::vector<ConsoleRow> rows;
    for (int i = 1; i <= kRowCount; ++i)
        rows.push_back({QStringLiteral("Dealer %1").arg(i, 3, 10, QLatin1Char('0')),
                        districts[i % 4], (i * 37) % 101});
    return rows;
}

class ConsoleRowsRepository final : public vorna::ApiRepository<ConsoleRowsRepository>
{
public:
    // Not a coroutine itself: it turns the query into parameters while the reference is valid,
    // then hands them by value to read(), which may still be suspended when the caller's query is
    // gone.
    QCoro::Task<vorna::PageResult<ConsoleRow>> page(const RowQuery &query, int page, int size) const
    {
        Json params = {{"page", page}, {"limit", size}};
        if (!query.sort.isEmpty()) {
            params["sort"] = query.sort.toStdString();
            params["order"] = query.descending ? "desc" : "asc";
        }
        if (!query.filter.isEmpty())
            params["q"] = query.filter.toStdString();
        return read(api(), std::move(params), page, size);
    }

private:
    // Static, so a suspended read does not depend on the repository object staying where it was.
    static QCoro::Task<vorna::PageResult<ConsoleRow>> read(vorna::ApiServiceV2 api, Json params,
                                                           int page, int size)
    {
        const Json body = co_await api.get(QStringLiteral("/admin/console-rows"), params);
        vorna::PageResult<ConsoleRow> result;
        // A field missing from the answer makes at() throw rather than yield a default row.
        for (const Json &item : body.at("items"))
            result.items.push_back({QString::fromStdString(item.at("name").get<std::string>()),
                                    QString::fromStdString(item.at("district").get<std::string>()),
                                    item.at("cylinders").get<int>()});
        // With 120 rows, page 2 gives 80 < 120 and there is more; page 3 gives 120 < 120, which is
        // false, so no fourth page is asked for.
        result.hasMore = page * size < body.at("total").get<int>();
        co_return result;
    }
};

using Holder = vorna::PagedListCubit<ConsoleRow, ConsoleRowsRepository, RowQuery>;

// Runs the table against a server whose rows come from answer(). The tests wait in the event loop
// for a state or a request count, so an answer's delay takes real time.
class PagedTableTest : public vorna::test::AppFixture
{
protected:
    PagedTableTest()
    {
        // The handler is in place before a test mounts and loads. It reads m_failPage at each
        // request, so a test can set that up to the moment of asking.
        m_server.onRequest("GET", "/v2/admin/console-rows",
                           [this](const RecordedRequest &request) { return answer(request); });
    }

    // The rows the server answers with for the request, in its order and page.
    ScriptedResponse answer(const RecordedRequest &request)
    {
        const QUrlQuery query(QString::fromLatin1(request.rawQuery));
        const int page = query.queryItemValue(QStringLiteral("page")).toInt();
        const int limit = query.queryItemValue(QStringLiteral("limit")).toInt();
        // Fails a chosen page one time: the reset to 0, which is no page number, lets the next
        // request for the same page succeed.
        if (m_failPage == page) {
            m_failPage = 0;
            return ScriptedResponse::json(503, R"({"code":"serviceUnavailable"})");
        }
        std::vector<ConsoleRow> rows = allRows();
        const QString filter = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        // A row stays if the filter is empty or is part of its district or its name.
        std::erase_if(rows, [&](const ConsoleRow &row) {
            return !filter.isEmpty() && !row.district.contains(filter) &&
                   !row.name.contains(filter);
        });
        const QString sort = query.queryItemValue(QStringLiteral("sort"));
        const bool descending = query.queryItemValue(QStringLiteral("order")) == u"desc";
        if (sort == u"cylinders") {
            // Stable, so dealers with equal counts keep their name order in both directions:
            // Dealer 001 comes before Dealer 102, both with 37.
            std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
                return descending ? a.cylinders > b.cylinders : a.cylinders < b.cylinders;
            });
        }
        Json items = Json::array();
        // Page 2 of 40 covers indexes 40 to 79. The smaller bound stops a short last page at the
        // final row, and a page past the end comes out empty.
        for (int i = (page - 1) * limit; i < std::min(int(rows.size()), page * limit); ++i) {
            const ConsoleRow &row = rows[std::size_t(i)];
            items.push_back({{"name", row.name.toStdString()},
                             {"district", row.district.toStdString()},
                             {"cylinders", row.cylinders}});
        }
        // total counts the rows left after the filter, not those on this page; the repository
        // derives hasMore from it.
        const Json body = {{"items", items}, {"total", rows.size()}};
        ScriptedResponse response =
            ScriptedResponse::json(200, QByteArray::fromStdString(body.dump()));
        // An order by cylinders takes the server longer than anything else.
        if (sort == u"cylinders" && filter.isEmpty())
            response.delay = 300ms;
        return response;
    }

    // Builds the table and returns once the first read has ended. The width decides the form: 1000
    // px gives the table, 360 px gives cards.
    void mount(QSize size = {1000, 480})
    {
        m_host = std::make_unique<vorna::test::KitTestHost>(size);
        vorna::PagedTableArgs<ConsoleRow> args{
            .table = {.columns = {{.title = QStringLiteral("Dealer"), .stretch = 2},
                                  {.title = QStringLiteral("District")},
                                  {.title = QStringLiteral("Cylinders"),
                                   .sortable = true,
                                   .alignment = Qt::AlignRight}},
                      .actions = {{.label = QStringLiteral("Call"),
                                   .run = [this](int row) { m_called.push_back(row); }}},
                      .empty = {.title = QStringLiteral("No dealers")},
                      .accessibleName = QStringLiteral("Dealers")},
            .cellText = [](const ConsoleRow &row, int column) -> QString {
                // The column numbers follow the order of the columns above. Any column after the
                // second shows the cylinders, so one added there needs a case here.
                return column == 0   ? row.name
                       : column == 1 ? row.district
                                     : QString::number(row.cylinders);
            },
            .rowText = [](const ConsoleRow &row) -> QString {
                return row.name + QStringLiteral(", ") + row.district;
            },
            .onOpen = [this](const ConsoleRow &row) { m_opened.push_back(row.name); },
            .onSort =
                [this](int column, Qt::SortOrder order) {
                    // Starting from the holder's query keeps a filter that is already set. Only
                    // column 2 has a sort name; another column would fall back to the server's
                    // order.
                    RowQuery query = m_holder.query();
                    query.sort = column == 2 ? QStringLiteral("cylinders") : QString();
                    query.descending = order == Qt::DescendingOrder;
                    m_holder.load(query);
                },
        };
        m_parts = vorna::buildPagedTable(m_holder, std::move(args));
        m_host->mount(m_parts.widget);
        m_holder.load();
        waitForLoaded();
    }

    // Ends on success and on failure alike, as it only waits for the two loading states to pass.
    // The condition is checked at once, so the load must have started before the call.
    void waitForLoaded()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                const auto status = m_holder.state().status;
                return status != vorna::PagedListStatus::loading &&
                       status != vorna::PagedListStatus::loadingMore;
            },
            5000));
        // Laying out now gives the scroll bar the range of the new rows, which bar()->maximum() in
        // the tests relies on.
        table()->doItemsLayout();
        QApplication::processEvents();
    }

    vorna::VornaTableView *table() const { return m_parts.table->table(); }
    QScrollBar *bar() const { return table()->verticalScrollBar(); }
    int asked() const { return m_server.requestCount("GET", "/v2/admin/console-rows"); }
    QUrlQuery lastQuery() const
    {
        return QUrlQuery(QString::fromLatin1(m_server.requests().last().rawQuery));
    }
    QString shownRow(int row) const { return m_parts.rows->index(row, 0).data().toString(); }

    // Declared before m_host and m_parts, so it is destroyed after the widgets that were built on
    // it.
    Holder m_holder{ConsoleRowsRepository(), &ConsoleRowsRepository::page, kTablePageSize};
    std::unique_ptr<vorna::test::KitTestHost> m_host;
    vorna::PagedTableParts<ConsoleRow> m_parts;
    std::vector<QString> m_opened;
    std::vector<int> m_called;
    int m_failPage = 0;
};

TEST_F(PagedTableTest, EveryPageIsReachedByScrollingAndAFailedPageIsAskedOnceMore)
{
    m_failPage = 2;
    mount();
    ASSERT_EQ(m_parts.rows->rowCount(), kTablePageSize);
    EXPECT_EQ(asked(), 1);

    // Page 2 fails: a snack, and no further ask while the table stays at its end.
    bar()->setValue(bar()->maximum());
    waitForLoaded();
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(m_parts.rows->rowCount(), kTablePageSize);
    EXPECT_NE(vorna::currentSnackBar(m_parts.widget), nullptr);
    // One pixel is not far enough from the end to count as leaving it, so coming back does not
    // repeat the failed request.
    bar()->setValue(bar()->maximum() - 1);
    bar()->setValue(bar()->maximum());
    QTest::qWait(50);
    EXPECT_EQ(asked(), 2);

    // Back from the end and down again: the failed page once more, then the last.
    bar()->setValue(0);
    bar()->setValue(bar()->maximum());
    waitForLoaded();
    EXPECT_EQ(asked(), 3);
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page")), u"2");
    bar()->setValue(bar()->maximum());
    waitForLoaded();
    // Four requests so far: page 1, page 2 failed, page 2 again and page 3.
    EXPECT_EQ(asked(), 4);
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page")), u"3");
    ASSERT_EQ(m_parts.rows->rowCount(), kRowCount);
    EXPECT_EQ(shownRow(kRowCount - 1), u"Dealer 120");
    EXPECT_FALSE(m_holder.state().hasMore);

    // Nothing is asked past the last page.
    bar()->setValue(0);
    bar()->setValue(bar()->maximum());
    QTest::qWait(50);
    EXPECT_EQ(asked(), 4);
}

TEST_F(PagedTableTest, ASortAndAFilterReadFromTheFirstPageAndTheNewestAnswerWins)
{
    mount();
    bar()->setValue(bar()->maximum());
    waitForLoaded();
    ASSERT_EQ(m_parts.rows->rowCount(), 2 * kTablePageSize);

    // A click on the sortable heading reads page 1 in that order (slowly); a filter typed
    // meanwhile reads page 1 again, and its answer stays when the slower one arrives.
    QHeaderView *heading = table()->horizontalHeader();
    // 10 px into the third heading, in the coordinates of the heading's viewport, which receives
    // the click.
    const QPoint cylinders(heading->sectionViewportPosition(2) + 10, heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, cylinders);
    // The slow read has to be on the server before the filter goes out; otherwise the two answers
    // would not overlap. It is the third request, after pages 1 and 2.
    ASSERT_TRUE(QTest::qWaitFor([this] { return asked() == 3; }, 2000));
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page")), u"1");
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("sort")), u"cylinders");
    EXPECT_EQ(table()->sortColumn(), 2);

    // The query already holds the cylinders order from the click. With a filter added the server
    // answers without its 300 ms delay, so this later request overtakes the earlier one.
    RowQuery filtered = m_holder.query();
    filtered.filter = QStringLiteral("Kaski");
    m_holder.load(filtered);
    waitForLoaded();
    EXPECT_EQ(asked(), 4);
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("page")), u"1");
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("q")), u"Kaski");
    QTest::qWait(400);  // the sorted answer without the filter arrives, and is dropped
    // 30 of the 120 dealers are in Kaski, and they fit on one page. The late answer would have put
    // 40 rows here.
    ASSERT_EQ(m_parts.rows->rowCount(), kRowCount / 4);
    for (int row = 0; row < m_parts.rows->rowCount(); ++row)
        EXPECT_EQ(m_parts.rows->index(row, 1).data().toString(), u"Kaski");
    EXPECT_LE(m_parts.rows->at(0).cylinders, m_parts.rows->at(1).cylinders);

    // The same heading again turns the order round.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, cylinders);
    waitForLoaded();
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("order")), u"desc");
    EXPECT_EQ(lastQuery().queryItemValue(QStringLiteral("q")), u"Kaski");
    EXPECT_GE(m_parts.rows->at(0).cylinders, m_parts.rows->at(1).cylinders);

    // A filter that matches nothing is the empty view.
    filtered = m_holder.query();
    // No district or dealer name contains Jumla, so the read succeeds with a total of 0, which is
    // not an error.
    filtered.filter = QStringLiteral("Jumla");
    m_holder.load(filtered);
    waitForLoaded();
    EXPECT_TRUE(m_parts.table->showsEmpty());
}

TEST_F(PagedTableTest, TheKeyboardMovesTheSelectedRowAndEnterOpensIt)
{
    mount();
    table()->setFocus();
    table()->setCurrentIndex(m_parts.rows->index(5, 0));
    // Rows count from 0 and only page 1 is read, so End is expected on row 39, not on the last of
    // the 120.
    const struct
    {
        Qt::Key key;
        int row;
    } steps[] = {{Qt::Key_Home, 0},
                 {Qt::Key_Down, 1},
                 {Qt::Key_Down, 2},
                 {Qt::Key_Up, 1},
                 {Qt::Key_End, kTablePageSize - 1},
                 {Qt::Key_Home, 0},
                 {Qt::Key_Down, 1}};
    for (const auto &step : steps) {
        QTest::keyClick(table(), step.key);
        EXPECT_EQ(table()->currentIndex().row(), step.row) << step.key;
        // The selection has to follow the current row across its full width, not just one cell.
        EXPECT_TRUE(table()->selectionModel()->isRowSelected(step.row, {}));
    }
    QTest::keyClick(table(), Qt::Key_Return);
    EXPECT_EQ(m_opened, std::vector<QString>{QStringLiteral("Dealer 002")});
    // End reaches the end of what is read, which asks for the next page.
    QTest::keyClick(table(), Qt::Key_End);
    waitForLoaded();
    EXPECT_EQ(m_parts.rows->rowCount(), 2 * kTablePageSize);
}

TEST_F(PagedTableTest, TheTableIsATableOfRowsAndCellsOnTheAccessibilityTree)
{
    mount();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(table());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::Table);
    EXPECT_EQ(node->text(QAccessible::Name), u"Dealers");
    QAccessibleTableInterface *grid = node->tableInterface();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), kTablePageSize);
    EXPECT_EQ(grid->columnCount(), 3);
    // Row 1, column 2 is the cylinder count of Dealer 002: 2 * 37 = 74.
    QAccessibleInterface *cell = grid->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QString::number(m_parts.rows->at(1).cylinders));
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    ASSERT_NE(place, nullptr);
    const QList<QAccessibleInterface *> headings = place->columnHeaderCells();
    ASSERT_EQ(headings.size(), 1);
    EXPECT_EQ(headings.first()->text(QAccessible::Name), u"Cylinders");
    // Qt makes the heading cells anew for each caller and leaves them to it.
    for (QAccessibleInterface *heading : headings)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(heading));
}

TEST_F(PagedTableTest, ANarrowWindowShowsCardsThatKeepTheirLayoutAndRunTheirActions)
{
    mount({360, 640});
    ASSERT_TRUE(m_parts.table->showsCards());
    vorna::PagedListView *cards = m_parts.table->cards();
    cards->doItemsLayout();
    QApplication::processEvents();
    vorna::CardListDelegate *delegate = m_parts.table->cardDelegate();
    // measuredRows() is a running count of measurements, so an unchanged value after the repaint
    // shows that the heights were kept.
    const int measured = delegate->measuredRows();
    EXPECT_GT(measured, 0);
    // Painting and scrolling again measures nothing again.
    cards->viewport()->repaint();
    EXPECT_EQ(delegate->measuredRows(), measured);

    // The card's action runs the action; a click elsewhere opens the row.
    const QModelIndex second = cards->model()->index(1, 0);
    const QRect card = cards->visualRect(second);
    QPoint action;
    // Searches the card for the action's place instead of assuming it: steps of 2 px down and 4 px
    // across, until actionAt() gives 0, the index of Call. A null point stands for not found,
    // which works because the second card lies below y = 0.
    for (int y = card.top(); y <= card.bottom() && action.isNull(); y += 2) {
        for (int x = card.left(); x <= card.right(); x += 4) {
            // actionAt() takes a point relative to the card, hence the subtraction.
            if (delegate->actionAt(second, card.width(), QPoint(x, y) - card.topLeft()) == 0) {
                action = QPoint(x, y);
                break;
            }
        }
    }
    ASSERT_FALSE(action.isNull());
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, action);
    // The action gets the row index, and its click must not open the row as well.
    EXPECT_EQ(m_called, std::vector<int>{1});
    EXPECT_TRUE(m_opened.empty());
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(30, 20));
    EXPECT_EQ(m_opened, std::vector<QString>{QStringLiteral("Dealer 002")});

    // Each card is named by its row on the accessibility tree.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(cards);
    ASSERT_NE(list, nullptr);
    QAccessibleInterface *first = list->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name),
              QStringLiteral("Dealer 001, ") + m_parts.rows->at(0).district);
    // and offers the row's press and its actions, which run as their clicks do.
    ASSERT_NE(first->actionInterface(), nullptr);
    EXPECT_EQ(first->actionInterface()->actionNames(),
              (QStringList{QAccessibleActionInterface::pressAction(), QStringLiteral("Call")}));
    first->actionInterface()->doAction(QStringLiteral("Call"));
    EXPECT_EQ(m_called, (std::vector<int>{1, 0}));
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_opened,
              (std::vector<QString>{QStringLiteral("Dealer 002"), QStringLiteral("Dealer 001")}));

    // Wide again: the table, with the same row in hand.
    cards->setCurrentIndex(second);
    m_host->window()->resize(1000, 640);
    QApplication::processEvents();
    EXPECT_FALSE(m_parts.table->showsCards());
    EXPECT_EQ(table()->currentIndex().row(), 1);
}

// Shares of 1 to 30 in a 400 px window leave the date about 13 px, far less than its text, so it
// takes the whole flag to make it fit.
TEST(VornaTableViewColumns, AWholeColumnHoldsItsWidestTextWhereItsShareIsLess)
{
    vorna::test::KitTestHost host({400, 300});
    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("2081/11/17")));
    model.setItem(0, 1, new QStandardItem(QStringLiteral("Sita Shrestha")));
    auto *table = host.mount(new vorna::VornaTableView);
    table->setModel(&model);
    table->setColumns({{.title = QStringLiteral("Date"), .stretch = 1, .whole = true},
                       {.title = QStringLiteral("Name"), .stretch = 30}});
    QApplication::processEvents();
    // Reads the table's text scale at each call, so after setTextScale(2.0) the same text is
    // measured at the doubled size.
    const auto textWidth = [&](const QString &text) {
        return QFontMetrics(vorna::mdRegular({}).font(table->textScale())).horizontalAdvance(text);
    };
    const QHeaderView *heading = table->horizontalHeader();
    const int dated = heading->sectionSize(0);
    EXPECT_GT(dated, textWidth(QStringLiteral("2081/11/17")));
    EXPECT_GT(heading->sectionSize(1), dated) << "the other column keeps its larger share";

    // A wider text in a row that arrives, and a larger text scale, widen it again.
    model.appendRow({new QStandardItem(QStringLiteral("2081/11/17 to 2081/12/01")),
                     new QStandardItem(QStringLiteral("Ram"))});
    const int ranged = heading->sectionSize(0);
    EXPECT_GT(ranged, textWidth(QStringLiteral("2081/11/17 to 2081/12/01")));
    table->setTextScale(2.0);
    EXPECT_GT(heading->sectionSize(0), textWidth(QStringLiteral("2081/11/17 to 2081/12/01")));
    EXPECT_GT(heading->sectionSize(0), ranged);
}

// The sideways bar shows only where the columns' least widths pass the view; where they fit
// the columns fill the view exactly, also once the rows call up the vertical bar.
TEST(VornaTableViewColumns, TheSidewaysBarShowsOnlyWhereTheLeastWidthsPassTheView)
{
    vorna::test::KitTestHost host({400, 300});
    QStandardItemModel model(1, 2);
    auto *table = host.mount(new vorna::VornaTableView);
    table->setTextScale(1.0);
    table->setModel(&model);
    const QHeaderView *heading = table->horizontalHeader();
    const auto columnsWidth = [&] { return heading->sectionSize(0) + heading->sectionSize(1); };
    // A scroll bar shows or hides on a queued call after its range changes.
    const auto settle = [] { QTest::qWait(20); };

    // who and when are the least widths of the two columns; scrolls tells whether together they
    // pass the 400 px view.
    struct Case
    {
        int who;
        int when;
        bool scrolls;
    };
    // The second fits: its wider column takes its least width and the other the rest.
    for (const Case &fit : {Case{.who = 320, .when = 100, .scrolls = true},
                            Case{.who = 100, .when = 150, .scrolls = false},
                            Case{.who = 150, .when = 100, .scrolls = false}}) {
        SCOPED_TRACE(fit.who);
        // About 400 px shared 3 to 1 gives 300 and 100. Least widths of 320 + 100 = 420 do not fit
        // and scroll; 100 + 150 do, with When raised to 150 and Who left about 250; 150 + 100 are
        // roughly met by the shares themselves.
        table->setColumns(
            {{.title = QStringLiteral("Who"), .stretch = 3, .minimumWidth = fit.who},
             {.title = QStringLiteral("When"), .stretch = 1, .minimumWidth = fit.when}});
        settle();
        EXPECT_EQ(table->horizontalScrollBar()->isVisible(), fit.scrolls);
        if (fit.scrolls) {
            // Where the widths do not fit, each column stays at its least width rather than
            // sharing out extra space.
            EXPECT_EQ(columnsWidth(), fit.who + fit.when);
            EXPECT_EQ(table->horizontalScrollBar()->maximum(),
                      columnsWidth() - table->viewport()->width())
                << "the bar reaches the last column";
        } else {
            EXPECT_EQ(columnsWidth(), table->viewport()->width());
            EXPECT_GE(heading->sectionSize(0), fit.who);
            EXPECT_GE(heading->sectionSize(1), fit.when);
        }
    }

    // Rows enough for the vertical bar narrow the view: the columns fill it again.
    table->setColumns({{.title = QStringLiteral("Who"), .stretch = 3, .minimumWidth = 150},
                       {.title = QStringLiteral("When"), .stretch = 1, .minimumWidth = 100}});
    settle();
    // Taken without rows, so the later comparison shows that the vertical bar has taken its width
    // from the view.
    const int wide = table->viewport()->width();
    model.setRowCount(40);
    settle();
    ASSERT_TRUE(table->verticalScrollBar()->isVisible());
    EXPECT_LT(table->viewport()->width(), wide);
    EXPECT_EQ(columnsWidth(), table->viewport()->width());
    // 150 + 100 = 250 still fits the narrowed view, so the vertical bar must not bring the
    // sideways one with it.
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
}

}  // namespace table_fixture
}  // namespace
