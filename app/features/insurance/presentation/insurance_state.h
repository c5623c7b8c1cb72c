/*
 * Defines the states of the insurance home, where only the loaded one carries data and the error
 * one carries a code.
 */
#pragma once

#include "features/insurance/api/insurance_home_model.h"

#include "core/bloc/variant_state.h"

namespace vorna {

struct InsuranceInitial final
{
};
struct InsuranceLoading final
{
};
struct InsuranceLoaded final
{
    InsuranceHomeModel home;
};
struct InsuranceError final
{
    QString code;
};

using InsuranceState =
    VariantState<InsuranceInitial, InsuranceLoading, InsuranceLoaded, InsuranceError>;

}  // namespace vorna
