#include "provider.h"

#include "session_scope.h"

#include <unordered_map>

namespace vorna {

namespace {

// Each host's scope: a lookup asks every widget up the tree, and a widget with many
// children would otherwise be searched through them at each step.
std::unordered_map<const QWidget *, ProviderScope *> &scopesByHost()
{
    static std::unordered_map<const QWidget *, ProviderScope *> scopes;
    return scopes;
}

}  // namespace

ProviderScope::ProviderScope(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    setObjectName(QStringLiteral("vorna_provider_scope"));
    scopesByHost()[host] = this;
}

ProviderScope::~ProviderScope()
{
    scopesByHost().erase(m_host);
    while (!m_owned.empty())
        m_owned.pop_back();
}

ProviderScope &ProviderScope::of(QWidget *host)
{
    if (const auto it = scopesByHost().find(host); it != scopesByHost().end())
        return *it->second;
    return *new ProviderScope(host);
}

void *ProviderScope::findValue(const QWidget *context, std::type_index type)
{
    const QWidget *widget = context;
    while (widget) {
        const auto found = scopesByHost().find(widget);
        if (found != scopesByHost().end()) {
            ProviderScope *scope = found->second;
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
