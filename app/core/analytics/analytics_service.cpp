/*
 * Accepts the reports of the analytics helper and drops them, keeping no state between calls.
 */
#include "analytics_service.h"

namespace vorna {

void AnalyticsService::logEvent(const QString &name, const QVariantMap &parameters)
{
    // Marks the parameters as used on purpose, which keeps unused-parameter warnings away.
    Q_UNUSED(name);
    Q_UNUSED(parameters);
}

void AnalyticsService::logScreenView(const QString &screenName)
{
    Q_UNUSED(screenName);
}

void AnalyticsService::setUserContext(const QString &userId, const QString &role,
                                      const QString &language)
{
    Q_UNUSED(userId);
    Q_UNUSED(role);
    Q_UNUSED(language);
}

void AnalyticsService::setCollectionEnabled()
{}

}  // namespace vorna
