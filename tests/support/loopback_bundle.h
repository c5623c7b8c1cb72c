#pragma once

#include <QString>

namespace vorna::test {

// The build's asset bundle with every address of its environment file on loopback, at a
// closed port, for a test that starts the real app: its start-up looks no host up in the
// machine's DNS and reaches no server. Made once per process, since the app may read its
// bundle after the engine that started it is gone, and removed when the process ends.
QString loopbackAssetBundle();

}  // namespace vorna::test
