#pragma once

#include <QCoro/QCoroTask>

#include <QString>
#include <QVariantMap>

#include <functional>

namespace vorna {

class AnalyticsService;

// How screens, More-page tiles and orders report usage. Every operation never throws: a
// failure inside is swallowed. The service is made on first use; this build starts none,
// so every report ends without effect once its inputs are checked.
class AnalyticsHelper final
{
public:
    // The events of the app, one name per reporter.
    static constexpr const char *kMoreTileTapped = "more_tile_tapped";  // {"tile"}
    // {"lines", "payment_method", "value", "currency": "NPR", "redeemed_points"}
    static constexpr const char *kOrderCreated = "order_created";
    static constexpr const char *kDeveloperTest = "developer_test_event";

    // Parameters whose value is none (a null QVariant) are left out.
    static QCoro::Task<void> logEvent(QString name, QVariantMap parameters = {});
    // An empty name is ignored.
    static QCoro::Task<void> logScreenView(QString screenName);
    static QCoro::Task<void> setUserContext(QString userId, QString role, QString language);
    static QCoro::Task<void> setCollectionEnabled();

    // The parameters as logEvent hands them on.
    static QVariantMap presentParameters(const QVariantMap &parameters);

private:
    static AnalyticsService &analytics();
    static void report(const std::function<void(AnalyticsService &)> &call);
};

}  // namespace vorna
