#pragma once

// The dealer's day end (kDayEndRoute) is the core's: the More tab opens it too.
#include "core/navigation/core_routes.h"
