#pragma once

#include "counter_nav_entries.h"
#include "counter_sidebar_mode.h"

#include "core/widget/kit/kit_widget.h"

#include <functional>
#include <vector>

class QHBoxLayout;

namespace vorna {

class CounterSearchResults;
class CounterSidebarToggle;
class KitPressable;
class SearchField;
class VornaRoadStrip;

// The bar above the page while the counter shell's chrome shows: the sidebar toggle, a
// breadcrumb of the selected entry, the search over every entry of the role, the bell and
// the role's avatar.
class CounterTopBar final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<QWidget *()> navigatorContext{};
        std::function<void()> toggleCompact{};
        std::function<void(CounterSidebarMode)> setMode{};
        // The bell, or null for an empty place.
        QWidget *bell = nullptr;
    };
    struct State
    {
        std::vector<CounterNavGroup> groups;
        QString roleLabel;
        CounterSidebarMode mode = CounterSidebarMode::full;
        // The profile tab the avatar opens.
        int profileTab = 2;
        // The orders under way: the road strip runs under the bar while there are any
        // (never for dealers and administrators, who get 0).
        int ongoingOrders = 0;
    };

    static constexpr int kSearchMaxWidth = 360;

    explicit CounterTopBar(Args args, QWidget *parent = nullptr);
    ~CounterTopBar() override;

    void setState(State state);
    // Stores the query and shows the results while its trimmed text is not empty.
    void setQuery(const QString &text);
    void clearSearch();

    // Every entry that is not gated whose label, else whose group title, holds the query
    // (lower-cased, trimmed); none for an empty query.
    static std::vector<CounterNavEntry> searchResults(const std::vector<CounterNavGroup> &groups,
                                                      const QString &query);

    const QString &query() const { return m_query; }
    // The group and the label, or the label alone.
    QStringList breadcrumb() const;
    CounterSidebarToggle *toggle() const { return m_toggle; }
    SearchField *search() const { return m_search; }
    CounterSearchResults *results() const { return m_results; }
    KitPressable *avatar() const { return m_avatar; }
    VornaRoadStrip *roadStrip() const { return m_roadStrip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;

private:
    void choose(const CounterNavEntry &entry);
    void updateBreadcrumb();
    void fitBreadcrumb();

    Args m_args;
    State m_state;
    QString m_query;
    CounterSidebarToggle *m_toggle;
    QWidget *m_breadcrumb;
    SearchField *m_search;
    CounterSearchResults *m_results;
    KitPressable *m_avatar;
    VornaRoadStrip *m_roadStrip = nullptr;
};

}  // namespace vorna
