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
    const QWidget *widget = context;
    while (widget) {
        const auto *scope =
            widget->findChild<ProviderScope *>(QString(), Qt::FindDirectChildrenOnly);
        if (scope) {
            if (const auto it = scope->m_values.find(type); it != scope->m_values.end())
                return it->second;
            if (scope->m_continueAt) {
                widget = scope->m_continueAt;
                continue;
            }
        }
        widget = widget->parentWidget();
    }
    return nullptr;
}

}  // namespace vorna
