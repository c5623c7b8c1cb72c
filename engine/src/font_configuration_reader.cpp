#include "font_configuration_reader.h"

#include <fontconfig/fontconfig.h>

namespace vorna::engine {

// Fontconfig keeps one process-wide configuration; reading it from any thread is safe, and
// a read after the first finds it made.
FontConfigurationReader::FontConfigurationReader()
    : m_reader([] { FcInit(); })
{}

FontConfigurationReader::~FontConfigurationReader()
{
    wait();
}

void FontConfigurationReader::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

}  // namespace vorna::engine
