#pragma once

#include "core/bloc/variant_state.h"

#include <QString>

namespace vorna {

struct OtpInitial final
{
};
struct OtpLoading final
{
};
struct OtpSuccess final
{
};
struct OtpError final
{
    QString code;
};

// The code request's state: initial, loading, success or error.
using OtpState = VariantState<OtpInitial, OtpLoading, OtpSuccess, OtpError>;

}  // namespace vorna
