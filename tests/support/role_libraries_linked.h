#pragma once

class QString;

namespace vorna {

class FeatureRegistry;

// The registrations of the role library named, as its entry calls them: defined by the
// generated vorna_role_libraries_linked, which a suite links in place of the libraries' files.
void registerRoleLibraryLinked(const QString &library, FeatureRegistry &registry);

}  // namespace vorna
