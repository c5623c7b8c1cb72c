/*
 * Builds the to-do page for rendering, fed by scripted answers. buildTodosPreview first hands the
 * environment a platform, whose constructor points that environment at its own server, and only
 * then creates the preview widget, which opens the route and waits for the cubit to load. The
 * editing target goes one step further and taps a tile once the list is there. Swapping the first
 * two steps would open the page before its server address is set.
 */
#include "todos_preview.h"

#include "features/todos/presentation/todos_cubit.h"
#include "features/todos/presentation/todos_page.h"
#include "features/todos/presentation/widgets/todo_editor.h"
#include "features/todos/presentation/widgets/todo_sections.h"
#include "features/todos/presentation/widgets/todo_tile.h"
#include "features/todos/todos_routes.h"

#include "fake_platform_server.h"
#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/tile_routes.h"

#include <nlohmann/json.hpp>

namespace vorna::render {

namespace {

using nlohmann::ordered_json;

// Empty dueTime and customer arguments are sent as empty strings, so the keys are present in every
// fixture.
ordered_json todoFixture(const char *id, const char *text, const QString &dueDate,
                         const char *dueTime, const char *customer, int priority, bool done)
{
    return {{"id", id},
            {"text", text},
            {"customerName", customer},
            {"dueDate", dueDate.toStdString()},
            {"dueTime", dueTime},
            {"priority", priority},
            {"done", done}};
}

class TodosPreviewPlatform final
{
public:
    explicit TodosPreviewPlatform(PreviewEnvironment &environment)
    {
        // Due dates are offsets from today in Nepal, so each to-do keeps its place relative to
        // today on whatever day the preview runs: day(-2) is two days overdue, day(1) is tomorrow.
        const QDate today = QDate::fromString(nepalToday(), Qt::ISODate);
        const auto day = [today](int offset) {
            return today.addDays(offset).toString(Qt::ISODate);
        };
        // Between them the items cover overdue (t1), today with and without a time (t2, t3),
        // tomorrow (t4), later (t5) and done although its date has passed (t6).
        const std::vector<ordered_json> items = {
            todoFixture("t1", "Collect the empty cylinder from Sharma Kirana", day(-2), "18:30",
                        "Sita Sharma", 3, false),
            todoFixture("t2", "Call the depot about Monday's refills", day(0), "10:00", "", 1,
                        false),
            todoFixture("t3", "Deliver two cylinders to the school", day(0), "", "Gita", 2, false),
            todoFixture("t4", "Order a refill", day(1), "", "", 0, false),
            todoFixture("t5", "Check the regulator", day(6), "09:15", "", 0, false),
            todoFixture("t6", "Pay the platform's invoice", day(-1), "", "", 0, true)};
        m_server.on("GET", "/v2/me/todos",
                    test::ScriptedResponse::json(
                        200, QByteArray::fromStdString(ordered_json{{"items", items}}.dump())));
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
    }

private:
    // Held by value, so the server lives exactly as long as the environment keeps this object.
    test::FakePlatformServer m_server;
};

class TodosPagePreview final : public QWidget
{
public:
    TodosPagePreview(const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        addTodosRoutes(m_pages.routes());
        m_pages.open(this, kTodosRoute.path(), {}, options);
        settleUntil(
            [this] {
                // The page may not exist yet; a null page counts as not loaded and the wait goes
                // on.
                auto *page = m_pages.page<TodosPage>();
                return page && page->cubit().state().is<TodosLoaded>();
            },
            3000);
    }
    TodosPage *page() const { return m_pages.page<TodosPage>(); }

private:
    PreviewNavigator m_pages;
};

}  // namespace

QStringList todosPreviewTargets()
{
    return {QStringLiteral("todos_page"), QStringLiteral("todos_page_editing")};
}

QWidget *buildTodosPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    // Unknown names are refused before the environment is changed.
    if (!todosPreviewTargets().contains(target))
        return nullptr;
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    environment.keep(std::make_unique<TodosPreviewPlatform>(environment));
    auto *preview = new TodosPagePreview(options, host);
    if (target == QLatin1String("todos_page_editing") && preview->page()) {
        // t3 is due today and not done, and has a customer and a priority but no time. Should its
        // tile be missing, the page stays as listed.
        if (TodoTile *tile = preview->page()->sections()->tileOf(QStringLiteral("t3")))
            tile->tap();
        // The condition is never true, so this wait ends only at its limit of 50, after the tap
        // has opened the editor.
        settleUntil([] { return false; }, 50);
    }
    return preview;
}

void registerTodosPreviews(RenderTargetRegistry &registry)
{
    // The same list is registered here and checked in buildTodosPreview, so a name added to it is
    // accepted there, and shows the plain list until it gets a branch of its own.
    registry.add(todosPreviewTargets(), buildTodosPreview);
}

}  // namespace vorna::render
