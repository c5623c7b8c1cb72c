#pragma once

#include "core/utils/connectivity_check.h"

namespace vorna::test {

// A connectivity check that answers what the test says: online unless told otherwise.
class FakeConnectivity final : public ConnectivityCheck
{
public:
    explicit FakeConnectivity(bool online = true)
        : m_online(online)
    {}

    QCoro::Task<bool> isReachable() override { co_return m_online; }
    void setOnline(bool online) { m_online = online; }

private:
    bool m_online;
};

}  // namespace vorna::test
