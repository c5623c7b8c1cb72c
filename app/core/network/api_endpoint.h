#pragma once

#include <QString>

namespace vorna {

// Addresses of the legacy API's endpoints: apiUrl, the endpoint's name and "/". Computed
// on every call from the present configuration.
class ApiEndpoint final
{
public:
    // F::baseUrl() followed by "vorna/".
    static QString apiUrl();

    static QString getmemberdetailsUrl();
    static QString sendTokenForLinkUrl();
    static QString linkUrl();
    static QString unlinkUrl();
    static QString getrequestcylinderUrl();
    static QString getallrequestcylinderUrl();
    static QString getlinkedrequestcylinderUrl();
    static QString statusrequestcylinderUrl();
    static QString markOrderPaidUrl();
    static QString giveRatingsUrl();
    static QString feedbackUrl();
    static QString updatePreferredLocaleUrl();
    static QString jwtRefreshUrl();

private:
    static QString endpoint(QLatin1String name);
};

}  // namespace vorna
