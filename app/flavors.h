#pragma once

#include <QString>

#include <optional>

namespace vorna {

enum class Flavor { vornaProd, vornaDev };

// "Flavor." and the value's name.
QString toString(Flavor flavor);

// The build flavour and every server address derived from it and the environment file.
// Addresses are computed on each call; the development flavour may take a host typed on
// the environment sheet instead of the environment file's.
class F final
{
public:
    // Set once by the entry point before anything else runs.
    static inline std::optional<Flavor> currentFlavor;

    static QString prodUrlEnv();
    static QString devUrlEnv();
    // The legacy API's version segment: the value trimmed, "v1" when the key is missing.
    static QString apiVersion();
    // The current API's base (host + "v2/"), or empty without a host.
    static QString baseUrlV2();
    // The legacy API's base (host + version + "/"), or empty without a host.
    static QString baseUrl();
    // The developer preset: "http://" + preset host + ":8443/app/".
    static QString localDevUrl();
    // The API host with a trailing "/", or empty without one.
    static QString rawHost();
    static QString mcpUrl();
    static QString mcpUrlFor(const QString &host);
    // Empty on this build, which leaves Apple sign-in inert.
    static QString applePublicRedirectHost();

private:
    static QString env(const QString &key);
    static std::optional<QString> devOverrideHost();
    static QString normalizeCustomHost(const QString &typed);
};

}  // namespace vorna
