#pragma once

#include "core/bloc/variant_state.h"

#include "features/auth/data/models/login_model.h"

#include <QString>

namespace vorna {

struct LoginInitial final
{
};
struct LoginLoading final
{
};
struct LoginSuccess final
{
    LoginModel result;
};
struct LoginError final
{
    QString code;
};

// The phone login's state: initial, loading, success or error.
using LoginState = VariantState<LoginInitial, LoginLoading, LoginSuccess, LoginError>;

}  // namespace vorna
