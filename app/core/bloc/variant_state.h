#pragma once

#include <utility>
#include <variant>

namespace vorna {

// A holder's state as one of its alternatives. Without value equality: every emission
// reaches the listeners, a second success or the same error again included.
template <typename... Alternatives> class VariantState final
{
public:
    template <typename Alternative>
    VariantState(Alternative alternative)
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
    std::variant<Alternatives...> m_value;
};

}  // namespace vorna
