#pragma once

#include <QColor>

#include <optional>

namespace vorna {

// Colours of a switch in one state; an absent colour is the switch's own default.
struct SwitchColors final
{
    std::optional<QColor> thumb{};
    std::optional<QColor> track{};
    std::optional<QColor> trackOutline{};

    bool operator==(const SwitchColors &) const = default;
};

// The theme's switch colours: only an enabled switch that is off is restyled, so an "on"
// switch takes the scheme's colours and a disabled one the default disabled look.
struct SwitchStyle final
{
    QColor offThumb{};
    QColor offTrack{};
    QColor offTrackOutline{};

    SwitchColors resolve(bool selected, bool enabled) const
    {
        if (selected || !enabled)
            return {};
        return {offThumb, offTrack, offTrackOutline};
    }

    bool operator==(const SwitchStyle &) const = default;
};

}  // namespace vorna
