#pragma once

#include "counter_nav_entries.h"

#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class KitPressable;

// The top bar's search results, just below the search pill and as wide as it, at most
// 360 pixels high: a row per entry with its label and, to the right, its group in
// capitals; with no result a search icon and "No results found".
class CounterSearchResults final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxHeight = 360;

    CounterSearchResults(QWidget *anchor, std::function<void(const CounterNavEntry &)> choose);

    void setResults(std::vector<CounterNavEntry> results);
    const std::vector<CounterNavEntry> &results() const { return m_results; }
    KitPressable *row(int index) const;
    // Places the popup under the anchor.
    void place();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_anchor;
    std::function<void(const CounterNavEntry &)> m_choose;
    std::vector<CounterNavEntry> m_results;
    std::vector<KitPressable *> m_rows;
    QWidget *m_content = nullptr;
};

}  // namespace vorna
