/*
 * Keeps one flag for the whole process, created as false on the first call and shared by the
 * callers after it.
 */
#include "stock_brand_picker_request.h"

namespace vorna {

ValueNotifier<bool> &stockBrandPickerRequest()
{
    static ValueNotifier<bool> request(false);
    return request;
}

}  // namespace vorna
