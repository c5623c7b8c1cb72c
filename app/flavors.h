#pragma once

namespace vorna {

enum class Flavor { vornaProd, vornaDev };

// The build flavour and what derives from it.
class F final
{
public:
    static inline Flavor currentFlavor = Flavor::vornaProd;
};

}  // namespace vorna
