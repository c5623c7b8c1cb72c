#pragma once

#include <thread>

namespace vorna::engine {

// Reads the system's font configuration on a worker thread: it takes milliseconds that
// the app's first text would wait for, and can be read while the application and the app
// library load. Ends the read, at the latest, when it goes.
class FontConfigurationReader final
{
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader &) = delete;
    FontConfigurationReader &operator=(const FontConfigurationReader &) = delete;

    // Waits for the read to end; at once after the first call.
    void wait();

private:
    std::thread m_reader;
};

}  // namespace vorna::engine
