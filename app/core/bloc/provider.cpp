#include "provider.h"

namespace vorna {

ProviderScope::ProviderScope(QWidget *host)
    : QObject(host)
{
    setObjectName(QStringLiteral("vorna_provider_scope"));
}

ProviderScope &ProviderScope::of(QWidget *host)
{
    if (auto *scope = host->findChild<ProviderScope *>(QString(), Qt::FindDirectChildrenOnly))
        return *scope;
    return *new ProviderScope(host);
}

void *ProviderScope::findValue(const QWidget *context, std::type_index type)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        const auto *scope =
            widget->findChild<ProviderScope *>(QString(), Qt::FindDirectChildrenOnly);
        if (!scope)
            continue;
        if (const auto it = scope->m_values.find(type); it != scope->m_values.end())
            return it->second;
    }
    return nullptr;
}

} // namespace vorna
