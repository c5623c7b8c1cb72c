#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// The kind of the active connection as the system's connectivity plugin reports it
// ("wifi", "ethernet", "mobile", "bluetooth", "none", "other"): the system's own word, no
// reachability test. "none" when the plugin cannot be asked. Never fails.
QCoro::Task<QString> activeConnectionKind();

// Wi-Fi or Ethernet.
bool isUnmeteredConnection(const QString &kind);

}  // namespace vorna
