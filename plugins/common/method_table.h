#pragma once

#include <vorna/engine/messenger.h>

#include <QHash>
#include <QString>

namespace vorna::plugins {

// A channel handler that dispatches by method name; methods it does not hold fail as
// not implemented.
class MethodTable final
{
public:
    using Method = std::function<QCoro::Task<nlohmann::ordered_json>(nlohmann::ordered_json)>;

    explicit MethodTable(QString channel)
        : m_channel(std::move(channel))
    {}

    MethodTable &on(const QString &method, Method handler);

    // Installs the table as the platform side of its channel.
    void install(engine::Messenger &messenger) const;

private:
    QString m_channel;
    QHash<QString, Method> m_methods;
};

}  // namespace vorna::plugins
