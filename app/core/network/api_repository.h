#pragma once

#include "api_service_v2.h"

namespace vorna {

// The base of a repository of the current API: a cheap copyable value over a client
// handle. A holder copies its repository into the coroutine that uses it, so the copy
// lives as long as the call; a refresh asks for fresh(), and a copy for the coroutine's
// Owner, ownedBy(owner), reads what ends when the owner goes.
//
//     class OrderRepository final : public ApiRepository<OrderRepository>
//     {
//     public:
//         QCoro::Task<Orders> list() const;  // co_await api().get(...)
//     };
template <typename Derived> class ApiRepository
{
public:
    // A copy whose GETs skip the memory cache (they still refresh it).
    Derived fresh() const
    {
        Derived copy = static_cast<const Derived &>(*this);
        static_cast<ApiRepository &>(copy).m_api = m_api.fresh();
        return copy;
    }
    // A copy whose GETs are owner's (ApiServiceV2::ownedBy): they end in flight once it is
    // gone. Its writes run to their end.
    Derived ownedBy(ReadOwner owner) const
    {
        Derived copy = static_cast<const Derived &>(*this);
        static_cast<ApiRepository &>(copy).m_api = m_api.ownedBy(std::move(owner));
        return copy;
    }

protected:
    ApiRepository() = default;
    const ApiServiceV2 &api() const { return m_api; }

private:
    ApiServiceV2 m_api;
};

}  // namespace vorna
