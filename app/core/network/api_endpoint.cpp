/*
 * Builds the addresses by plain joining, so linkUrl() gives the base followed by "vorna/link/".
 * The public methods for endpoints differ only in the name they hand to endpoint(), which adds the
 * common start and the closing slash.
 */
#include "api_endpoint.h"

#include "flavors.h"

namespace vorna {

QString ApiEndpoint::apiUrl()
{
    // No slash is added in between, so F::baseUrl() has to end with one.
    return F::baseUrl() + QStringLiteral("vorna/");
}

QString ApiEndpoint::endpoint(QLatin1String name)
{
    // The name goes in unescaped, so it must hold only characters valid in a path segment.
    return apiUrl() + name + u'/';
}

QString ApiEndpoint::getmemberdetailsUrl()
{
    return endpoint(QLatin1String("getmemberdetails"));
}

QString ApiEndpoint::sendTokenForLinkUrl()
{
    return endpoint(QLatin1String("sendTokenForLink"));
}

QString ApiEndpoint::linkUrl()
{
    return endpoint(QLatin1String("link"));
}

QString ApiEndpoint::unlinkUrl()
{
    return endpoint(QLatin1String("unlink"));
}

QString ApiEndpoint::getrequestcylinderUrl()
{
    return endpoint(QLatin1String("getrequestcylinder"));
}

QString ApiEndpoint::getallrequestcylinderUrl()
{
    return endpoint(QLatin1String("getallrequestcylinder"));
}

QString ApiEndpoint::getlinkedrequestcylinderUrl()
{
    return endpoint(QLatin1String("getlinkedrequestcylinder"));
}

QString ApiEndpoint::statusrequestcylinderUrl()
{
    return endpoint(QLatin1String("statusrequestcylinder"));
}

QString ApiEndpoint::markOrderPaidUrl()
{
    return endpoint(QLatin1String("markOrderPaid"));
}

QString ApiEndpoint::giveRatingsUrl()
{
    return endpoint(QLatin1String("giveRatings"));
}

QString ApiEndpoint::feedbackUrl()
{
    return endpoint(QLatin1String("feedback"));
}

QString ApiEndpoint::updatePreferredLocaleUrl()
{
    // All lower case, unlike the method's name; the spelling goes into the address as it stands.
    return endpoint(QLatin1String("updatepreferredlocale"));
}

QString ApiEndpoint::jwtRefreshUrl()
{
    return endpoint(QLatin1String("jwtRefresh"));
}

}  // namespace vorna
