#include "font_configuration_reader.h"

#include <QFontDatabase>
#include <QStringList>

#include <utility>

#include <fontconfig/fontconfig.h>

namespace vorna::engine {

// Fontconfig keeps one process-wide configuration; reading it from any thread is safe, and
// a read after the first finds it made. Qt's font database takes its lock in every call,
// filling itself on the first.
FontConfigurationReader::FontConfigurationReader()
    : m_reader([this, application = m_application.get_future()]() mutable {
          FcInit();
          m_configurationRead.set_value();
          if (application.get())
              QFontDatabase::families();
      })
{}

FontConfigurationReader::~FontConfigurationReader()
{
    finish();
}

void FontConfigurationReader::finish()
{
    if (!std::exchange(m_told, true))
        m_application.set_value(false);
    if (m_reader.joinable())
        m_reader.join();
}

void FontConfigurationReader::applicationMade()
{
    if (std::exchange(m_told, true))
        return;
    m_application.set_value(true);
}

void FontConfigurationReader::wait()
{
    if (m_read.valid())
        m_read.get();
}

}  // namespace vorna::engine
