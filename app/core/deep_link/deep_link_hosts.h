#pragma once

#include "deep_link.h"

#include <QString>

namespace vorna {

// The web hosts of the product's site and the Google Maps web host, from the settings;
// empty when not set.
struct DeepLinkHosts final
{
    static QString production();
    static QString development();
    static QString googleMaps();
    // The two hosts of the product's site, as DeepLink::parse takes them.
    static DeepLink::Hosts web();
    // "https://" + the current flavour's web host + path.
    static QString link(const QString &path);
};

}  // namespace vorna
