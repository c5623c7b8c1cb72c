#pragma once

#include "core/bloc/variant_state.h"

#include <QString>

namespace vorna {

struct DutyInitial final
{
};
struct DutyLoading final
{
};
// The flag as the server has it.
struct DutyLoaded final
{
    bool onDuty = true;
};
// A change is being sent.
struct DutySaving final
{
    bool wanted = true;
};
// The change was refused; the previous flag is in force.
struct DutyFailed final
{
    bool previous = true;
    QString code{};
    bool wanted = true;
};
// The first read failed.
struct DutyError final
{
    QString code{};
};

using DutyState =
    VariantState<DutyInitial, DutyLoading, DutyLoaded, DutySaving, DutyFailed, DutyError>;

// The flag a duty card shows: on duty until the server says otherwise.
bool shownOnDuty(const DutyState &state);

}  // namespace vorna
