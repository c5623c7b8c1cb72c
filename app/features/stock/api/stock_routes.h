#pragma once

// The staff member's stock page (kMyStockRoute) and the Stock tab's route are the core's:
// the More tab opens it too.
#include "core/navigation/core_routes.h"
