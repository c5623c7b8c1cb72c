#pragma once

#include "core/bloc/value_notifier.h"

namespace vorna {

// Set to true to ask the Stock tab to open the brand settings picker (the dealer's home does,
// then shows the tab); the tab sets it back to false when it takes the request.
ValueNotifier<bool> &stockBrandPickerRequest();

}  // namespace vorna
