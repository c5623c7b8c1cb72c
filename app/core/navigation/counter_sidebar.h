#pragma once

#include "counter_nav_entries.h"

#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace vorna {

class CounterSidebarFold;
class CounterSidebarRow;
class CounterSidebarSection;

// The counter shell's sidebar: the full body (product name and role, collapsible groups
// of rows, the version) or the rail (brand mark, the rows' chips between dividers, the
// short version). Rows open their entries in the root navigator's context.
class CounterSidebar final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<QWidget *()> navigatorContext{};
        std::function<void(const QString &groupId)> toggleGroup{};
    };

    explicit CounterSidebar(Args args, QWidget *parent = nullptr);

    void setEntries(std::vector<CounterNavGroup> groups, QString roleLabel, bool compact,
                    QStringList collapsed);
    bool isCompact() const { return m_compact; }
    // The row of the entry with tile id; null when none is shown.
    CounterSidebarRow *row(const QString &tileId) const;
    CounterSidebarSection *section(const QString &groupId) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void addFullBody(QVBoxLayout *list);
    void addRailBody(QVBoxLayout *list);
    // The row of entry, added to list when there is one.
    CounterSidebarRow *addRow(QVBoxLayout *list, const CounterNavEntry &entry, bool rail);
    // The same rows as shown: only the selection and the open groups change, in place.
    void updateInPlace();

    Args m_args;
    std::vector<CounterNavGroup> m_groups;
    QString m_roleLabel;
    bool m_compact = false;
    QStringList m_collapsed;
    QString m_signature;
    QVBoxLayout *m_column;
    QWidget *m_body = nullptr;
    bool m_bodyCompact = false;
    struct Row
    {
        QString tileId;
        CounterSidebarRow *row;
    };
    std::vector<Row> m_rows;
    std::vector<std::pair<QString, CounterSidebarSection *>> m_sections;
    std::vector<std::pair<QString, CounterSidebarFold *>> m_folds;
};

}  // namespace vorna
