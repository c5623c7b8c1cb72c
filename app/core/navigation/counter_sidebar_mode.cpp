#include "counter_sidebar_mode.h"

#include <QtMath>

namespace vorna {

namespace {

constexpr int kAutomaticFullFrom = 1100;
constexpr CounterSidebarMode kSidebarModes[] = {CounterSidebarMode::full, CounterSidebarMode::icons,
                                                CounterSidebarMode::hidden};

}  // namespace

int counterSidebarWidth(CounterSidebarMode mode)
{
    switch (mode) {
    case CounterSidebarMode::full:
        return 248;
    case CounterSidebarMode::icons:
        return 72;
    case CounterSidebarMode::hidden:
        break;
    }
    return 0;
}

QString counterSidebarModeName(CounterSidebarMode mode)
{
    switch (mode) {
    case CounterSidebarMode::full:
        return QStringLiteral("full");
    case CounterSidebarMode::icons:
        return QStringLiteral("icons");
    case CounterSidebarMode::hidden:
        break;
    }
    return QStringLiteral("hidden");
}

std::optional<CounterSidebarMode> counterSidebarModeFromName(const QString &name)
{
    for (const CounterSidebarMode mode : kSidebarModes) {
        if (counterSidebarModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

CounterSidebarMode automaticSidebarMode(int windowWidth)
{
    return windowWidth >= kAutomaticFullFrom ? CounterSidebarMode::full : CounterSidebarMode::icons;
}

CounterSidebarMode nearestSidebarMode(qreal width)
{
    CounterSidebarMode nearest = kSidebarModes[0];
    for (const CounterSidebarMode mode : kSidebarModes) {
        if (qAbs(width - counterSidebarWidth(mode)) < qAbs(width - counterSidebarWidth(nearest)))
            nearest = mode;
    }
    return nearest;
}

}  // namespace vorna
