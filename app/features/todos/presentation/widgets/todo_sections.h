#pragma once

#include "features/todos/presentation/todos_state.h"

#include "core/widget/kit/kit_pressable.h"

#include <QPointer>

#include <map>
#include <optional>

class QVBoxLayout;

namespace vorna {

class KitText;
class TodoTile;
class TodosCubit;

// The "Completed" header: the title in capitals, the count and an arrow up while open.
class TodoCompletedHeader final : public KitPressable
{
    Q_OBJECT

public:
    explicit TodoCompletedHeader(std::function<void()> onTap, QWidget *parent = nullptr);

    void show(int count, bool open);
    bool isOpen() const { return m_open; }
    std::optional<bool> accessibleExpanded() const override { return m_open; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    int m_count = 0;
    bool m_open = false;
};

// The loaded list: the overdue, today and upcoming groups with their headers, then the
// completed section. Tiles are kept per to-do, so an open editor keeps what is typed in it.
class TodoSections final : public QWidget
{
    Q_OBJECT

public:
    TodoSections(TodosCubit &cubit, QWidget *parent = nullptr);

    void show(const TodosLoaded &state);
    // The tile of id on screen, or null.
    TodoTile *tileOf(const QString &id) const;
    const std::optional<QString> &expandedId() const { return m_expanded; }
    KitText *emptyText() const { return m_empty; }
    KitText *groupHeader(TodoBucket bucket) const;
    TodoCompletedHeader *completedHeader() const { return m_completed; }

private:
    void toggleExpanded(const QString &id);
    TodoTile *tileFor(const TodoModel &todo, const QString &day);

    TodosCubit &m_cubit;
    QVBoxLayout *m_column;
    KitText *m_empty;
    KitText *m_groups[3];
    TodoCompletedHeader *m_completed;
    std::map<QString, QPointer<TodoTile>> m_tiles;
    std::optional<QString> m_expanded;
    std::optional<TodosLoaded> m_shown;
};

}  // namespace vorna
