#include "provider.h"

#include "session_scope.h"

namespace vorna {

ProviderScope::ProviderScope(QWidget *host)
    : QObject(host)
{
    setObjectName(QStringLiteral("vorna_provider_scope"));
}

ProviderScope::~ProviderScope()
{
    while (!m_owned.empty())
        m_owned.pop_back();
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
        auto *scope = widget->findChild<ProviderScope *>(QString(), Qt::FindDirectChildrenOnly);
        if (scope) {
            if (const auto it = scope->m_values.find(type); it != scope->m_values.end())
                return it->second;
            if (const auto it = scope->m_factories.find(type); it != scope->m_factories.end()) {
                // The factory goes before it runs: a lookup of the same type inside it
                // finds nothing instead of recursing.
                const std::function<void *()> make = std::move(it->second);
                scope->m_factories.erase(it);
                void *value = make();
                scope->m_values[type] = value;
                return value;
            }
            if (scope->m_session) {
                if (void *value = scope->m_session->find(type))
                    return value;
            }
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
