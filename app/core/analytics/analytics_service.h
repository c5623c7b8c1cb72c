#pragma once

#include <QString>
#include <QVariantMap>

namespace vorna {

// The analytics service the helper hands its reports to. This build starts none: every
// call ends without effect.
class AnalyticsService final
{
public:
    void logEvent(const QString &name, const QVariantMap &parameters);
    void logScreenView(const QString &screenName);
    void setUserContext(const QString &userId, const QString &role, const QString &language);
    void setCollectionEnabled();
};

}  // namespace vorna
