/*
 * Swaps in a Qt message handler for the lifetime of one object and keeps the warning texts in the
 * order they arrive.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vorna::test {

// Collects the warnings logged while it lives.
class WarningCapture final
{
public:
    WarningCapture()
    {
        m_previous = qInstallMessageHandler(&WarningCapture::handle);
        s_current = this;
    }
    ~WarningCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    const QStringList &warnings() const { return m_warnings; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Messages of other types are dropped, not passed on to the former handler, so they stay
        // silent during a capture.
        if (s_current && type == QtWarningMsg)
            s_current->m_warnings.append(message);
    }

    static inline WarningCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
};

}  // namespace vorna::test
