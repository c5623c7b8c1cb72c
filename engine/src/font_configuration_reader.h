#pragma once

#include <future>
#include <thread>

namespace vorna::engine {

// Reads the system's font configuration on a worker thread: it takes milliseconds that
// the app's first text would wait for, and can be read while the application and the app
// library load. Once told that the application is made, the same thread lists the system's
// fonts into Qt's font database, which the first text drawn would otherwise do on the
// event loop's thread; the database's own lock makes a font call of the app meanwhile wait
// for the list. Ends both, at the latest, when it goes.
class FontConfigurationReader final
{
public:
    FontConfigurationReader();
    ~FontConfigurationReader();
    FontConfigurationReader(const FontConfigurationReader &) = delete;
    FontConfigurationReader &operator=(const FontConfigurationReader &) = delete;

    // The application exists: the font database can be filled. Once; a reader never told
    // fills nothing.
    void applicationMade();

    // Waits for the configuration's read to end (not for the font database); at once after
    // the first call.
    void wait();

    // Ends the thread, the font database's filling included: before the application goes.
    void finish();

private:
    std::promise<bool> m_application;
    std::promise<void> m_configurationRead;
    std::future<void> m_read = m_configurationRead.get_future();
    bool m_told = false;
    std::thread m_reader;
};

}  // namespace vorna::engine
