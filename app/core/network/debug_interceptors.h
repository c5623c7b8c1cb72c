#pragma once

#include "http_pipeline.h"

namespace vorna {

// Extra interceptors appended at the end of every client's chain. Nothing adds to it:
// requests are not logged.
HttpPipeline::Interceptors &debugExtraInterceptors();

}  // namespace vorna
