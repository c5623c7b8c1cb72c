/*
 * Passes usage reports to one shared service and keeps failures away from the callers. The public
 * operations check or filter their input, then go through report, which is the one place that
 * obtains the service and catches what it throws.
 */
#include "analytics_helper.h"

#include "analytics_service.h"

namespace vorna {

AnalyticsService &AnalyticsHelper::analytics()
{
    // Built on the first call and then kept for the life of the process.
    static AnalyticsService service;
    return service;
}

QVariantMap AnalyticsHelper::presentParameters(const QVariantMap &parameters)
{
    QVariantMap present;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (!it.value().isNull())
            present.insert(it.key(), it.value());
    }
    return present;
}

void AnalyticsHelper::report(const std::function<void(AnalyticsService &)> &call)
{
    // The service is obtained inside the try, so a failure while making it is swallowed too.
    try {
        call(analytics());
    } catch (...) {
        // Usage reports never reach the user.
    }
}

QCoro::Task<void> AnalyticsHelper::logEvent(QString name, QVariantMap parameters)
{
    const QVariantMap present = presentParameters(parameters);
    // Capturing by reference holds because report runs the call before it returns.
    report([&](AnalyticsService &service) { service.logEvent(name, present); });
    co_return;
}

QCoro::Task<void> AnalyticsHelper::logScreenView(QString screenName)
{
    if (!screenName.isEmpty())
        report([&](AnalyticsService &service) { service.logScreenView(screenName); });
    co_return;
}

QCoro::Task<void> AnalyticsHelper::setUserContext(QString userId, QString role, QString language)
{
    report([&](AnalyticsService &service) { service.setUserContext(userId, role, language); });
    co_return;
}

QCoro::Task<void> AnalyticsHelper::setCollectionEnabled()
{
    report([](AnalyticsService &service) { service.setCollectionEnabled(); });
    co_return;
}

}  // namespace vorna
