#include "provider.h"

#include "session_scope.h"

#include <unordered_map>

namespace vorna {

namespace {

// The scope of each widget that hosts one: every lookup walks the whole parent chain, where a
// search of each widget's children would cost far more than the lookup itself.
std::unordered_map<const QWidget *, ProviderScope *> &scopeHosts()
{
    static std::unordered_map<const QWidget *, ProviderScope *> hosts;
    return hosts;
}

}  // namespace

ProviderScope::ProviderScope(QWidget *host)
    : QObject(host)
    , m_host(host)
{
    setObjectName(QStringLiteral("vorna_provider_scope"));
    scopeHosts().emplace(host, this);
}

ProviderScope::~ProviderScope()
{
    scopeHosts().erase(m_host);
    while (!m_owned.empty())
        m_owned.pop_back();
}

ProviderScope &ProviderScope::of(QWidget *host)
{
    if (const auto found = scopeHosts().find(host); found != scopeHosts().end())
        return *found->second;
    return *new ProviderScope(host);
}

void *ProviderScope::findValue(const QWidget *context, std::type_index type)
{
    const QWidget *widget = context;
    while (widget) {
        const auto found = scopeHosts().find(widget);
        if (found != scopeHosts().end()) {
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
