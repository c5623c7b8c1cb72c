/*
 * Hands the base Cubit an empty RequestLocationInitial as its starting state.
 */
#include "request_location_cubit.h"

namespace vorna {

RequestLocationCubit::RequestLocationCubit()
    : Cubit(RequestLocationInitial{})
{}

}  // namespace vorna
