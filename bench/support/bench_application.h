#pragma once

#include <memory>

class QApplication;

namespace vorna::bench {

// The offscreen application a benchmark paints in, with the fonts and pictures of the build's
// asset bundle loaded.
class BenchApplication final
{
public:
    BenchApplication(int &argc, char **argv);
    ~BenchApplication();
    BenchApplication(const BenchApplication &) = delete;
    BenchApplication &operator=(const BenchApplication &) = delete;

private:
    std::unique_ptr<QApplication> m_application;
};

}  // namespace vorna::bench
