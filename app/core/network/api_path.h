#pragma once

#include <QString>

#include <initializer_list>

namespace vorna {

// A request path from its segments, each percent-encoded as one segment, so an id can
// never add a segment, a query or a fragment: apiPath({"orders", id, "items"}) gives
// "/orders/<id>/items". An empty, "." or ".." segment throws ApiException
// "invalidParameter" before anything is sent.
QString apiPath(std::initializer_list<QString> segments);

}  // namespace vorna
