#pragma once

namespace vorna::render {

// What every preview runs against, set up once per process before the first target is
// built: the API addresses on a local server that takes requests and never answers (pages
// show their holders' data, the same in every picture), the credential store in memory and
// the device online.
void usePreviewEnvironment();

}  // namespace vorna::render
