/*
 * Converts between a tab's position and its logical tab through two fixed lists, one for agent
 * mode and one for everyone else. An index alone is ambiguous: 2 is profile in the customer list
 * and stock in the agent one, so both directions must be asked with the same mode.
 */
#include "nav_tab.h"

#include <array>

namespace vorna {

namespace {

constexpr std::array kCustomerLogicalTabs{NavTab::order, NavTab::history, NavTab::profile,
                                          NavTab::settings};
constexpr std::array kAgentLogicalTabs{NavTab::order, NavTab::history, NavTab::stock,
                                       NavTab::profile, NavTab::settings};

template <typename Tabs> NavTab logicalTabIn(const Tabs &tabs, int index)
{
    // The range check comes before the cast to size_t, which would turn -1 into a huge index.
    return index >= 0 && index < int(tabs.size()) ? tabs[std::size_t(index)] : NavTab::order;
}

template <typename Tabs> std::optional<int> indexIn(const Tabs &tabs, NavTab tab)
{
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        if (tabs[index] == tab)
            return int(index);
    }
    return std::nullopt;
}

}  // namespace

QString navTabName(NavTab tab)
{
    switch (tab) {
    case NavTab::order:
        return QStringLiteral("order");
    case NavTab::history:
        return QStringLiteral("history");
    case NavTab::stock:
        return QStringLiteral("stock");
    case NavTab::profile:
        return QStringLiteral("profile");
    case NavTab::settings:
        return QStringLiteral("settings");
    }
    // Reached only by a value outside the enumerators; it gives a null string.
    return {};
}

NavTab logicalTabAt(int index, bool agentMode)
{
    return agentMode ? logicalTabIn(kAgentLogicalTabs, index)
                     : logicalTabIn(kCustomerLogicalTabs, index);
}

std::optional<int> indexOfLogicalTab(NavTab tab, bool agentMode)
{
    return agentMode ? indexIn(kAgentLogicalTabs, tab) : indexIn(kCustomerLogicalTabs, tab);
}

}  // namespace vorna
