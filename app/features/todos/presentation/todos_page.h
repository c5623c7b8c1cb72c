#pragma once

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

namespace vorna {

class ReadStateView;
class TodoAddField;
class TodoSections;
class TodosCubit;
class VornaAppBar;

// "Todos & Reminders": the quick-add field over the active role's to-dos grouped by their
// day in Nepal, and the completed ones below. Each failed change shows its message once.
class TodosPage final : public QWidget
{
    Q_OBJECT

public:
    // The page owns cubit and loads it at once.
    TodosPage(std::unique_ptr<TodosCubit> cubit, QWidget *parent);
    ~TodosPage() override;

    TodosCubit &cubit() const { return *m_cubit; }
    VornaAppBar *appBar() const { return m_appBar; }
    ReadStateView *stateView() const { return m_state; }
    TodoAddField *addField() const { return m_add; }
    TodoSections *sections() const { return m_sections; }

private:
    void show();
    QCoro::Task<void> refresh();

    std::unique_ptr<TodosCubit> m_cubit;
    VornaAppBar *m_appBar;
    TodoAddField *m_add;
    TodoSections *m_sections;
    ReadStateView *m_state;
    Subscription m_subscription;
};

}  // namespace vorna
