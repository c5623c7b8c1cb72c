#pragma once

#include "core/network/network_stack.h"

namespace vorna {

// NetworkTransport's exchange over Qt Network, once the request may leave.
QCoro::Task<HttpResponse> sendOverQtNetwork(HttpRequest request, TransportLimits limits);

}  // namespace vorna
