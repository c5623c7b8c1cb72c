#include "desk_fleet.h"

namespace vorna {

DeskFleet::~DeskFleet() = default;

}  // namespace vorna
