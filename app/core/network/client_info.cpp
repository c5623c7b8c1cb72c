/*
 * Builds the client headers and sets them on each request before passing it on. The first caller
 * of clientInfoHeaders puts a pending result in a static slot, computes through readHeaders and
 * completes it; later callers wait on that same result. An unknown version empties the slot, so
 * that answer serves its callers but is not kept.
 */
#include "client_info.h"

#include "shared_result.h"

#include "core/patch/patch_updater_service.h"

#include <QCoreApplication>

#ifndef VORNA_BUILD_NUMBER
#  define VORNA_BUILD_NUMBER ""
#endif

namespace vorna {

namespace {

using Headers = QList<HttpHeader>;

std::shared_ptr<SharedResult<Headers>> &headersSlot()
{
    static std::shared_ptr<SharedResult<Headers>> slot;
    return slot;
}

// Builds the map; drops the slot when the version is not known yet, so that the next
// request asks again.
QCoro::Task<Headers> readHeaders(std::shared_ptr<SharedResult<Headers>> pending)
{
    Headers headers;
    headers.append({QByteArrayLiteral("X-App-Platform"), appPlatformName().toUtf8()});
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty()) {
        // Clears the slot only while it still holds this computation; the caller's own pointer
        // keeps the result alive for complete().
        if (headersSlot() == pending)
            headersSlot().reset();
    } else {
        headers.append({QByteArrayLiteral("X-App-Version"),
                        appVersionText(version, QStringLiteral(VORNA_BUILD_NUMBER)).toUtf8()});
    }
    std::optional<int> patch;
    // An exception leaving here would skip complete() in clientInfoHeaders, which the callers
    // sharing the result depend on.
    try {
        patch = co_await runningPatchNumber();
    } catch (...) {
        // No patch number: the header is left out.
    }
    if (patch)
        headers.append({QByteArrayLiteral("X-App-Patch"), QByteArray::number(*patch)});
    co_return headers;
}

}  // namespace

QCoro::Task<HttpResponse> ClientInfoInterceptor::intercept(HttpRequest request, HttpHandler &next)
{
    const Headers headers = co_await clientInfoHeaders();
    for (const HttpHeader &header : headers)
        request.headers.set(header.name, header.value);
    co_return co_await next.send(std::move(request));
}

QCoro::Task<QList<HttpHeader>> clientInfoHeaders()
{
    if (const auto known = headersSlot()) {
        SharedAwaiter<Headers> shared{known};
        co_return co_await shared;
    }
    const auto pending = std::make_shared<SharedResult<Headers>>();
    // Must be set before the await: a request arriving meanwhile then finds this computation
    // instead of starting another.
    headersSlot() = pending;
    const Headers headers = co_await readHeaders(pending);
    pending->complete(headers);
    co_return headers;
}

QString appPlatformName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QString appVersionText(const QString &version, const QString &buildNumber)
{
    // Version "1.4.0" with build "52" gives "1.4.0+52".
    return buildNumber.isEmpty() ? version : version + u'+' + buildNumber;
}

}  // namespace vorna
