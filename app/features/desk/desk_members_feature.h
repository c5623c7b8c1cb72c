#pragma once

namespace vorna {

class FeatureRegistry;

class RouteTable;

// "/LinkedListPage", the staff page's old path, leads to "/StaffPage".
void addDeskMembersRoutes(RouteTable &routes);

// What the app keeps of the desk while the desk's pages are in the role pages' library: the
// dealer's member list of the signed-in user and the staff page's old path.
void registerDeskMembersFeature(FeatureRegistry &registry);

}  // namespace vorna
