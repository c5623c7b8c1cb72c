#pragma once

class QWidget;

namespace vorna {

// The accessibility side of the media settings that every screen reads: the device's
// own, merged with the app's accessibility settings by whoever provides them above the
// screens (ProviderScope). Where nothing is provided, the platform's defaults apply.
struct MediaSettings
{
    double textScale = 1.0;
    bool boldText = false;
    bool highContrast = false;
    bool disableAnimations = false;

    bool operator==(const MediaSettings &) const = default;

    // The settings in force at context.
    static MediaSettings of(const QWidget *context);
    // What the device itself has (DeviceSettings): normal text and no accessibility
    // features until the engine tells otherwise.
    static MediaSettings platformDefaults();

    // The size that text of the given size is drawn at.
    double scale(double fontSize) const { return fontSize * textScale; }
};

// The device's reduce-motion flag, apart from the disable-animations flag of its media
// settings.
bool deviceReducesMotion();

// True when text at context is drawn at more than twice its size (10 becomes more than
// 20): side-by-side rows then stack their parts.
bool useStackedLayout(const QWidget *context);

}  // namespace vorna
