#pragma once

#include "core/bloc/value_notifier.h"

#include <QString>

namespace vorna {

// The palette key of the appearance in force. The root widget provides one above the
// pages (ProviderScope) and keeps it equal to the appearance holder's paletteKey; pages
// that lay the palette's pattern follow it.
struct ActivePalette final
{
    ValueNotifier<QString> key{QStringLiteral("maroon")};
};

}  // namespace vorna
