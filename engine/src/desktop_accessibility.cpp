/*
 * Turns the desktop portal's settings into the values the app library is told. take() receives one
 * setting at a time and keeps those it knows, values() combines what was kept, and toJson() writes
 * the result under the settings channel's names. A value of an unexpected type becomes a default
 * instead of an error.
 */
#include "desktop_accessibility.h"

#include <vorna/engine/settings_channel.h>

#include <nlohmann/json.hpp>

#include <QDBusVariant>
#include <QVariant>

#include <cmath>

namespace vorna::engine {

namespace {

const QString kInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kA11yGroup = QStringLiteral("org.gnome.desktop.a11y.interface");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");

// The portal's value inside any D-Bus variants that wrap it.
QVariant unwrapped(QVariant value)
{
    // Variants can be nested, and the type checks in the functions below need the innermost value.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// Accepts only a real bool: QVariant would otherwise convert other types, such as a non-empty
// string, to true.
bool flag(const QVariant &value, bool unset)
{
    return value.metaType() == QMetaType::fromType<bool>() ? value.toBool() : unset;
}

double scalingFactor(const QVariant &value)
{
    const int type = value.metaType().id();
    if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::UInt)
        return 1.0;
    // Zero, negative, infinite and NaN factors become 1, so text is never scaled away.
    const double factor = value.toDouble();
    return std::isfinite(factor) && factor > 0 ? factor : 1.0;
}

}  // namespace

nlohmann::ordered_json DesktopAccessibility::toJson() const
{
    return {{settings::kTextScaleFactor, textScaleFactor},
            {settings::kBoldText, boldText},
            {settings::kHighContrast, highContrast},
            {settings::kDisableAnimations, disableAnimations},
            {settings::kReduceMotion, reduceMotion}};
}

QStringList PortalAccessibility::namespaces()
{
    return {kInterfaceGroup, kA11yGroup, kAppearanceGroup};
}

void PortalAccessibility::take(const QString &group, const QString &key, const QVariant &value)
{
    const QVariant plain = unwrapped(value);
    // A group and key not listed here change nothing.
    if (group == kInterfaceGroup && key == u"text-scaling-factor")
        m_textScalingFactor = scalingFactor(plain);
    else if (group == kInterfaceGroup && key == u"enable-animations")
        m_animations = flag(plain, true);
    else if (group == kA11yGroup && key == u"high-contrast")
        m_highContrastTheme = flag(plain, false);
    else if (group == kAppearanceGroup && key == u"contrast")
        // 0: no preference, 1: higher contrast.
        m_contrastPreferred =
            plain.metaType() == QMetaType::fromType<uint>() && plain.toUInt() == 1;
}

DesktopAccessibility PortalAccessibility::values() const
{
    // Either contrast source is enough to turn high contrast on. Bold text and reduced motion keep
    // their defaults, as take() reads no setting for them.
    return {.textScaleFactor = m_textScalingFactor,
            .highContrast = m_highContrastTheme || m_contrastPreferred,
            .disableAnimations = !m_animations};
}

}  // namespace vorna::engine
