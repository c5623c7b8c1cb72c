#pragma once

#include "features/auth/data/models/login_model.h"

#include <QString>

#include <utility>
#include <variant>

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

// The phone login's state, initial, loading, success or error. Without value equality: every
// emission reaches the listeners, a second success or the same error again included.
class LoginState final
{
public:
    template <typename Alternative>
    LoginState(Alternative alternative)
        : m_value(std::move(alternative))
    {}

    template <typename Alternative> bool is() const
    {
        return std::holds_alternative<Alternative>(m_value);
    }
    // Null unless the state is an Alternative.
    template <typename Alternative> const Alternative *as() const
    {
        return std::get_if<Alternative>(&m_value);
    }

private:
    std::variant<LoginInitial, LoginLoading, LoginSuccess, LoginError> m_value;
};

}  // namespace vorna
