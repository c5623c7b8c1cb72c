#pragma once

#include <nlohmann/json.hpp>

#include <QCoro/QCoroTask>

#include <QString>
#include <QUrl>

#include <stdexcept>

namespace vorna {

// Why the download from the Corporation failed (time-out, no connection, an answer outside
// 2xx, a body that is not JSON): the client's own error, not the platform's.
class NocDeviceFetchError final : public std::runtime_error
{
public:
    explicit NocDeviceFetchError(const QString &text)
        : std::runtime_error(text.toStdString())
    {}
};

// The one request to the Corporation's price list, from this device over its own
// connection: a client of its own (20 s to connect, 30 s to receive), no token, none of the
// platform's headers.
class NocDeviceFetch final
{
public:
    static constexpr char kUserAgent[] = "VornaPriceSync/1.0 (admin device)";

    // The price list's base address, the setting VORNA_NOC_API_URL ("https://host");
    // empty when not set.
    static QUrl baseUrl();
    // The address of the price list under base: "/api/fuel-prices?per_page=1000".
    static QUrl priceListUrl(const QUrl &base);

    // GET the price list; the decoded answer as it came.
    static QCoro::Task<nlohmann::ordered_json> fetchPriceList();
};

}  // namespace vorna
