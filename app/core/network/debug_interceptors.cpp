/*
 * Hands out one process-wide list by reference, so changes to it persist.
 */
#include "debug_interceptors.h"

namespace vorna {

HttpPipeline::Interceptors &debugExtraInterceptors()
{
    static HttpPipeline::Interceptors interceptors;
    return interceptors;
}

}  // namespace vorna
