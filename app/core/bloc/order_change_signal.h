#pragma once

#include "value_notifier.h"

namespace vorna {

// The process-wide count of order changes: every successful order action adds one, and
// the pages that show orders reload on it.
class OrderChangeSignal final : public ValueNotifier<int>
{
public:
    OrderChangeSignal()
        : ValueNotifier<int>(0)
    {}

    int tick() const { return value(); }
    // Adds one; listeners hear of it at once.
    void notify() { setValue(value() + 1); }
};

// The process's signal, made on first use.
OrderChangeSignal &orderChangeSignal();

}  // namespace vorna
