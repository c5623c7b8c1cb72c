/*
 * Collects log messages in a list by installing its own Qt message handler for the object's
 * lifetime. The messages are not passed on to the handler that was there before, which the
 * destructor puts back.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vorna::test {

// Every message logged while it lives, of any type.
class LogCapture final
{
public:
    LogCapture()
    {
        // Set before the handler goes in, because the static handler finds its list only through
        // this pointer.
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QStringList &lines() const { return m_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (s_current)
            s_current->m_lines.append(message);
    }
    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

}  // namespace vorna::test
