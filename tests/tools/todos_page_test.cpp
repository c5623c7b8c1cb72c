// The to-do page end to end: the real page, holder and repository under the root's stand-in,
// against the fake server.
#include "features/todos/presentation/todos_cubit.h"
#include "features/todos/presentation/todos_page.h"
#include "features/todos/presentation/widgets/todo_add_field.h"
#include "features/todos/presentation/widgets/todo_editor.h"
#include "features/todos/presentation/widgets/todo_sections.h"
#include "features/todos/presentation/widgets/todo_tile.h"
#include "features/todos/todos_routes.h"

#include "core/frame/vorna_icon_button.h"
#include "core/navigation/tile_routes.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet_body.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "fake_active_role.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Leaves customerName out, so the page also has to cope with items that lack it. The text is "Task
// " and the id, which the accessible name is checked against.
ordered_json todoMap(const char *id, const char *dueDate, const char *dueTime = "",
                     bool done = false)
{
    return {{"id", id},           {"text", std::string("Task ") + id},
            {"dueDate", dueDate}, {"dueTime", dueTime},
            {"priority", 0},      {"done", done}};
}

QByteArray json(const ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

// Each test scripts the server, opens the page through its route and then acts on real widgets,
// with checks on both the tiles and the requests that reach m_server. The role and the clock are
// set before a page opens, since they decide which list is read and what counts as today.
class TodosPageTest : public AppFixture
{
protected:
    // 364 days on is the last day of the year, so tomorrow falls in the next one.
    TodosPageTest()
    {
        // 10:00 on 31 December 2026 in Nepal.
        m_clock.advance(std::chrono::hours(24 * 364 + 4) + std::chrono::minutes(15));
        ProviderScope::of(&m_root->window).provide<ActiveRole>(&m_role);
        addTodosRoutes(m_root->routes);
    }
    ~TodosPageTest() override
    {
        // The page goes first and settle() follows, while the role, the server and the clock are
        // still alive.
        m_root.reset();
        AppRootStandIn::settle();
    }

    // The list is scripted before the route opens, because opening the page starts the load. The
    // helper returns once the list has loaded and the widgets have settled, so tiles can be looked
    // up straight away.
    TodosPage *open(const std::vector<ordered_json> &items)
    {
        m_server.on("GET", "/v2/me/todos", ScriptedResponse::json(200, json({{"items", items}})));
        m_root->open(kTodosRoute.path());
        auto *page = qobject_cast<TodosPage *>(m_root->navigator->currentPage());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([&] { return page->cubit().state().is<TodosLoaded>(); }));
        AppRootStandIn::settle();
        return page;
    }
    // Gives null when no tile stands for the id, which is how tests see that a to-do was deleted
    // or sits in the closed completed section.
    static TodoTile *tile(TodosPage *page, const char *id)
    {
        return page->sections()->tileOf(QString::fromLatin1(id));
    }

    // Declared before m_root, so it is built earlier and destroyed later than the window whose
    // scope was given its address.
    FakeActiveRole m_role;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

TEST_F(TodosPageTest, TheRoleDecidesWhichListIsRead)
{
    const struct
    {
        UserType role;
        const char *query;
    } cases[] = {{UserType::business, "role=merchant"},
                 {UserType::member, "role=agent"},
                 {UserType::admin, "role=customer"},
                 {UserType::customer, "role=customer"}};
    // Business reads the merchant list, member the agent list, and admin shares the customer's.
    // Clearing the requests makes the last one belong to this round, and popping the page makes
    // the next round open a new one under the new role.
    for (const auto &row : cases) {
        m_role.values.type = row.role;
        m_server.clearRequests();
        open({});
        ASSERT_FALSE(m_server.requests().isEmpty());
        EXPECT_EQ(m_server.requests().back().rawQuery, row.query);
        m_root->navigator->pop();
        AppRootStandIn::settle();
    }
}

TEST_F(TodosPageTest, EmptyAndAllDoneListsShowTheirOwnSections)
{
    TodosPage *page = open({});
    EXPECT_TRUE(page->sections()->emptyText()->isVisible());
    EXPECT_EQ(page->sections()->emptyText()->text(), u"No reminders yet — type one above.");
    EXPECT_FALSE(page->sections()->completedHeader()->isVisible());
    m_root->navigator->pop();
    AppRootStandIn::settle();

    // Due yesterday but done, so it must not turn up as overdue.
    page = open({todoMap("a", "2026-12-30", "", true)});
    EXPECT_FALSE(page->sections()->emptyText()->isVisible());
    for (TodoBucket bucket : {TodoBucket::overdue, TodoBucket::today, TodoBucket::upcoming})
        EXPECT_FALSE(page->sections()->groupHeader(bucket)->isVisible());
    EXPECT_TRUE(page->sections()->completedHeader()->isVisible());
    EXPECT_FALSE(page->sections()->completedHeader()->isOpen());
    // A closed section has no tile at all, not just a hidden one. The tile is there once the
    // header is clicked.
    EXPECT_EQ(tile(page, "a"), nullptr);
    QTest::mouseClick(page->sections()->completedHeader(), Qt::LeftButton);
    AppRootStandIn::settle();
    ASSERT_NE(tile(page, "a"), nullptr);
    EXPECT_TRUE(tile(page, "a")->isVisible());
}

TEST_F(TodosPageTest, DueLabelsReadTodayTomorrowAcrossTheYearAndOverdue)
{
    // One to-do for each kind of label, with today on 31 December: t is today, m is tomorrow
    // although the year changes, l is a later day and o is past its date.
    TodosPage *page = open({todoMap("t", "2026-12-31"), todoMap("m", "2027-01-01"),
                            todoMap("l", "2027-01-02"), todoMap("o", "2026-12-20", "18:30")});
    for (const char *id : {"t", "m", "l", "o"})
        ASSERT_NE(tile(page, id), nullptr) << id;
    EXPECT_EQ(tile(page, "t")->dueLabel()->text(), u"Today");
    EXPECT_EQ(tile(page, "m")->dueLabel()->text(), u"Tomorrow");
    EXPECT_EQ(tile(page, "l")->dueLabel()->text(), u"Jan 2");
    // An overdue label puts the word in front of the date and turns 18:30 into the twelve-hour
    // form.
    EXPECT_EQ(tile(page, "o")->dueLabel()->text(), u"Overdue · Dec 20 · 6:30 PM");
    // The header counts the to-dos in its group, here m and l.
    EXPECT_EQ(page->sections()->groupHeader(TodoBucket::upcoming)->text(), u"UPCOMING  2");
    EXPECT_EQ(tile(page, "m")->accessibleName(), u"Task m, Tomorrow");
    // Tab goes from the add field to the first tile.
    m_root->window.activateWindow();
    // focusWidget() only reports a widget in the active window, hence the activation first. The
    // overdue group stands on top, so its tile o is the first that Tab reaches.
    page->addField()->line()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->addField()->line(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tile(page, "o"))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "none");
}

TEST_F(TodosPageTest, TheAddFieldSendsTrimmedTextAndIgnoresSpaces)
{
    TodosPage *page = open({});
    m_server.on("POST", "/v2/me/todos",
                ScriptedResponse::json(200, json(todoMap("n", "2026-12-31"))));
    QLineEdit *line = page->addField()->line();
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("   "));
    QTest::keyClick(line, Qt::Key_Return);
    // A refused entry stays in the field, while an accepted one empties it without waiting for the
    // server.
    EXPECT_EQ(line->text(), u"   ");
    line->clear();
    QTest::keyClicks(line, QStringLiteral("  Call Hari  "));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(line->text(), u"");
    ASSERT_TRUE(waitUntil([&] { return tile(page, "n") != nullptr; }));
    EXPECT_EQ(ordered_json::parse(m_server.requests().back().body.toStdString())["text"],
              "Call Hari");
}

TEST_F(TodosPageTest, TheCheckCircleMarksDoneAndAFailureShowsItsMessageOnce)
{
    TodosPage *page = open({todoMap("a", "2026-12-31"), todoMap("b", "2027-01-03")});
    m_server.on("PATCH", "/v2/me/todos/a",
                ScriptedResponse::json(200, json(todoMap("a", "2026-12-31", "", true))));
    QTest::mouseClick(tile(page, "a")->checkCircle(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("PATCH", "/v2/me/todos/a") == 1; }));
    EXPECT_EQ(m_server.requests().back().body, R"({"done":true})");
    // The done to-do moves to the completed section, whose header shows up for it.
    EXPECT_TRUE(page->sections()->completedHeader()->isVisible());

    m_server.on("DELETE", "/v2/me/todos/b",
                ScriptedResponse::json(
                    400, R"({"error":{"code":"networkError","message":"networkError"}})"));
    tile(page, "b")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile(page, "b"), Qt::Key_Delete);
    // The tile disappears before the server has answered and returns when the delete is refused.
    EXPECT_EQ(tile(page, "b"), nullptr);
    ASSERT_TRUE(waitUntil([&] { return tile(page, "b") != nullptr; }));
    SnackPanel *snack = currentSnackBar(page);
    ASSERT_NE(snack, nullptr);
    // The user sees a sentence for the code, not the code itself.
    EXPECT_EQ(snack->message(), u"Couldn't reach the server. Check your connection and try again.");
    QTest::mouseClick(page->sections()->completedHeader(), Qt::LeftButton);
    AppRootStandIn::settle();
    // Opening the section updates the page after the failure. The same panel must still be the
    // current one, as a second would mean the error was announced again.
    EXPECT_EQ(currentSnackBar(page), snack);
}

TEST_F(TodosPageTest, ALeftwardSwipeDeletesAndAShortOneSpringsBack)
{
    TodosPage *page = open({todoMap("a", "2026-12-31")});
    m_server.on("DELETE", "/v2/me/todos/a", ScriptedResponse::json(200, "{}"));
    TodoTile *row = tile(page, "a");
    const int y = row->height() / 2;
    // Starts ten pixels in from the right edge, which leaves room for the pull to the left.
    const int start = row->width() - 10;
    const auto drag = [&](int distance) {
        QTest::mousePress(row, Qt::LeftButton, {}, QPoint(start, y));
        // Ten small moves make a drag that the tile can follow. Multiplying before dividing makes
        // the last step land on the full distance: for 100 pixels, step 3 is at 30 and step 10 at
        // 100.
        for (int step = 1; step <= 10; ++step) {
            // Built by hand so that the move names the left button as held down, with NoButton as
            // its cause, which is how Qt describes a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(start - distance * step / 10, y),
                             row->mapToGlobal(QPointF(start - distance * step / 10, y)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(row, &move);
        }
        QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(start - distance, y));
    };
    // A quarter of the width is too short to delete. The row must slide back to 0 and must not
    // take the release for a tap and expand.
    drag(row->width() / 4);
    AppRootStandIn::settle();
    EXPECT_EQ(tile(page, "a"), row);
    EXPECT_EQ(row->swipeOffset(), 0);
    EXPECT_FALSE(row->isExpanded());
    // Half the width is enough, so the limit lies between the two drags.
    drag(row->width() / 2);
    AppRootStandIn::settle();
    EXPECT_EQ(tile(page, "a"), nullptr);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("DELETE", "/v2/me/todos/a") == 1; }));
}

TEST_F(TodosPageTest, TheEditorSavesCustomerOnlyWhenChangedAndResendsTheSamePriority)
{
    // The to-do has a time, so the editor offers the button that clears it.
    TodosPage *page = open({todoMap("a", "2026-12-31", "08:15")});
    m_server.on("PATCH", "/v2/me/todos/a",
                ScriptedResponse::json(200, json(todoMap("a", "2026-12-31"))));
    QTest::mouseClick(tile(page, "a"), Qt::LeftButton, {},
                      QPoint(tile(page, "a")->width() / 2, 10));
    AppRootStandIn::settle();
    TodoEditor *editor = tile(page, "a")->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->clearTimeButton()->isVisible());

    // Leaving the field unchanged sends nothing; a change is sent trimmed.
    QLineEdit *customer = editor->customerField()->findChild<QLineEdit *>();
    customer->setFocus();
    // Leaving the field is what saves it, so the focus moves to the add field. The settle gives a
    // wrong request the chance to go out before the count.
    page->addField()->line()->setFocus();
    AppRootStandIn::settle();
    EXPECT_EQ(m_server.requestCount("PATCH", "/v2/me/todos/a"), 0);
    customer->setFocus();
    QTest::keyClicks(customer, QStringLiteral(" Gita "));
    page->addField()->line()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("PATCH", "/v2/me/todos/a") == 1; }));
    EXPECT_EQ(m_server.requests().back().body, R"({"customerName":"Gita"})");

    // The chip already selected sends its priority again.
    editor->priorityChips()[0]->setFocus();
    QTest::keyClick(editor->priorityChips()[0], Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("PATCH", "/v2/me/todos/a") == 2; }));
    EXPECT_EQ(m_server.requests().back().body, R"({"priority":0})");

    QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
    AppRootStandIn::settle();
    EXPECT_FALSE(tile(page, "a")->isExpanded());
}

TEST_F(TodosPageTest, ThePickersSendTheDayAndTheTimePadded)
{
    TodosPage *page = open({todoMap("a", "2026-12-31")});
    // The same reply serves both changes below, whichever field was sent.
    m_server.on("PATCH", "/v2/me/todos/a",
                ScriptedResponse::json(200, json(todoMap("a", "2027-02-03", "07:05"))));
    tile(page, "a")->tap();
    AppRootStandIn::settle();
    TodoEditor *editor = tile(page, "a")->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->clearTimeButton()->isVisible());
    EXPECT_EQ(editor->timeButton()->args().label, u"No time");

    // The picker opens in a sheet a little later, so the test waits for it by its object name. It
    // starts on the to-do's own date.
    QTest::mouseClick(editor->dateButton(), Qt::LeftButton);
    QCalendarWidget *calendar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (calendar = m_root->window.findChild<QCalendarWidget *>(
                    QStringLiteral("datePicker"))) != nullptr;
    }));
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 31));
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(2100, 1, 1));
    calendar->setSelectedDate(QDate(2027, 2, 3));
    // Selecting a date does not confirm it. The signal is emitted by hand in place of the double
    // click or the Enter key that would raise it.
    calendar->activated(QDate(2027, 2, 3));
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("PATCH", "/v2/me/todos/a") == 1; }));
    EXPECT_EQ(m_server.requests().back().body, R"({"dueDate":"2027-02-03"})");

    // The editor is looked up again, because the new date takes the to-do out of today's group and
    // the earlier pointer may not have survived that.
    QTest::mouseClick(tile(page, "a")->editor()->timeButton(), Qt::LeftButton);
    QTimeEdit *time = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Takes only a visible time edit, so one that is hidden under the same name is not
        // mistaken for the open picker.
        for (QTimeEdit *edit :
             m_root->window.findChildren<QTimeEdit *>(QStringLiteral("timePicker"))) {
            if (edit->isVisible())
                time = edit;
        }
        return time != nullptr;
    }));
    // The to-do was opened without a time, so the picker starts at 09:00, although the scripted
    // reply already names 07:05.
    EXPECT_EQ(time->time(), QTime(9, 0));
    time->setTime(QTime(7, 5));
    // Cancel, then OK.
    QWidget *body = time;
    // Climbs from the time edit to the body of its own sheet, so the buttons found below belong to
    // this picker and not to the page or to another sheet.
    while (body && !qobject_cast<VornaSheetBody *>(body))
        body = body->parentWidget();
    ASSERT_NE(body, nullptr);
    const QList<CusButton *> actions = body->findChildren<CusButton *>();
    ASSERT_EQ(actions.size(), 2);
    QTest::mouseClick(actions.back(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("PATCH", "/v2/me/todos/a") == 2; }));
    // Hour and minute are both padded to two digits, so 7:05 goes out as "07:05".
    EXPECT_EQ(m_server.requests().back().body, R"({"dueTime":"07:05"})");
}

}  // namespace
}  // namespace vorna::test
