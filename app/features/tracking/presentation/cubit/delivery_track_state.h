#pragma once

#include "features/tracking/data/models/delivery_track_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <optional>

namespace vorna {

// Before the first answer.
struct DeliveryTrackLoading final
{
};

// The latest track; reconnecting from the third failed poll in a row since the last success;
// the public link made during this page's life until sharing stops.
struct DeliveryTrackLoaded final
{
    struct Changes
    {
        std::optional<DeliveryTrackModel> track{};
        std::optional<bool> reconnecting{};
        std::optional<QString> shareUrl{};
        // Removes the link whatever shareUrl says.
        bool clearShareUrl = false;
    };

    DeliveryTrackModel track{};
    bool reconnecting = false;
    std::optional<QString> shareUrl{};

    DeliveryTrackLoaded copyWith(Changes changes) const;
};

// No track yet and the last fetch failed.
struct DeliveryTrackError final
{
    QString code{};
};

// Compared by identity: every emitted state reaches the listeners.
using DeliveryTrackState =
    VariantState<DeliveryTrackLoading, DeliveryTrackLoaded, DeliveryTrackError>;

}  // namespace vorna
