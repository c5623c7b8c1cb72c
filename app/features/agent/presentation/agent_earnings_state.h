/*
 * The states of an earnings load as plain value types joined in one variant; a listener asks for
 * the type it handles, and only that type carries the model or the error code.
 */
#pragma once

#include "features/agent/data/models/agent_earnings_model.h"

#include "core/bloc/variant_state.h"

namespace vorna {

struct AgentEarningsInitial final
{
};
struct AgentEarningsLoading final
{
};
struct AgentEarningsLoaded final
{
    AgentEarningsModel model;
};
struct AgentEarningsError final
{
    QString code;
};

// Every emission reaches the listeners.
using AgentEarningsState = VariantState<AgentEarningsInitial, AgentEarningsLoading,
                                        AgentEarningsLoaded, AgentEarningsError>;

}  // namespace vorna
