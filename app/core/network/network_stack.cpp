/*
 * Keeps a borrowed pointer to the process's network stack and fills it on demand by running the
 * loader, which has to call setNetworkStack.
 */
#include "network_stack.h"

#include <QtGlobal>

#include <exception>
#include <utility>

namespace vorna {

namespace {

NetworkStack *s_stack = nullptr;

std::function<void()> &loader()
{
    static std::function<void()> load;
    return load;
}

}  // namespace

NetworkStack *networkStack()
{
    if (!s_stack) {
        // The loader is taken out before it runs, so a failed load is not repeated until another
        // loader is set.
        if (const std::function<void()> load = std::exchange(loader(), {})) {
            try {
                load();
            } catch (const std::exception &error) {
                qWarning("vorna: the network library was not loaded: %s", error.what());
            }
        }
    }
    return s_stack;
}

void setNetworkStackLoader(std::function<void()> load)
{
    loader() = std::move(load);
}

void setNetworkStack(NetworkStack &stack)
{
    s_stack = &stack;
}

}  // namespace vorna
