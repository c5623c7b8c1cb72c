#pragma once

#include "features/customers/data/models/customer_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <vector>

namespace vorna {

struct CustomerListInitial final
{
};
struct CustomerListLoading final
{
};
// The customers of the last search, in the server's order.
struct CustomerListLoaded final
{
    std::vector<CustomerModel> customers{};
    // The trimmed search that gave them; "" for none.
    QString q{};
};
struct CustomerListError final
{
    QString code{};
};

using CustomerListState =
    VariantState<CustomerListInitial, CustomerListLoading, CustomerListLoaded, CustomerListError>;

// How a write the user started on the list ended, for the tab's snack.
struct CustomerWriteOutcome final
{
    bool written = false;
    // The same action on the same customer is still on its way: nothing was sent.
    bool busy = false;
    // Not written: "writeNotDone" or "writeUnverified" when the answer was lost, else the
    // platform's code.
    QString code{};
    bool answerLost() const
    {
        return code == QLatin1String("writeNotDone") || code == QLatin1String("writeUnverified");
    }
};

}  // namespace vorna
