#pragma once

class QThreadPool;

namespace vorna {

// The threads the app's own work runs on away from the event loop's thread: font lookups,
// file reads, picture decoding. Not Qt's global pool: Qt's raster engine splits every large
// blended fill among that pool's threads and waits for the parts, so a long job of ours
// there would hold up painting until it ended (on a two-core machine the pool has two).
// Ends with the application, after its jobs.
QThreadPool &backgroundPool();

}  // namespace vorna
