/*
 * Defines the values that the two session cubits emit, grouped into one variant for each cubit and
 * compared member by member. Loading and error states carry no items, so entering one drops the
 * list from the state.
 */
#pragma once

#include "features/devices/api/session_model.h"

#include "core/bloc/variant_state.h"

namespace vorna {

struct SessionsInitial final
{
    bool operator==(const SessionsInitial &) const = default;
};
struct SessionsLoading final
{
    bool operator==(const SessionsLoading &) const = default;
};
struct SessionsLoaded final
{
    std::vector<SessionModel> items;
    // Can exceed the number of items when only the first page was read.
    int total = 0;
    bool operator==(const SessionsLoaded &) const = default;
};
struct SessionsError final
{
    // A code, not display text; the page turns it into a message for the user.
    QString code;
    bool operator==(const SessionsError &) const = default;
};

using SessionsState =
    VariantState<SessionsInitial, SessionsLoading, SessionsLoaded, SessionsError>;

struct SessionsAllLoading final
{
    bool operator==(const SessionsAllLoading &) const = default;
};
struct SessionsAllLoaded final
{
    std::vector<SessionModel> items;
    int total = 0;
    // What the last page read reported; loadMore() does nothing while it is false.
    bool hasMore = false;
    // True only while the next page is being read; the items already loaded stay in the state
    // meanwhile.
    bool loadingMore = false;
    bool operator==(const SessionsAllLoaded &) const = default;
};
struct SessionsAllError final
{
    QString code;
    bool operator==(const SessionsAllError &) const = default;
};

using SessionsAllState = VariantState<SessionsAllLoading, SessionsAllLoaded, SessionsAllError>;

}  // namespace vorna
