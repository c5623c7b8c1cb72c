#pragma once

#include <QString>

#include <optional>

namespace vorna {

// The logical tabs of the shell: they name tabs for analytics and carry the selected tab
// across a change of agent mode.
enum class NavTab { order, history, stock, profile, settings };

// "order", "history", "stock", "profile", "settings".
QString navTabName(NavTab tab);

// The logical tab at index: by the agent layout in agent mode (order, history, stock,
// profile, settings), else by the customer layout (order, history, profile, settings);
// order for any other index. Administrators and dealers map by the customer layout too.
NavTab logicalTabAt(int index, bool agentMode);

// The index of tab in the customer or the agent layout; none for stock outside agent mode.
std::optional<int> indexOfLogicalTab(NavTab tab, bool agentMode);

}  // namespace vorna
