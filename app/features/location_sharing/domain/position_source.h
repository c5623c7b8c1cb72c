#pragma once

#include "features/location_sharing/data/models/geo_fix.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <memory>

namespace vorna {

// A live subscription to a PositionSource. Destroying it stops deliveries at once;
// cancel() also tells the source and completes when it has stopped.
class PositionSubscription
{
public:
    virtual ~PositionSubscription() = default;
    virtual QCoro::Task<void> cancel() = 0;
};

// Where fixes come from: a continuous stream of readings, errors arriving beside them.
class PositionSource
{
public:
    struct Handlers
    {
        std::function<void(const GeoFix &)> onFix;
        // An error does not end the subscription by itself.
        std::function<void(const QString &)> onError;
    };

    virtual ~PositionSource() = default;
    virtual std::unique_ptr<PositionSubscription> listen(Handlers handlers) = 0;
};

}  // namespace vorna
