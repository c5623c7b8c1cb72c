#pragma once

#include "http_interceptor.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>

namespace vorna {

// Adds the client headers (platform, version, running patch) to every request for the
// platform's server, replacing headers of the same name.
class ClientInfoInterceptor final : public HttpInterceptor
{
public:
    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;
};

// "X-App-Platform" always; "X-App-Version" when the application's version is known;
// "X-App-Patch" while a code patch runs. Computed once per process: callers that ask
// while it runs share the one computation, and without a version the next caller
// computes it again.
QCoro::Task<QList<HttpHeader>> clientInfoHeaders();

// The operating system's name in lower case: "windows" on the Windows build.
QString appPlatformName();

// The version, then "+" and the build number when there is one.
QString appVersionText(const QString &version, const QString &buildNumber);

}  // namespace vorna
