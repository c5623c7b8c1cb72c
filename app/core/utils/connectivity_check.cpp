/*
 * Passes the question to the one installed check, held by a pointer it does not own, and turns an
 * exception into false, so callers need no handler.
 */
#include "connectivity_check.h"

namespace vorna {

namespace {

ConnectivityCheck *s_installed = nullptr;

}  // namespace

ConnectivityCheck *ConnectivityCheck::installed()
{
    return s_installed;
}

void ConnectivityCheck::install(ConnectivityCheck *check)
{
    s_installed = check;
}

QCoro::Task<bool> checkConnectivity()
{
    ConnectivityCheck *check = s_installed;
    if (!check)
        co_return false;
    try {
        co_return co_await check->isReachable();
    } catch (...) {
        co_return false;
    }
}

}  // namespace vorna
