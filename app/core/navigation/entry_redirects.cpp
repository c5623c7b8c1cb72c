/*
 * Decides whether a navigation goes where it asked or to the start path. Two values shared by the
 * whole process carry the state: whether the first routing has happened, and the location it
 * turned away. topRedirect() asks the cold start first and checks for a missing extra when that
 * gives nothing; the parked location stays until it is taken or reset.
 */
#include "entry_redirects.h"

#include "core_routes.h"

namespace vorna {

namespace {

bool g_coldStartDone = false;
std::optional<QString> g_parkedStartLocation;

const QString kStartPath = kStartRoute.path();

}  // namespace

const QStringList &EntryRedirects::pathsNeedingExtra()
{
    static const QStringList paths = [] {
        QStringList paths{
            kOtpRoute.path(),       kFullNameGateRoute.path(),
            kPaymentRoute.path(),   kCustomerOrderbRoute.path(),
            kEasyOrderRoute.path(), kOrderDetailRoute.path(),
            kInvoiceRoute.path(),   kLiveTrackingRoute.path(),
        };
        for (const char *path : kExtraOnlyPathsToCome)
            paths << QString::fromLatin1(path);
        paths << kClaimTrackerRoute.path() << kMerchantDetailRoute.path() << kOrderReportRoute.path();
        return paths;
    }();
    return paths;
}

std::optional<QString> EntryRedirects::redirectColdStart(const RouteState &state)
{
    if (g_coldStartDone)
        return std::nullopt;
    // Set before the path is compared, so a first routing to the start path also uses up the cold
    // start and parks nothing.
    g_coldStartDone = true;
    if (state.path == kStartPath)
        return std::nullopt;
    QString location = state.path;
    // The path "/invite" with the query "a=1" is parked as "/invite?a=1". Full encoding keeps a
    // reserved character inside a value from reading as a separator later.
    if (!state.query.isEmpty())
        location += QLatin1Char('?') + state.query.toString(QUrl::FullyEncoded);
    g_parkedStartLocation = location;
    return kStartPath;
}

std::optional<QString> EntryRedirects::redirectWithoutExtra(const RouteState &state)
{
    // Only the presence of an extra counts here, not its type, and the path must equal a listed
    // one exactly.
    if (!state.extra.has_value() && pathsNeedingExtra().contains(state.path))
        return kStartPath;
    return std::nullopt;
}

std::optional<QString> EntryRedirects::topRedirect(const RouteState &state)
{
    if (std::optional<QString> location = redirectColdStart(state))
        return location;
    return redirectWithoutExtra(state);
}

void EntryRedirects::addLinkOnlyRoutes(RouteTable &routes)
{
    for (const char *path : {"/o/:id", "/claim/:id", "/r/:code", "/invite"})
        routes.addRedirect(QString::fromLatin1(path),
                           [](const RouteState &) { return kStartPath; });
}

std::optional<QString> EntryRedirects::takeParkedStartLocation()
{
    // The exchange empties the slot as it reads it, so a second call gives nothing.
    return std::exchange(g_parkedStartLocation, std::nullopt);
}

void EntryRedirects::resetForTesting()
{
    g_coldStartDone = false;
    g_parkedStartLocation.reset();
}

}  // namespace vorna
