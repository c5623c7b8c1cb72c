// Shared libraries that the role library loader refuses: one without its entry, one whose
// entry registers no page (ROLE_LIBRARY_ENTRY), one whose entry registers more than routes
// (ROLE_LIBRARY_KEEPS_A_KEY).
#include "core/feature/feature_registry.h"

#ifdef ROLE_LIBRARY_ENTRY
extern "C" __attribute__((visibility("default"))) void
vorna_role_library_register(vorna::FeatureRegistry &registry)
{
#  ifdef ROLE_LIBRARY_KEEPS_A_KEY
    registry.keepStoredKey(QStringLiteral("RoleLibraryTest"));
#  else
    static_cast<void>(registry);
#  endif
}
#else
extern "C" __attribute__((visibility("default"))) int vorna_not_a_role_library()
{
    return 0;
}
#endif
