/*
 * Decides once per process whether calls are recorded, and builds the recording objects on first
 * use. They share one static state: the switch, the log, the recorder that feeds the log, and the
 * legacy HTTP client that carries the recorder. Asking for the log or the legacy client throws
 * while the switch is off, whereas the recorder comes back null and the window request does
 * nothing.
 */
#include "network_inspector.h"

#include "http_inspector.h"
#include "network_inspector_page.h"
#include "network_inspector_recorder.h"

#include "core/navigation/navigator_key.h"
#include "core/network/client_info.h"
#include "core/network/http_pipeline.h"
#include "core/network/legacy_auth_interceptor.h"
#include "core/network/network_transport.h"
#include "core/utils/get_set_storage.h"
#include "flavors.h"

#include <QPointer>

#include <optional>
#include <stdexcept>

namespace vorna {

namespace {

struct InspectorState
{
    std::optional<bool> enabledAtLaunch;
    HttpInspector *inspector = nullptr;
    std::shared_ptr<HttpInterceptor> recorder;
    std::shared_ptr<HttpHandler> legacyClient;
};

InspectorState &state()
{
    static InspectorState instance;
    return instance;
}

void requireEnabled()
{
    if (!NetworkInspector::enabledAtLaunch())
        throw std::logic_error("The network inspector is not available for the current flavour");
}

}  // namespace

bool NetworkInspector::enabledAtLaunch()
{
    // Taken by reference, so the first answer is kept in the state and a later setProdOptIn()
    // changes only the storage. In the development flavour the || stops before the storage is
    // read.
    auto &launch = state().enabledAtLaunch;
    if (!launch)
        launch = F::currentFlavor == Flavor::vornaDev || prodOptIn();
    return *launch;
}

bool NetworkInspector::prodOptIn()
{
    try {
        return GetSetStorage().getInspectorOnProd();
    } catch (...) {
        // A failed read counts as no opt-in, so enabledAtLaunch() gets an answer instead of an
        // exception.
        return false;
    }
}

void NetworkInspector::setProdOptIn(bool on)
{
    GetSetStorage().setInspectorOnProd(on);
}

HttpInspector &NetworkInspector::inspector()
{
    requireEnabled();
    auto &s = state();
    if (!s.inspector)
        s.inspector = new HttpInspector;
    return *s.inspector;
}

std::shared_ptr<HttpInterceptor> NetworkInspector::recorder()
{
    if (!enabledAtLaunch())
        return nullptr;
    auto &s = state();
    if (!s.recorder)
        s.recorder = std::make_shared<NetworkInspectorRecorder>(&inspector());
    return s.recorder;
}

std::shared_ptr<HttpHandler> NetworkInspector::sharedLegacyClient()
{
    requireEnabled();
    auto &s = state();
    if (!s.legacyClient) {
        HttpPipeline::Interceptors interceptors;
        interceptors.push_back(std::make_shared<LegacyAuthInterceptor>());
        interceptors.push_back(std::make_shared<ClientInfoInterceptor>());
        // Not null here, because requireEnabled() has passed. It is the same recorder other
        // clients append, so their calls share one log.
        interceptors.push_back(recorder());
        s.legacyClient = std::make_shared<HttpPipeline>(std::move(interceptors),
                                                        std::make_shared<NetworkTransport>());
    }
    return s.legacyClient;
}

void NetworkInspector::showInspector()
{
    if (!enabledAtLaunch())
        return;
    QWidget *navigator = appNavigator().currentContext();
    if (!navigator)
        return;
    // One window: asking again brings it to the front.
    static QPointer<NetworkInspectorPage> open;
    // WA_DeleteOnClose destroys the page when it is closed, which nulls the QPointer; the next
    // request then builds a new page.
    if (!open) {
        open = new NetworkInspectorPage(inspector(), navigator);
        open->setWindowFlag(Qt::Window);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->resize(960, 640);
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void NetworkInspector::resetForTesting()
{
    auto &s = state();
    s.legacyClient.reset();
    s.recorder.reset();
    delete s.inspector;
    // Drops the pointer deleted just above and empties the switch, so the next question reads the
    // flavour and the storage again.
    s = InspectorState{};
}

}  // namespace vorna
