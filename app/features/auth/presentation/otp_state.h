#pragma once

#include <QString>

#include <utility>
#include <variant>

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

// The code request's state, initial, loading, success or error. Without value equality: every
// emission reaches the listeners, a second success or the same error again included.
class OtpState final
{
public:
    template <typename Alternative>
    OtpState(Alternative alternative)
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
    std::variant<OtpInitial, OtpLoading, OtpSuccess, OtpError> m_value;
};

}  // namespace vorna
