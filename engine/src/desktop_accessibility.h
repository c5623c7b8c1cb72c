#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QStringList>

class QVariant;

namespace vorna::engine {

// The desktop's accessibility settings that the engine tells the app library: all off and
// normal text where the desktop says nothing.
struct DesktopAccessibility
{
    double textScaleFactor = 1.0;
    bool boldText = false;
    bool highContrast = false;
    bool disableAnimations = false;
    bool reduceMotion = false;

    bool operator==(const DesktopAccessibility &) const = default;

    // The object of the settings channel.
    nlohmann::ordered_json toJson() const;
};

// The accessibility settings among the values of the XDG desktop settings portal. Each
// value is kept as the portal last gave it; one that cannot be read counts as unset. The
// desktop has no bold-text setting, nor a reduce-motion one apart from its animations.
class PortalAccessibility final
{
public:
    // The portal's namespaces that hold the values read here.
    static QStringList namespaces();

    // Takes one value of the portal, which a D-Bus variant may wrap; others than those read
    // here change nothing.
    void take(const QString &group, const QString &key, const QVariant &value);
    DesktopAccessibility values() const;

private:
    double m_textScalingFactor = 1.0;
    bool m_animations = true;
    bool m_highContrastTheme = false;
    bool m_contrastPreferred = false;
};

}  // namespace vorna::engine
