// The customer's order list driven as a user drives it: the real page, holder and repository
// against the fake server.
#include "features/order/presentation/views/my_orders_page.h"
#include "features/order/presentation/views/order_detail_page.h"
#include "features/order/presentation/views/widget/history_order_card_delegate.h"

#include "core/frame/vorna_app_bar.h"
#include "core/navigation/nav_bottom.h"
#include "core/notifications/order_change_signal.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/vorna_state_card.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/fields/text_controller.h"
#include "core/widget/lists/empty_data.h"
#include "core/widget/lists/paged_list_view.h"
#include "core/widget/lists/read_state_view.h"
#include "core/widget/lists/row_list_model.h"
#include "core/widget/lists/vorna_refresh_indicator.h"

#include "l10n_test_support.h"
#include "orders_root.h"
#include "screen_reader.h"
#include "tab_shell.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <map>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Notches of the mouse wheel over widget as the window system delivers them, each 120 units
// (positive: towards the top).
void turnWheel(QWidget *widget, int notches)
{
    // The same point is given in widget and in global coordinates, as a real wheel event carries
    // both. The centre keeps it well inside the widget whatever its size.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The sign of notches gives the direction and its size the number of separate events, so -3
    // sends three events of -120, and 0 sends none.
    for (int notch = 0; notch < qAbs(notches); ++notch) {
        QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, notches > 0 ? 120 : -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Marks the event as coming from the window system. It is then passed to notify()
        // directly, because QCoreApplication::sendEvent() would clear the mark again. Code that
        // asks the event whether it is spontaneous sees the same as with a real wheel.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(widget, &wheel);
    }
}

// A touchpad's two-finger swipe over widget: its begin, a move of each of pixels (positive:
// towards the top) and its end.
void swipeTouchpad(QWidget *widget, const std::vector<int> &pixels)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // Unlike a mouse wheel, a touchpad reports pixels and a phase. The angle is set to four times
    // the pixels, so a move of 30 pixels equals 120 units, one notch of turnWheel().
    const auto send = [&](int dy, Qt::ScrollPhase phase) {
        QWheelEvent wheel(at, widget->mapToGlobal(at), {0, dy}, {0, dy * 4}, Qt::NoButton,
                          Qt::NoModifier, phase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(widget, &wheel);
    };
    // Begin and end carry no movement; they only frame the moves. With an empty pixels the widget
    // still receives a complete gesture of these two events.
    send(0, Qt::ScrollBegin);
    for (const int dy : pixels)
        send(dy, Qt::ScrollUpdate);
    send(0, Qt::ScrollEnd);
}

// Searches all descendants, however deep, and includes hidden labels. A text found here is thus
// present in the widget, though not necessarily visible.
QStringList labelTexts(const QWidget *widget)
{
    QStringList texts;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Written exactly as the status parameter is sent. The order of the names counts, since the tests
// compare whole query strings and use them as keys: one status moved and the scripted answer would
// no longer be found.
const char *const kOngoing = "placed,pending_docs,accepted,preparing,out_for_delivery,arrived,"
                             "failed_delivery";

// Drives the page through m_answers, a table from decoded query to response. A test fills it with
// answer(), lets the page ask, and then reads the holder's state, the widgets and the list of
// queries sent.
class MyOrdersPageTest : public OrdersPageTest
{
protected:
    MyOrdersPageTest()
    {
        // The table is looked up on each request, not when the handler is registered. A test can
        // therefore change an answer while the page is open, and the next read gets the new one.
        m_server.onRequest("GET", "/v2/orders", [this](const RecordedRequest &request) {
            // Decoded first, so that keys can be written in plain text whether or not the client
            // escapes the commas between the statuses.
            const QString query = QUrl::fromPercentEncoding(request.rawQuery);
            const auto found = m_answers.find(query);
            if (found != m_answers.end())
                return found->second;
            // A count, or a list nobody scripted: nothing.
            return ScriptedResponse::json(200, pageJson({}, 0, false));
        });
    }

    // A second call for the same query replaces the earlier answer, delay included. The delay is
    // what lets a test hold one read back while others overtake it.
    void answer(const QString &query, QByteArray body,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        ScriptedResponse response = ScriptedResponse::json(200, std::move(body));
        response.delay = delay;
        m_answers[query] = response;
    }
    // Builds the key in the order in which the page sends its parameters. listQuery("delivered",
    // 2, "gas") gives "q=gas&status=delivered&page=2&limit=20". The search is given as it is sent,
    // already trimmed; without one the q parameter is missing altogether, not empty.
    static QString listQuery(const char *statuses, int page = 1, const char *q = nullptr)
    {
        QString query;
        if (q)
            query += QStringLiteral("q=") + QString::fromUtf8(q) + u'&';
        return query + QStringLiteral("status=%1&page=%2&limit=20")
                           .arg(QString::fromUtf8(statuses))
                           .arg(page);
    }
    // A tab's count is read as a page of one order, of which the total matters. Only limit=1 tells
    // it from the first page of the same tab's list, so the two can be scripted separately.
    static QString countQuery(const char *statuses, const char *q = nullptr)
    {
        QString query;
        if (q)
            query += QStringLiteral("q=") + QString::fromUtf8(q) + u'&';
        return query + QStringLiteral("status=%1&page=1&limit=1").arg(QString::fromUtf8(statuses));
    }
    // Lists the order queries since the last clearRequests(), in the order the server recorded
    // them. Reads of other paths, such as a single order under /v2/orders/7, are left out.
    QStringList queriesSent() const
    {
        QStringList queries;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == "/v2/orders")
                queries << QUrl::fromPercentEncoding(request.rawQuery);
        }
        return queries;
    }
    MyOrdersPage *open()
    {
        m_root->open(QStringLiteral("/MyOrdersPage"));
        MyOrdersPage *shown = page<MyOrdersPage>();
        // An EXPECT, because GoogleTest's ASSERT macros need a function that returns void. If the
        // page is not there, the failure is recorded and the caller receives null.
        EXPECT_NE(shown, nullptr);
        return shown;
    }
    // Also false while a further page is being appended. It can still be true from an earlier
    // load, so a test that waits for a new one adds a second condition, such as the query, the tab
    // or the number of requests.
    bool loaded() const { return m_orders.state().isLoaded() && !m_orders.state().loadingMore; }
    QStringList tabTitles(MyOrdersPage *shown) const
    {
        QStringList titles;
        for (int tab = 0; tab < shown->tabBar()->count(); ++tab)
            titles << shown->tabBar()->tabText(tab);
        return titles;
    }
    // Numbers the orders consecutively from the first: orders(21, 5) gives the ids 21 to 25. The
    // order number shown is the id after "ORD-", which is how the tests recognise a row.
    static std::vector<ordered_json> orders(int from, int count, const char *status = "placed")
    {
        std::vector<ordered_json> items;
        for (int n = from; n < from + count; ++n)
            items.push_back(orderJson(std::to_string(n).c_str(), status));
        return items;
    }

    std::map<QString, ScriptedResponse> m_answers;
};

TEST_F(MyOrdersPageTest, OpeningListsTheOngoingTabWithTheCountsOfAllThree)
{
    answer(listQuery(kOngoing), pageJson(orders(1, 3), 3, false));
    // The count is taken from the total, 12, although the page itself carries no orders.
    answer(countQuery("delivered"), pageJson({}, 12, true));
    answer(countQuery("cancelled"), pageJson({}, 1, true));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    AppRootStandIn::settle();

    // Both lists are sorted since the order of the three reads is not part of the rule. What the
    // comparison does establish is that there is no separate count for the open tab: its 3 comes
    // with the list.
    QStringList sent = queriesSent();
    sent.sort();
    QStringList expected = {listQuery(kOngoing), countQuery("delivered"), countQuery("cancelled")};
    expected.sort();
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(shown->appBar()->title(), u"My orders");
    EXPECT_EQ(tabTitles(shown), (QStringList{"Ongoing (3)", "Completed (12)", "Cancelled (1)"}));
    EXPECT_EQ(shown->rows()->rows().size(), 3u);
    EXPECT_EQ(shown->rows()->at(0).orderNumber, u"ORD-1");
    EXPECT_EQ(shown->list()->footerStatus(), PagingFooterStatus::end);
    EXPECT_EQ(shown->searchField()->editor()->placeholderText(), u"Search order number or item");
}

TEST_F(MyOrdersPageTest, EmptyListsOfferWhatTheRoleAndTheSearchCallFor)
{
    // A null search means that nothing is typed, and a null button that none may be offered. The
    // row with three blanks checks that such a search counts as none: it keeps the "No orders yet"
    // text and the ordering button.
    const struct
    {
        const char *role;
        const char *search;
        const char *title;
        const char *button;
        const char *pageTitle;
    } cases[] = {
        {"customer", nullptr, "No orders yet", "Order Now", "My orders"},
        {"delivery", nullptr, "No orders yet", "Order Now", "My orders"},
        {"admin", nullptr, "No orders yet", nullptr, "All orders"},
        {"owner", nullptr, "No orders yet", nullptr, "My orders"},
        {"customer", "   ", "No orders yet", "Order Now", "My orders"},
        {"customer", "zzz", "No orders match your search.", "Clear search", "My orders"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.role) + " / " +
                     (testCase.search ? testCase.search : "no search"));
        signInAs(testCase.role);
        // All cases share one fixture, so the page is opened again after each sign-in. Nothing is
        // scripted, so every list and every count is answered as empty.
        MyOrdersPage *shown = open();
        ASSERT_TRUE(waitUntil([&] { return loaded(); }));
        if (testCase.search) {
            QTest::keyClicks(shown->searchField()->editor(), QString::fromUtf8(testCase.search));
            // Typing alone does not start the search; it waits on the clock. The test moves its
            // own clock on by 300 ms instead of sleeping.
            m_clock.advance(std::chrono::milliseconds(300));
            // The holder keeps the trimmed text, so that is what to wait for. For the row of
            // blanks it is the empty string.
            ASSERT_TRUE(waitUntil([&] {
                return loaded() &&
                       m_orders.state().query == QString::fromUtf8(testCase.search).trimmed();
            }));
        }
        AppRootStandIn::settle();
        EXPECT_EQ(shown->appBar()->title(), QString::fromUtf8(testCase.pageTitle));
        ASSERT_NE(shown->emptyView(), nullptr);
        EXPECT_TRUE(labelTexts(shown->emptyView()).contains(QString::fromUtf8(testCase.title)));
        CusButton *button = shown->emptyView()->card()->actionButton();
        if (testCase.button) {
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->args().label, QString::fromUtf8(testCase.button));
        } else {
            EXPECT_TRUE(!button || button->isHidden());
        }
        EXPECT_EQ(tabTitles(shown), (QStringList{"Ongoing (0)", "Completed (0)", "Cancelled (0)"}));
    }
}

TEST_F(MyOrdersPageTest, ASearchCountsEveryTabAndClearSearchListsAllAgain)
{
    answer(listQuery(kOngoing), pageJson(orders(1, 2), 2, false));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    // Only the Completed count is scripted for this search. The list and the Cancelled count fall
    // back to the empty answer, which produces both the (0) titles and the empty view used further
    // down.
    answer(countQuery("delivered", "gas"), pageJson({}, 4, true));
    // Drops the opening's requests, so that the comparison below covers just those of the search.
    m_server.clearRequests();
    QTest::keyClicks(shown->searchField()->editor(), QStringLiteral(" gas "));
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return loaded() && m_orders.state().query == u"gas"; }));
    QStringList sent = queriesSent();
    sent.sort();
    QStringList expected = {listQuery(kOngoing, 1, "gas"), countQuery("delivered", "gas"),
                            countQuery("cancelled", "gas")};
    expected.sort();
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(tabTitles(shown), (QStringList{"Ongoing (0)", "Completed (4)", "Cancelled (0)"}));

    ASSERT_NE(shown->emptyView(), nullptr);
    // The button has to undo both halves of the search: the holder's query and the text in the
    // field. The two orders return because the answer without q is still in the table.
    QTest::mouseClick(shown->emptyView()->card()->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return loaded() && m_orders.state().query.isEmpty(); }));
    EXPECT_EQ(shown->searchField()->editor()->text(), u"");
    EXPECT_EQ(shown->rows()->rows().size(), 2u);
}

TEST_F(MyOrdersPageTest, AnOrderChangeReloadsTheTabWithoutTheSearchItShows)
{
    answer(listQuery(kOngoing), pageJson(orders(1, 2), 2, false));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    QTest::keyClicks(shown->searchField()->editor(), QStringLiteral("zzz"));
    m_clock.advance(std::chrono::milliseconds(300));
    ASSERT_TRUE(waitUntil([&] { return loaded() && m_orders.state().query == u"zzz"; }));
    m_server.clearRequests();
    // From here the list and the field differ on purpose. The reload goes out without q and brings
    // back both orders, while the user's "zzz" stays in the field.
    OrderChangeSignal::notify();
    ASSERT_TRUE(waitUntil([&] { return loaded() && m_orders.state().query.isEmpty(); }));
    EXPECT_TRUE(queriesSent().contains(listQuery(kOngoing)));
    EXPECT_EQ(shown->searchField()->editor()->text(), u"zzz");
    EXPECT_EQ(shown->rows()->rows().size(), 2u);
}

TEST_F(MyOrdersPageTest, ASlowAnswerForAnEarlierTabNeverReplacesTheCurrentOne)
{
    // The delay keeps the ongoing answer on its way for 250 ms, longer than the undelayed answer
    // for Completed needs, so the older read finishes last.
    answer(listQuery(kOngoing), pageJson(orders(1, 2), 2, false), std::chrono::milliseconds(250));
    answer(listQuery("delivered"), pageJson(orders(10, 1, "delivered"), 1, false));
    m_orders.loadMine();
    // Waits until the list and both counts have been asked for, so the slow read is under way
    // before the page opens.
    ASSERT_TRUE(waitUntil([&] { return queriesSent().size() == 3; }));
    MyOrdersPage *shown = open();
    // The opening load of the ongoing tab is slow; the user moves on to Completed at once.
    QCoro::Task<void> slow = m_orders.reloadMine();
    QTest::mouseClick(shown->tabBar(), Qt::LeftButton, {}, shown->tabBar()->tabRect(1).center());
    ASSERT_TRUE(
        waitUntil([&] { return loaded() && m_orders.state().tab == OrderTabGroup::completed; }));
    // The late answers are allowed to come in before anything is checked; ending sooner would pass
    // even if one of them overwrote the tab. The holder must still be on Completed with ORD-10 as
    // its single row.
    runTask(std::move(slow));
    // Every slow answer has arrived by now.
    ASSERT_TRUE(waitUntil([] { return launchedRunning() == 0; }));
    AppRootStandIn::settle();
    EXPECT_EQ(m_orders.state().tab, OrderTabGroup::completed);
    ASSERT_EQ(shown->rows()->rows().size(), 1u);
    EXPECT_EQ(shown->rows()->at(0).orderNumber, u"ORD-10");
    EXPECT_EQ(shown->tabBar()->currentIndex(), 1);
}

TEST_F(MyOrdersPageTest, ABurstOfScrollsAsksForTheNextPageOnceAndAppendsIt)
{
    // A full first page of 20 out of 25, with more to come, and then the last 5. The second page
    // is held back by 100 ms so that the scrolls below arrive while its request is still open.
    answer(listQuery(kOngoing), pageJson(orders(1, 20), 25, true));
    answer(listQuery(kOngoing, 2), pageJson(orders(21, 5), 25, false, 2),
           std::chrono::milliseconds(100));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    AppRootStandIn::settle();
    QScrollBar *bar = shown->list()->verticalScrollBar();
    // Each round reaches the bottom, moves 50 back and lets events run, so the list gets near its
    // end again and again. One request in flight must be enough for all five.
    for (int burst = 0; burst < 5; ++burst) {
        bar->setValue(bar->maximum());
        bar->setValue(bar->maximum() - 50);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(waitUntil([&] { return loaded() && m_orders.state().orders.size() == 25; }));
    // Now that the last page is in, reaching the bottom again must not ask for anything. Together
    // with the burst, that leaves exactly one request for page 2.
    for (int more = 0; more < 3; ++more) {
        bar->setValue(bar->maximum());
        AppRootStandIn::settle();
    }
    EXPECT_EQ(queriesSent().count(listQuery(kOngoing, 2)), 1);
    EXPECT_EQ(shown->rows()->rows().size(), 25u);
    EXPECT_EQ(shown->list()->footerStatus(), PagingFooterStatus::end);
    EXPECT_FALSE(m_orders.state().hasMore);
}

TEST_F(MyOrdersPageTest, ACardOpensItsOrderAndTrackLiveOpensTheTracking)
{
    // Of the two statuses only out_for_delivery brings the tracking button, so the two rows cover
    // a card with it and one without it.
    answer(listQuery(kOngoing),
           pageJson({orderJson("7", "out_for_delivery"), orderJson("8", "placed")}, 2, false));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    AppRootStandIn::settle();
    PagedListView *list = shown->list();
    const QModelIndex first = list->model()->index(0, 0);
    // The button is no widget of its own but an area the card delegate works out from the row's
    // rectangle and its order. The click therefore goes to the viewport, at the centre of that
    // area.
    const QRect button =
        shown->cards()->trackLiveRect(list->visualRect(first), shown->rows()->at(0));
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    AppRootStandIn::settle();
    EXPECT_EQ(m_root->navigator->locations().last(), u"/LiveTrackingPage");

    m_root->navigator->pop();
    AppRootStandIn::settle();
    // Read after the return to the list has settled, so that the rectangle fits the layout that is
    // clicked. An empty button area on this row means that the click at its centre opens the order
    // itself.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    EXPECT_TRUE(shown->cards()->trackLiveRect(second, shown->rows()->at(1)).isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    AppRootStandIn::settle();
    EXPECT_EQ(m_root->navigator->locations().last(), u"/OrderDetailPage");
}

// On the accessibility tree a card offers what its click does, by name: its press opens the
// order, "Track live" the tracking; no action that does nothing.
TEST_F(MyOrdersPageTest, ACardOffersItsOpeningAndTrackLiveOnTheAccessibilityTree)
{
    answer(listQuery(kOngoing),
           pageJson({orderJson("7", "out_for_delivery"), orderJson("8", "placed")}, 2, false));
    // Created before the page is opened, so it is already there when the page's widgets appear.
    // Its faults are collected twice: once after the opening and once after the language change
    // and the actions.
    ScreenReader reader;
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    m_root->window.show();
    AppRootStandIn::settle();
    const QStringList faults = reader.readTree() + reader.takeEventFaults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(shown->list());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 2);
    const QString press = QAccessibleActionInterface::pressAction();
    // For each row: the action names in both languages and the page its last action leads to. Row
    // 0 is thus tried through "Track live" and row 1 through the press. The press name is the same
    // in both columns, as Qt keeps it as an untranslated identifier.
    const struct
    {
        int row;
        QStringList english;
        QStringList nepali;
        const char *opens;
    } cards[] = {
        {0,
         {press, QStringLiteral("Track live")},
         {press, QStringLiteral("लाइभ ट्र्याक गर्नुहोस्")},
         "/LiveTrackingPage"},
        {1, {press}, {press}, "/OrderDetailPage"},
    };
    for (const auto &card : cards) {
        SCOPED_TRACE(card.row);
        QAccessibleInterface *node = list->child(card.row);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(QAccessible::Name), shown->rows()->at(card.row).orderNumber);
        ASSERT_NE(node->actionInterface(), nullptr);
        EXPECT_EQ(node->actionInterface()->actionNames(), card.english);
    }
    // The accessible list fetched above is used again after the change, while each card's node is
    // asked for anew. The names must follow the language without the page being opened again.
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    for (const auto &card : cards) {
        SCOPED_TRACE(card.row);
        QAccessibleInterface *node = list->child(card.row);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->actionInterface()->actionNames(), card.nepali);
        // The last name opens what the card's last place opens.
        node->actionInterface()->doAction(card.nepali.last());
        AppRootStandIn::settle();
        EXPECT_EQ(m_root->navigator->locations().last(), QString::fromLatin1(card.opens));
        // Goes back to the list so that the next card is acted on from the same place as this one.
        m_root->navigator->pop();
        AppRootStandIn::settle();
    }
    const QStringList after = reader.readTree() + reader.takeEventFaults();
    EXPECT_TRUE(after.isEmpty()) << after.join(u'\n').toStdString();
}

TEST_F(MyOrdersPageTest, AnAdministratorsCardsShowNoTrackLiveAndFailedDeliveriesStayOngoing)
{
    // Signed in before the page opens, so that the page is built for this role. Row 0 has the
    // status that gives a customer the tracking button, so its empty area here comes from the
    // role.
    signInAs("admin");
    answer(listQuery(kOngoing),
           pageJson({orderJson("7", "out_for_delivery"), orderJson("8", "failed_delivery")}, 2,
                    false));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    AppRootStandIn::settle();
    PagedListView *list = shown->list();
    for (int row = 0; row < 2; ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        EXPECT_TRUE(shown->cards()->trackLiveRect(rect, shown->rows()->at(row)).isEmpty());
    }
    // The order is in the answer for the ongoing statuses, among which kOngoing names
    // failed_delivery, and its status must reach the row as the matching enum value.
    EXPECT_EQ(shown->rows()->at(1).status, OrderStatus::failedDelivery);
}

TEST_F(MyOrdersPageTest, ALanguageChangeRelabelsTheOpenPage)
{
    answer(listQuery(kOngoing), pageJson(orders(1, 2), 2, false));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    m_root->language->changeLanguage(QLocale(QStringLiteral("ne")));
    AppRootStandIn::settle();
    EXPECT_EQ(shown->appBar()->title(), catalogueText("ne", "myOrders"));
    // The count is put after the translated word, so a relabelling must keep the 2 from the last
    // read. The rows stay as well.
    EXPECT_EQ(shown->tabBar()->tabText(0), catalogueText("ne", "ongoing") + " (2)");
    EXPECT_EQ(shown->searchField()->editor()->placeholderText(),
              catalogueText("ne", "searchOrdersHint"));
    EXPECT_EQ(shown->rows()->rows().size(), 2u);
}

TEST_F(MyOrdersPageTest, TheTabBarFollowsTheHoldersTabWhenThePageOpensAgain)
{
    answer(listQuery("cancelled"), pageJson(orders(3, 1, "cancelled"), 1, false));
    // The holder is on Cancelled before any page exists. The page has to take its tab from there
    // and not start on the first one.
    m_orders.loadMine(std::nullopt, OrderTabGroup::cancelled);
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    MyOrdersPage *shown = open();
    EXPECT_EQ(shown->tabBar()->currentIndex(), 2);
    // Six requests are two loads of three, a list and two counts each: one from the call above,
    // one from the opening of the page. Waiting for loaded() alone could pass on the first load.
    ASSERT_TRUE(waitUntil([&] { return loaded() && queriesSent().size() == 6; }));
    AppRootStandIn::settle();
    EXPECT_EQ(shown->tabBar()->currentIndex(), 2);
    ASSERT_EQ(shown->rows()->rows().size(), 1u);
    EXPECT_EQ(shown->rows()->at(0).orderNumber, u"ORD-3");
}

TEST_F(MyOrdersPageTest, AFailedFirstPageShowsTheErrorWithRetryAndKeepsTheCounts)
{
    answer(listQuery(kOngoing), pageJson(orders(1, 1), 1, false));
    answer(countQuery("delivered"), pageJson({}, 5, false));
    MyOrdersPage *shown = open();
    // The first load must succeed, because it supplies the counts 1 and 5 that have to outlast the
    // failure. The list's answer is changed to an error only afterwards.
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    m_answers[listQuery(kOngoing)] =
        ScriptedResponse::json(500, R"({"error": {"code": "networkError"}})");
    m_orders.loadMine();
    ASSERT_TRUE(waitUntil([&] { return m_orders.state().status == OrderListStatus::error; }));
    AppRootStandIn::settle();
    // Stops the test if there is no error text, since the next line dereferences it. The text
    // belongs to the code networkError in the answer's body, not to the status 500.
    ASSERT_TRUE(shown->body()->error());
    EXPECT_EQ(*shown->body()->error(),
              u"Couldn't reach the server. Check your connection and try again.");
    EXPECT_EQ(tabTitles(shown), (QStringList{"Ongoing (1)", "Completed (5)", "Cancelled (0)"}));
    // The good answer has to be in the table before the click, because the retry sends the same
    // query again. Until it succeeds the status is still an error, so the last wait cannot pass
    // too early.
    m_answers[listQuery(kOngoing)] = ScriptedResponse::json(200, pageJson(orders(1, 1), 1, false));
    ASSERT_NE(shown->body()->errorCard(), nullptr);
    QTest::mouseClick(shown->body()->errorCard()->actionButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
}

TEST_F(MyOrdersPageTest, OfflineTheBannerShowsOverTheListThatStaysUsable)
{
    answer(listQuery(kOngoing), pageJson(orders(1, 2), 2, false));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    EXPECT_FALSE(shown->connectivity()->banner()->isVisible());
    m_connectivity.setOnline(false);
    // Changing the connectivity is not enough by itself: the wrapper notices at its next periodic
    // check, and that is driven by the test's clock. The return online needs the same step.
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([&] { return !shown->connectivity()->isOnline(); }));
    AppRootStandIn::settle();
    EXPECT_TRUE(shown->connectivity()->banner()->isVisible());
    EXPECT_EQ(shown->connectivity()->banner()->text(), u"No Internet Connection");
    // Being offline does not empty the list: the banner comes in addition to the rows already
    // read.
    EXPECT_EQ(shown->rows()->rows().size(), 2u);
    EXPECT_TRUE(shown->list()->isVisible());

    m_connectivity.setOnline(true);
    m_clock.advance(ConnectivityWrapper::kCheckPeriod);
    ASSERT_TRUE(waitUntil([&] { return shown->connectivity()->isOnline(); }));
}

// "Order Now" shows the shell's first tab: from the Orders tab, and from the list pushed over
// the shell.
TEST_F(MyOrdersPageTest, OrderNowShowsTheShellsFirstTab)
{
    TabShell tabs(*m_root);
    NavBottom *shell = tabs.shell();
    ASSERT_NE(shell, nullptr);
    // The lambda returns nothing, so it may use the ASSERT macros; a failure leaves only the
    // lambda, and the test itself goes on. It requires the label "Order Now" before clicking,
    // since the same button serves other actions.
    const auto tapOrderNow = [this](MyOrdersPage *shown) {
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(waitUntil([&] { return loaded(); }));
        AppRootStandIn::settle();
        ASSERT_NE(shown->emptyView(), nullptr);
        CusButton *button = shown->emptyView()->card()->actionButton();
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->args().label, u"Order Now");
        QTest::mouseClick(button, Qt::LeftButton);
        AppRootStandIn::settle();
    };

    NavBottom::showTab(1);
    AppRootStandIn::settle();
    ASSERT_EQ(shell->selectedIndex(), 1);
    // Each tab has a navigator of its own. The orders page is looked up in that of tab 1, as the
    // root navigator's current page is the shell.
    tapOrderNow(qobject_cast<MyOrdersPage *>(shell->tabNavigator(1)->currentPage()));
    EXPECT_EQ(m_root->navigator->currentPage(), shell);
    EXPECT_EQ(shell->selectedIndex(), 0);

    // Moves off the first tab again; otherwise the final check for index 0 would hold even if the
    // button did nothing to the shell.
    NavBottom::showTab(3);
    AppRootStandIn::settle();
    auto pushed = m_root->navigator->push(QStringLiteral("/MyOrdersPage"));
    AppRootStandIn::settle();
    ASSERT_EQ(m_root->navigator->depth(), 2);
    tapOrderNow(page<MyOrdersPage>());
    EXPECT_EQ(m_root->navigator->currentPage(), shell);
    // Depth 1 shows that the pushed list was removed, not just covered, so the user cannot go back
    // into it.
    EXPECT_EQ(m_root->navigator->depth(), 1);
    EXPECT_EQ(shell->selectedIndex(), 0);
}

// The server delivers the order while the customer has its detail open: the detail's next
// read shows what it read, and the list it came from is fresh after Back.
TEST_F(MyOrdersPageTest, AnOrderDeliveredMeanwhileShowsOnTheNextReadAndInTheListAfterBack)
{
    ordered_json order = orderJson("7", "placed");
    answer(listQuery(kOngoing), pageJson({order}, 1, false));
    // The order is captured by reference and written out on each request. Assigning a new value to
    // it further down is enough to change what the server says about order 7.
    m_server.onRequest("GET", "/v2/orders/7", [&order](const RecordedRequest &) {
        return ScriptedResponse::json(200, QByteArray::fromStdString(order.dump()));
    });
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded() && shown->rows()->rowCount() == 1; }));
    AppRootStandIn::settle();
    PagedListView *list = shown->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    AppRootStandIn::settle();
    OrderDetailPage *detail = page<OrderDetailPage>();
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->cancelButton(), nullptr);
    EXPECT_TRUE(detail->shownTexts().contains(u"Placed"));

    // All three answers change before the signal goes out: the order itself, the now empty ongoing
    // list and the count of delivered orders. Any read that the signal sets off then sees one
    // consistent state.
    order = orderJson("7", "delivered");
    answer(listQuery(kOngoing), pageJson({}, 0, false));
    answer(countQuery("delivered"), pageJson({}, 1, true));
    OrderChangeSignal::notify();
    ASSERT_TRUE(waitUntil([&] { return detail->order().status == OrderStatus::delivered; }));
    AppRootStandIn::settle();
    // The buttons follow the status: a placed order can be cancelled, a delivered one can be
    // rated. A cancel button left over would show that only the text had been updated.
    EXPECT_EQ(detail->cancelButton(), nullptr);
    EXPECT_NE(detail->rateButton(), nullptr);
    const QStringList texts = detail->shownTexts();
    EXPECT_TRUE(texts.contains(u"Delivered")) << texts.join(u" | ").toStdString();
    EXPECT_FALSE(texts.contains(u"Placed")) << texts.join(u" | ").toStdString();

    m_root->navigator->pop();
    // Waits for the empty list, since loaded() may still be true from the first read. The page
    // must be the same object as before, with its titles moved from one ongoing order to one
    // completed.
    ASSERT_TRUE(waitUntil([&] { return loaded() && m_orders.state().orders.empty(); }));
    AppRootStandIn::settle();
    EXPECT_EQ(page<MyOrdersPage>(), shown);
    EXPECT_NE(shown->emptyView(), nullptr);
    EXPECT_EQ(tabTitles(shown), (QStringList{"Ongoing (0)", "Completed (1)", "Cancelled (0)"}));
}

// On the desktop the pull is F5, wherever the page's focus is, or the wheel turned on past
// the top of the list; the wheel within the list only scrolls it.
TEST_F(MyOrdersPageTest, F5AndAWheelPulledPastTheTopRefreshTheList)
{
    // Thirty orders make the list long enough to scroll, and with no further page to fetch,
    // scrolling to the end cannot add requests of its own.
    answer(listQuery(kOngoing), pageJson(orders(1, 30), 30, false));
    MyOrdersPage *shown = open();
    ASSERT_TRUE(waitUntil([&] { return loaded(); }));
    AppRootStandIn::settle();
    // Counts reads of the first ongoing page only, so the counts of the other tabs do not disturb
    // it. Each refresh must raise the number by exactly one from first.
    const auto listReads = [this] { return int(queriesSent().count(listQuery(kOngoing))); };
    const int first = listReads();

    // Focus is put in a text field, the place most likely to keep a key for itself, to show that
    // F5 still reaches the page.
    shown->searchField()->editor()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(shown->searchField()->editor(), Qt::Key_F5);
    ASSERT_TRUE(waitUntil([&] { return listReads() == first + 1 && loaded(); }));
    AppRootStandIn::settle();
    // Lets the badge of the finished refresh fade before the wheel is used, so that the next pull
    // starts from rest. The same step follows the wheel's refresh.
    m_clock.advance(std::chrono::milliseconds(VornaRefreshIndicator::kBadgeFadeMs));

    QWidget *viewport = shown->list()->viewport();
    QScrollBar *bar = shown->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    turnWheel(viewport, -3);
    EXPECT_GT(bar->value(), 0);
    // Back up to the top: scrolling, not pulling.
    turnWheel(viewport, 3);
    ASSERT_EQ(bar->value(), 0);
    // If the turn back to the top had counted as a pull, this delay would release it and cause a
    // read. The number of reads must stay as it was after F5.
    m_clock.advance(std::chrono::milliseconds(VornaRefreshIndicator::kReleaseDelayMs));
    AppRootStandIn::settle();
    EXPECT_EQ(listReads(), first + 1);
    // On past the top: two notches arm the pull, letting go refreshes.
    turnWheel(viewport, 2);
    EXPECT_EQ(shown->body()->refreshIndicator()->pullStatus(), RefreshPullStatus::armed);
    // A mouse wheel sends nothing when the user lets go, so the release is taken from a pause of
    // this length. Until then the pull is only armed and no read has started.
    m_clock.advance(std::chrono::milliseconds(VornaRefreshIndicator::kReleaseDelayMs));
    ASSERT_TRUE(waitUntil([&] { return listReads() == first + 2 && loaded(); }));
    EXPECT_EQ(bar->value(), 0);
    AppRootStandIn::settle();
    m_clock.advance(std::chrono::milliseconds(VornaRefreshIndicator::kBadgeFadeMs));

    // A touchpad's gesture stays with the list it began on; its end releases the pull.
    swipeTouchpad(viewport, {0, 30, 30, 30});
    ASSERT_TRUE(waitUntil([&] { return listReads() == first + 3 && loaded(); }));
    EXPECT_EQ(bar->value(), 0);
}

}  // namespace
}  // namespace vorna::test
