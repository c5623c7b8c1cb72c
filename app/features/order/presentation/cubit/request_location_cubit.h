#pragma once

#include "core/bloc/cubit.h"

namespace vorna {

struct RequestLocationInitial final
{
    bool operator==(const RequestLocationInitial &) const = default;
};

// An application-wide holder of the location request with its one state and no operations;
// the home and settings pages listen to it.
class RequestLocationCubit final : public Cubit<RequestLocationInitial>
{
public:
    RequestLocationCubit();
};

}  // namespace vorna
