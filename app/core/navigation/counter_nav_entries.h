#pragma once

#include "shell_hooks.h"

#include "core/user_type/user_type.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace vorna {

class RouteTable;

// One navigation entry of the counter sidebar and the top bar's search: a More tile, or a
// quick link that opens a tab.
struct CounterNavEntry final
{
    MoreTileSpec tile;
    QString groupTitle;
    bool selected = false;
    // Shown in the sidebar behind its gate, never found by the search.
    bool gated = false;
    std::optional<int> tabIndex;
};

struct CounterNavGroup final
{
    QString id;
    QString title;
    std::vector<CounterNavEntry> entries;
};

// What the entries are computed from.
struct CounterNavContext final
{
    UserType role = UserType::customer;
    bool agentMode = false;
    std::optional<int> activeTab;
    // The path of the root navigator's top page; empty when none.
    QString location;
};

// The tab a quick-link tile opens: "quick_dashboard" 0, "quick_home" A, "quick_history"
// A + 1, "quick_stock" 2, "quick_profile" A + S + 2, "quick_support" A + S + 3 (A: an
// administrator, S: a dealer or agent mode); none for any other tile.
std::optional<int> counterTabFor(const QString &tileId, UserType role, bool agentMode);

// The entries of groups for the role: the customer's "Business Details" right after the
// reminder tile (gated outside agent mode), each entry's tab and whether it is selected.
std::vector<CounterNavGroup> counterNavGroups(const std::vector<MoreGroupSpec> &groups,
                                              const CounterNavContext &context,
                                              const QWidget *textContext);

// The quick links of the tabs that the layout offers, for a role whose More catalogue
// lists nothing.
MoreGroupSpec counterQuickLinks(UserType role, bool agentMode, const QWidget *textContext,
                                const RouteTable &routes);

// The label of the role the sidebar and the top bar show: of member in agent mode, else
// of the active role.
QString counterRoleLabel(UserType role, bool agentMode, const QWidget *textContext);

// Opens the entry: its tab through the shell, else (back on the shell for a tile with a
// route) the tile's own action in context.
void openCounterNavEntry(const CounterNavEntry &entry, QWidget *context);

}  // namespace vorna
