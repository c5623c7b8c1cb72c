#pragma once

#include "features/cash/api/agent_cash_position_model.h"

#include <variant>
#include <vector>

namespace vorna {

struct CashUnsettledInitial final
{
    bool operator==(const CashUnsettledInitial &) const = default;
};
struct CashUnsettledLoading final
{
    bool operator==(const CashUnsettledLoading &) const = default;
};
struct CashUnsettledLoaded final
{
    std::vector<AgentCashPositionModel> items{};

    // The agents whose unsettled amount is not zero (negative ones too), in list order.
    std::vector<AgentCashPositionModel> outstanding() const;

    bool operator==(const CashUnsettledLoaded &) const = default;
};
// No code: screens show nothing for it.
struct CashUnsettledError final
{
    bool operator==(const CashUnsettledError &) const = default;
};

using CashUnsettledState = std::variant<CashUnsettledInitial, CashUnsettledLoading,
                                        CashUnsettledLoaded, CashUnsettledError>;

}  // namespace vorna
