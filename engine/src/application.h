#pragma once

namespace vorna::engine {

// Makes the QApplication on first use when the process has none. The engine deletes
// the one it made when its last view controller is released: deleting it at process
// exit, after Qt's own globals, would crash.
void ensureApplication();
void retainApplication();
void releaseApplication();

}  // namespace vorna::engine
