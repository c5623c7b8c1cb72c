#pragma once

namespace vorna {

// Which brightness the user asked for; system follows the platform.
enum class ThemeMode { system, light, dark };

}  // namespace vorna
