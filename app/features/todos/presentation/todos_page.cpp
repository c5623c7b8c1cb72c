/*
 * Builds the to-do page and keeps it in step with its cubit. Input flows from the add field, the
 * sections, retry and pull-to-refresh into the cubit, and the states it emits come back through
 * the subscription to show(), which picks between loading, error and list. The constructor listens
 * first, draws the current state and then loads, and the destructor undoes the link in reverse.
 */
#include "todos_page.h"

#include "todos_cubit.h"
#include "widgets/todo_add_field.h"
#include "widgets/todo_sections.h"

#include "core/bloc/owner.h"
#include "core/frame/app_bar_button.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/network/message_code.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/lists/read_state_view.h"
#include "l10n/l10n.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kTodosSide = 16;
constexpr int kTodosTop = 14;
constexpr int kTodosBottom = 90;
constexpr int kTodosAddGap = 18;

}  // namespace

TodosPage::TodosPage(std::unique_ptr<TodosCubit> cubit, QWidget *parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_appBar(new VornaAppBar(TextKey(&l10n::todosTitle)))
    , m_add(new TodoAddField([this](const QString &text) { m_cubit->add(text); }))
    , m_sections(new TodoSections(*m_cubit))
    , m_state(nullptr)
{
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kTodosSide, kTodosTop, kTodosSide, kTodosBottom);
    column->setSpacing(0);
    column->addWidget(m_add);
    column->addSpacing(kTodosAddGap);
    column->addWidget(m_sections);
    column->addStretch(1);
    // Created last, because it wraps the finished content; until then m_state is null, so show()
    // must not run earlier. Retry starts a load and returns, while onRefresh hands back a task
    // that lasts as long as the reload.
    m_state = new ReadStateView({.loading = true,
                                 .onRetry = [this] { m_cubit->load(); },
                                 .child = VornaScaffold::scrollingBody(content),
                                 .errorIcon = {.name = QStringLiteral("error_outline")},
                                 .onRefresh = [this] { return refresh(); }});
    auto *frame = new VornaScaffold({.appBar = m_appBar, .body = m_state}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The frame takes the bar in after the field: Tab goes from the bar to the field, then
    // to the tiles as they come.
    QWidget::setTabOrder(m_appBar->backButton(), m_add->line());
    // Listening starts before load(), so that the states of the first load reach the page.
    m_subscription = m_cubit->listen([this](const TodosState &) { show(); });
    // Draws the initial state, which is neither an error nor a list: loading is on and the
    // sections are hidden.
    show();
    m_cubit->load();
}

TodosPage::~TodosPage()
{
    // The subscription ends first, so that closing the cubit cannot call show() on a page being
    // destroyed. The cubit, a member, is gone before QWidget deletes the child widgets, so these
    // must not use it in their destructors.
    m_subscription = {};
    m_cubit->close();
}

QCoro::Task<void> TodosPage::refresh()
{
    const Owner owner(this);
    co_await owner.call(m_cubit->reload());
}

void TodosPage::show()
{
    const TodosState &state = m_cubit->state();
    if (const auto *error = state.as<TodosError>()) {
        m_state->setLoading(false);
        m_state->setError(messageCode(error->errorCode, this));
        return;
    }
    const auto *loaded = state.as<TodosLoaded>();
    // Clears the error of an earlier load, which would otherwise outlast a retry.
    m_state->setError(std::nullopt);
    m_state->setLoading(!loaded);
    m_sections->setVisible(loaded != nullptr);
    if (!loaded)
        return;
    m_sections->show(*loaded);
    // The cubit's later emissions clear the code or set a new one, so one failure gives one
    // message even though show() runs for each state.
    if (loaded->errorCode)
        showSnack(this, messageCode(*loaded->errorCode, this), SnackType::info);
}

}  // namespace vorna
