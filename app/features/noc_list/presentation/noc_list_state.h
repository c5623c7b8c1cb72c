#pragma once

#include "features/noc_list/api/noc_list_model.h"
#include "features/noc_list/api/noc_list_range.h"

#include "core/bloc/variant_state.h"

#include <optional>

namespace vorna {

// The range every state of the record belongs to; from and to "yyyy-MM-dd", both included.
struct NocListRange final
{
    NocRangePreset preset = NocRangePreset::today;
    QString from{};
    QString to{};
    NocCalendar calendar = NocCalendar::bs;

    bool operator==(const NocListRange &) const = default;
};

struct NocListLoading final
{
    NocListRange range;
};
struct NocListLoaded final
{
    NocListRange range;
    NocList list;
    // "pdf" or "xlsx" while that file is being made.
    std::optional<QString> exporting{};
};
struct NocListError final
{
    NocListRange range;
    QString code;
};

using NocListState = VariantState<NocListLoading, NocListLoaded, NocListError>;

const NocListRange &nocListRangeOf(const NocListState &state);

}  // namespace vorna
