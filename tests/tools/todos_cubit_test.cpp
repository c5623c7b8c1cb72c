// The to-do model's days and times, and the to-do holder against the fake platform server.
#include "features/todos/presentation/todos_cubit.h"

#include "core/notifications/todo_reminders.h"

#include "app_fixture.h"
#include "run_task.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace vorna::test {
namespace {

using nlohmann::ordered_json;

// Builds one to-do as the server sends it. The text is always "Call " and the id, which the
// lost-add test depends on.
ordered_json todo(const char *id, const char *dueDate, const char *dueTime = "", bool done = false,
                  int priority = 0)
{
    return {{"id", id},           {"text", std::string("Call ") + id},
            {"customerName", ""}, {"dueDate", dueDate},
            {"dueTime", dueTime}, {"priority", priority},
            {"done", done}};
}

QByteArray itemsBody(const std::vector<ordered_json> &items)
{
    return QByteArray::fromStdString(ordered_json{{"items", items}}.dump());
}

// Uses the code as the message too, in the error shape the server answers with.
QByteArray failure(const char *code)
{
    return QByteArray::fromStdString(
        ordered_json{{"error", {{"code", code}, {"message", code}}}}.dump());
}

TEST(TodoModelTest, NepalTodayTurnsAtQuarterPastSixUtc)
{
    // Nepal is 5 hours 45 minutes ahead of UTC, so 18:14:59 is 23:59:59 there and 18:15 is
    // midnight of the next day, here also of the next year.
    const QDateTime before(QDate(2026, 12, 31), QTime(18, 14, 59), Qt::UTC);
    const QDateTime after(QDate(2026, 12, 31), QTime(18, 15), Qt::UTC);
    EXPECT_EQ(nepalToday(before), u"2026-12-31");
    EXPECT_EQ(nepalToday(after), u"2027-01-01");
    // A year below 1000 is written without a leading zero.
    EXPECT_EQ(nepalToday(QDateTime(QDate(987, 3, 4), QTime(0, 0), Qt::UTC)), u"987-03-04");
}

TEST(TodoModelTest, DueAtReadsTheTimeInNepal)
{
    // Due times are read on Nepal's clock whatever the machine's own zone is. Unpadded parts are
    // accepted. Text that does not split into exactly two parts falls back to 09:00 as a whole,
    // while in "x:15" only the hour falls back and the minutes stay. Hour 25 rolls over to 01:00
    // on the next day. Without a readable date there is no due time at all.
    const QTimeZone nepal(QByteArrayLiteral("Asia/Kathmandu"));
    const struct
    {
        const char *date;
        const char *time;
        std::optional<QDateTime> due;
    } cases[] = {
        {"2026-01-05", "7:5", QDateTime(QDate(2026, 1, 5), QTime(7, 5), nepal)},
        {"2026-01-05", "14:30", QDateTime(QDate(2026, 1, 5), QTime(14, 30), nepal)},
        {"2026-01-05", "abc", QDateTime(QDate(2026, 1, 5), QTime(9, 0), nepal)},
        {"2026-01-05", "14:30:00", QDateTime(QDate(2026, 1, 5), QTime(9, 0), nepal)},
        {"2026-01-05", "", QDateTime(QDate(2026, 1, 5), QTime(9, 0), nepal)},
        {"2026-01-05", "x:15", QDateTime(QDate(2026, 1, 5), QTime(9, 15), nepal)},
        {"2026-01-05", "25:00", QDateTime(QDate(2026, 1, 6), QTime(1, 0), nepal)},
        {"", "10:00", std::nullopt},
        {"tomorrow", "10:00", std::nullopt},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(std::string(row.date) + " " + row.time);
        const TodoModel model{.dueDate = QString::fromLatin1(row.date),
                              .dueTime = QString::fromLatin1(row.time)};
        const std::optional<QDateTime> due = model.dueAt();
        // Stops the test on a mismatch, so the expected value below is only read when it is there.
        ASSERT_EQ(due.has_value(), row.due.has_value());
        if (due) {
            EXPECT_EQ(due->toUTC(), row.due->toUTC());
        }
    }
}

TEST(TodoModelTest, ReadsLenientlyAndSortsBuckets)
{
    // Each field has a type the model does not expect: a numeric id becomes text, 2.7 is cut to 2,
    // the string "true" does not count as done, and null becomes an empty string.
    const TodoModel read = TodoModel::fromMap(
        ordered_json{{"id", 7}, {"priority", 2.7}, {"done", "true"}, {"customerName", nullptr}});
    EXPECT_EQ(read.id, u"7");
    EXPECT_EQ(read.priority, 2);
    EXPECT_FALSE(read.done);
    EXPECT_EQ(read.customerName, u"");

    // Measured against 5 January. The undated d counts as overdue and sorts ahead of e. Both b and
    // c are due at 08:00, so the higher priority puts c first, and a, which has no time, follows
    // them. The done g stays out of today's bucket and appears only among the completed.
    const TodosLoaded loaded{
        .items = {TodoModel::fromMap(todo("a", "2026-01-09")),
                  TodoModel::fromMap(todo("b", "2026-01-09", "08:00", false, 1)),
                  TodoModel::fromMap(todo("c", "2026-01-09", "08:00", false, 3)),
                  TodoModel::fromMap(todo("d", "")),
                  TodoModel::fromMap(todo("e", "2026-01-02", "23:00")),
                  TodoModel::fromMap(todo("f", "2026-01-05", "07:00")),
                  TodoModel::fromMap(todo("g", "2026-01-05", "", true))},
        .day = QStringLiteral("2026-01-05")};
    const auto ids = [](const std::vector<TodoModel> &todos) {
        QStringList list;
        for (const TodoModel &entry : todos)
            list.push_back(entry.id);
        return list;
    };
    EXPECT_EQ(ids(loaded.bucket(TodoBucket::overdue)), (QStringList{"d", "e"}));
    EXPECT_EQ(ids(loaded.bucket(TodoBucket::today)), QStringList{"f"});
    EXPECT_EQ(ids(loaded.bucket(TodoBucket::upcoming)), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(ids(loaded.completed()), QStringList{"g"});
}

class TodosCubitTest : public AppFixture
{
protected:
    // Four days, 4 hours and 15 minutes after the clock's start it is 04:15 UTC, and Nepal's 5:45
    // on top makes 10:00.
    TodosCubitTest()
    {
        // 10:00 in Nepal on 5 January.
        m_clock.advance(std::chrono::hours(24 * 4 + 4) + std::chrono::minutes(15));
    }

    // The reply is scripted before load() asks for it. The wait uses EXPECT because a function
    // that returns a value cannot use ASSERT. This GET stays in the server's record, so later
    // checks look at the last request or count by method and path.
    std::unique_ptr<TodosCubit> loadedCubit(const std::vector<ordered_json> &items)
    {
        m_server.on("GET", "/v2/me/todos", ScriptedResponse::json(200, itemsBody(items)));
        auto cubit = std::make_unique<TodosCubit>(TodoRole::merchant);
        cubit->load();
        EXPECT_TRUE(waitUntil([&] { return cubit->state().is<TodosLoaded>(); }));
        return cubit;
    }
    // Any state but the loaded one gives an empty list.
    static QStringList ids(const TodosCubit &cubit)
    {
        QStringList list;
        if (const auto *loaded = cubit.state().as<TodosLoaded>()) {
            for (const TodoModel &entry : loaded->items)
                list.push_back(entry.id);
        }
        return list;
    }
    // Gives nothing both when no list is loaded and when the list carries no error, so waiting for
    // a value waits for a loaded list with a code in it.
    static std::optional<QString> errorOf(const TodosCubit &cubit)
    {
        const auto *loaded = cubit.state().as<TodosLoaded>();
        return loaded ? loaded->errorCode : std::nullopt;
    }
};

TEST_F(TodosCubitTest, LoadsTheRolesListForNepalsDay)
{
    auto cubit = loadedCubit({todo("a", "2026-01-05")});
    const auto *loaded = cubit->state().as<TodosLoaded>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->day, u"2026-01-05");
    EXPECT_FALSE(loaded->showCompleted);
    ASSERT_EQ(m_server.requests().size(), 1);
    EXPECT_EQ(m_server.requests()[0].rawQuery, "role=merchant");

    // Replaces the earlier script for the same path, so the second load fails and the error state
    // takes the place of the list.
    m_server.on("GET", "/v2/me/todos", ScriptedResponse::json(500, failure("boom")));
    cubit->load();
    ASSERT_TRUE(waitUntil([&] { return cubit->state().is<TodosError>(); }));
    EXPECT_EQ(cubit->state().as<TodosError>()->errorCode, u"boom");
    // Past the memory cache every time.
    EXPECT_EQ(m_server.requestCount("GET", "/v2/me/todos"), 2);
}

TEST_F(TodosCubitTest, AddingWhileLoadingSendsNothing)
{
    // The reply is held back, which keeps the holder in its loading state for as long as the test
    // needs.
    m_server.hold("GET", "/v2/me/todos");
    m_server.on("GET", "/v2/me/todos", ScriptedResponse::json(200, itemsBody({})));
    TodosCubit cubit(TodoRole::customer);
    cubit.add(QStringLiteral("Before"));
    cubit.load();
    cubit.add(QStringLiteral("Buy gas"));
    ASSERT_TRUE(waitUntil([&] { return m_server.heldCount() == 1; }));
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return cubit.state().is<TodosLoaded>(); }));
    // Counted after the list has loaded: the add before the load and the one during it were
    // dropped, not queued for later.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/todos"), 0);
}

TEST_F(TodosCubitTest, AddPutsTheNewToDoFirstWithTodaysDate)
{
    auto cubit = loadedCubit({todo("a", "2026-01-05")});
    m_server.on(
        "POST", "/v2/me/todos",
        ScriptedResponse::json(200, QByteArray::fromStdString(todo("n", "2026-01-05").dump())));
    // Only spaces, so nothing may be sent. The count of one POST below proves it.
    cubit->add(QStringLiteral("   "));
    cubit->add(QStringLiteral("  Refill for Ram  "));
    ASSERT_TRUE(waitUntil([&] { return ids(*cubit).size() == 2; }));
    EXPECT_EQ(ids(*cubit), (QStringList{"n", "a"}));
    ASSERT_EQ(m_server.requestCount("POST", "/v2/me/todos"), 1);
    // The text is trimmed, the date is today's in Nepal, and no other field goes along.
    const ordered_json body = ordered_json::parse(m_server.requests().back().body.toStdString());
    EXPECT_EQ(body,
              (ordered_json{
                  {"role", "merchant"}, {"text", "Refill for Ram"}, {"dueDate", "2026-01-05"}}));
}

TEST_F(TodosCubitTest, DoneTogglesAndFailedChangesPutBackOnlyTheirToDo)
{
    auto cubit = loadedCubit({todo("a", "2026-01-05"), todo("b", "2026-01-06")});
    m_server.on("PATCH", "/v2/me/todos/a",
                ScriptedResponse::json(
                    200, QByteArray::fromStdString(todo("a", "2026-01-05", "", true).dump())));
    cubit->toggleDone(QStringLiteral("a"));
    // Read without waiting, so the mark is set before the server has answered.
    EXPECT_TRUE(cubit->state().as<TodosLoaded>()->items[0].done);
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("PATCH", "/v2/me/todos/a") == 1; }));
    EXPECT_EQ(m_server.requests().back().body, R"({"done":true})");

    // A delete of b fails while an add succeeds: both stay.
    m_server.on("DELETE", "/v2/me/todos/b", ScriptedResponse::json(403, failure("forbidden")));
    // Holding the delete lets the add finish while the delete is still open, which is the overlap
    // this test is about.
    m_server.hold("DELETE", "/v2/me/todos/b");
    m_server.on(
        "POST", "/v2/me/todos",
        ScriptedResponse::json(200, QByteArray::fromStdString(todo("n", "2026-01-05").dump())));
    cubit->remove(QStringLiteral("b"));
    EXPECT_EQ(ids(*cubit), QStringList{"a"});
    cubit->add(QStringLiteral("New"));
    ASSERT_TRUE(waitUntil([&] { return ids(*cubit).contains("n"); }));
    m_server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return errorOf(*cubit).has_value(); }));
    // b comes back behind a, and n keeps its place. Putting back the whole list as it was before
    // the delete would have lost n.
    EXPECT_EQ(ids(*cubit), (QStringList{"n", "a", "b"}));
    EXPECT_EQ(*errorOf(*cubit), u"forbidden");
    EXPECT_TRUE(cubit->state().as<TodosLoaded>()->items[1].done);

    // A failed priority change restores that to-do alone; the next emission clears the code.
    m_server.on("PATCH", "/v2/me/todos/b", ScriptedResponse::json(400, failure("badPriority")));
    // Priority is the last argument, and the fields given as nullopt are left alone. The 3 shows
    // at once and goes back to 0 when the server refuses.
    cubit->edit(QStringLiteral("b"), std::nullopt, std::nullopt, std::nullopt, 3);
    EXPECT_EQ(cubit->state().as<TodosLoaded>()->items[2].priority, 3);
    ASSERT_TRUE(waitUntil([&] { return errorOf(*cubit) == u"badPriority"; }));
    EXPECT_EQ(cubit->state().as<TodosLoaded>()->items[2].priority, 0);
    cubit->toggleShowCompleted();
    EXPECT_FALSE(errorOf(*cubit).has_value());
    EXPECT_TRUE(cubit->state().as<TodosLoaded>()->showCompleted);
}

TEST_F(TodosCubitTest, AnEmptyEditSendsNothingAndTheCustomerIsTrimmed)
{
    auto cubit = loadedCubit({todo("a", "2026-01-05")});
    m_server.on(
        "PATCH", "/v2/me/todos/a",
        ScriptedResponse::json(200, QByteArray::fromStdString(todo("a", "2026-01-05").dump())));
    // Gives no field at all, so there is nothing to send. The single PATCH counted below belongs
    // to the next call.
    cubit->edit(QStringLiteral("a"));
    // A nullopt leaves the field out of the body, while an empty string is sent and clears the
    // time.
    cubit->edit(QStringLiteral("a"), QStringLiteral("  Sita "), std::nullopt, QString());
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("PATCH", "/v2/me/todos/a") == 1; }));
    EXPECT_EQ(m_server.requests().back().body, R"({"customerName":"Sita","dueTime":""})");
    // The scripted reply has an empty customerName, so this name can only come from the edit
    // itself.
    EXPECT_EQ(cubit->state().as<TodosLoaded>()->items[0].customerName, u"Sita");
}

TEST_F(TodosCubitTest, AnIdIsOneSegmentOfThePath)
{
    auto cubit = loadedCubit({todo("a/../b?x", "2026-01-05")});
    // Matches by prefix, so the server answers however the id is written. The wait below then
    // demands the encoded form: left raw, the slashes would split the path and the question mark
    // would start a query.
    m_server.onPathPrefix("DELETE", "/v2/me/todos/", [](const RecordedRequest &) {
        return ScriptedResponse::json(200, "{}");
    });
    cubit->remove(QStringLiteral("a/../b?x"));
    ASSERT_TRUE(waitUntil(
        [&] { return m_server.requestCount("DELETE", "/v2/me/todos/a%2F..%2Fb%3Fx") == 1; }));
}

TEST_F(TodosCubitTest, ALostAddIsReadBackBeforeItIsSentAgain)
{
    auto cubit = loadedCubit({todo("a", "2026-01-05")});
    // The connection drops without a reply, so the holder cannot know whether the server stored
    // the to-do.
    m_server.on("POST", "/v2/me/todos", ScriptedResponse::dropped());
    cubit->add(QStringLiteral("Call a"));
    ASSERT_TRUE(waitUntil([&] { return errorOf(*cubit).has_value(); }));
    EXPECT_EQ(*errorOf(*cubit), u"writeNotDone");
    // The server did take it: the next press finds it and sends nothing.
    ordered_json taken = todo("n", "2026-01-05");
    // The older to-do a has the text "Call a" as well, so a match on text alone would not tell the
    // new n from the one already in the list.
    taken["text"] = "Call a";
    m_server.on("GET", "/v2/me/todos",
                ScriptedResponse::json(200, itemsBody({taken, todo("a", "2026-01-05")})));
    cubit->add(QStringLiteral("Call a"));
    ASSERT_TRUE(waitUntil([&] { return ids(*cubit).contains("n"); }));
    // Still the one POST from the first press, as the second was settled by reading the list.
    EXPECT_EQ(m_server.requestCount("POST", "/v2/me/todos"), 1);
}

TEST_F(TodosCubitTest, RemindersSwallowTheDesktopsRefusals)
{
    // The desktop's notification service schedules and cancels nothing and fails; the
    // reminders carry on with the next to-do and never fail.
    const QDateTime later = m_clock.now().addSecs(3600);
    // One reminder that could be scheduled, one without a due time and one already done, so the
    // sync meets each kind in a single pass.
    std::vector<TodoReminder> reminders = {
        {.todoId = QStringLiteral("a"), .dueAt = later, .done = false, .body = QStringLiteral("A")},
        {.todoId = QStringLiteral("b"), .dueAt = std::nullopt, .done = false, .body = {}},
        {.todoId = QStringLiteral("c"), .dueAt = later, .done = true, .body = {}}};
    EXPECT_NO_THROW(runTask(TodoReminders::sync(std::move(reminders))));
    EXPECT_NO_THROW(runTask(TodoReminders::cancel(QStringLiteral("a"))));
    EXPECT_NO_THROW(runTask(TodoReminders::clearAll()));
}

}  // namespace
}  // namespace vorna::test
