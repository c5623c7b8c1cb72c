#pragma once

#include "features/app_version/api/more_tile_layout.h"

#include "core/navigation/shell_hooks.h"

#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vorna {

class RouteTable;

// The five account actions the catalogue's tiles run, each given the page it runs from.
// Unset: the tile does nothing.
struct MoreTileActions final
{
    std::function<void(QWidget *)> switchRole{};
    std::function<void(QWidget *)> rateStore{};
    std::function<void(QWidget *)> shareApp{};
    std::function<void(QWidget *)> logout{};
    std::function<void(QWidget *)> deleteAccount{};
};

// The survey the public platform configuration offers, when its address is a web address.
struct MoreSurvey final
{
    QString url;
    QString title;
};

// The cached configuration's survey; none without one or for an address other than
// http(s), which the tile would otherwise hand to whatever opens it.
std::optional<MoreSurvey> cachedMoreSurvey();

// The tab of the role's shell that a quick link selects; none for other tiles.
std::optional<int> moreQuickLinkTab(const QString &tileId, UserType role, bool agentMode);

// The fourteen groups in catalogue order with every tile whatever its roles (the survey
// only when survey is given). Labels are read in context's language; new objects each call.
std::vector<MoreGroupSpec> buildMoreGroups(const QWidget *context, const MoreTileActions &actions,
                                           bool agentMode, UserType role,
                                           const std::optional<MoreSurvey> &survey);

// The groups role sees in the layout's order (none given: the cached one), each with only
// its tiles that role sees and whose page routes holds; a group left empty is dropped.
std::vector<MoreGroupSpec> visibleMoreGroups(const QWidget *context,
                                             const MoreTileActions &actions, bool agentMode,
                                             UserType role, const RouteTable &routes,
                                             std::optional<MoreTileLayout> layout = {});

// The cached public configuration's layout; empty without one.
MoreTileLayout cachedMoreLayout();

// "Admin", "Merchant", "Delivery agent" or "Customer".
QString moreRoleLabel(const QWidget *context, UserType role);
// "Everyone" without roles, else each role's label joined with ", ".
QString moreRolesLabel(const QWidget *context, const std::optional<std::vector<UserType>> &roles);

inline constexpr std::chrono::milliseconds kMoreTourReplayDelay{350};

// Forgets that the home tour was seen, returns to the shell's first tab and, 350 ms later,
// replays the tour of the home on screen (nothing when none offers it).
void replayMoreTour(const QString &tourId);

// Hands the tile's analytics event on, then runs its action.
void runMoreTile(const MoreTileSpec &tile, QWidget *context);

}  // namespace vorna
