/*
 * Builds the account and safety pages for rendering, filled with fixed data. A build first puts a
 * fake server into the environment, which answers for the session list and the signature image,
 * then opens the target's route in a new navigator and settles the work that the page launched.
 * The PIN sheet differs: it is created directly, with no route and no settling. The target names
 * are written both in the list and in the builder's chain of tests, and the two have to match.
 */
#include "devices_preview.h"

#include "features/app_lock/app_lock_routes.h"
#include "core/navigation/core_routes.h"
#include "features/app_lock/presentation/set_pin_sheet.h"
#include "features/devices/api/devices_routes.h"
#include "features/devices/devices_routes.h"
#include "features/permission/permission_routes.h"
#include "features/safety/safety_routes.h"
#include "features/signature/presentation/signature_pad_controller.h"
#include "features/signature/signature_routes.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/navigation/core_routes.h"
#include "core/utils/get_set_storage.h"
#include "fake_active_role.h"
#include "fake_platform_server.h"

#include <cmath>

namespace vorna::render {

namespace {

// The items cover the tile's cases: a phone, a watch, an AI with a client name and one without,
// which falls back to the general AI label. f2 and f4 have no lastUsedAt and so get no line on
// their last use.
const char *const kDevicesPreviewSessions = R"({"items": [
  {"familyId": "f1", "firstSeenAt": "2026-03-01T06:00:00Z", "lastUsedAt": "2026-05-01T06:00:00Z",
   "deviceKind": "phone"},
  {"familyId": "f2", "firstSeenAt": "2026-02-11T06:00:00Z", "deviceKind": "watch"},
  {"familyId": "f3", "firstSeenAt": "2026-04-02T10:00:00Z", "lastUsedAt": "2026-05-02T10:00:00Z",
   "deviceKind": "ai", "clientName": "Claude"},
  {"familyId": "f4", "firstSeenAt": "2026-01-20T10:00:00Z", "deviceKind": "ai"}],
  "total": 14, "hasMore": false})";

// Draws a sine wave on a real pad, so the image is what the pad itself produces. x runs from 20 to
// 356 in steps of 6, which makes 57 points, and y stays between 80 and 160, inside the box of 400
// by 220.
QByteArray previewSignature()
{
    SignaturePadController pad;
    pad.setBox(QSizeF(400, 220));
    pad.start(QPointF(20, 150));
    for (int x = 20; x < 360; x += 6)
        pad.add(QPointF(x, 120 + 40 * std::sin(x / 25.0)));
    return pad.toPng();
}

class DevicesPreviewPlatform final
{
public:
    explicit DevicesPreviewPlatform(PreviewEnvironment &environment)
    {
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/me/sessions",
                    test::ScriptedResponse::json(200, kDevicesPreviewSessions));
        test::ScriptedResponse signature = test::ScriptedResponse::json(200, previewSignature());
        // Replaces the headers that the json helper set, as this body is a PNG.
        signature.headers = {{"Content-Type", "image/png"}};
        m_server.on("GET", "/v2/me/signature", signature);
    }

private:
    test::FakePlatformServer m_server;
};

class DevicesPagePreview final : public QWidget
{
public:
    DevicesPagePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        // The role and the routes are in place before open is called, so the page can find them
        // while it is built.
        ProviderScope::of(this).provide<ActiveRole>(&m_role);
        addSignatureRoutes(m_pages.routes());
        addDevicesRoutes(m_pages.routes());
        addAppLockRoutes(m_pages.routes());
        addPermissionRoutes(m_pages.routes());
        addSafetyRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
    }

private:
    test::FakeActiveRole m_role{{.type = UserType::customer}};
    PreviewNavigator m_pages;
};

}  // namespace

QStringList devicesPreviewTargets()
{
    return {QStringLiteral("my_signature_page"),   QStringLiteral("devices_page"),
            QStringLiteral("devices_all_page"),    QStringLiteral("ai_integrations_page"),
            QStringLiteral("app_lock_page"),       QStringLiteral("permission_page"),
            QStringLiteral("safety_page"),         QStringLiteral("set_pin_sheet")};
}

QWidget *buildDevicesPreview(const QString &target, const RenderOptions &options, QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Kept by the environment, so the server outlives this function and can answer requests the
    // page sends later.
    environment.keep(std::make_unique<DevicesPreviewPlatform>(environment));
    const auto page = [&](const QString &location) {
        // Counted before the page exists, so that work already running is not taken for the page's
        // own.
        const std::size_t before = launchedRunning();
        auto *preview = new DevicesPagePreview(location, options, host);
        settleLaunchedWork(before, 3000);
        return preview;
    };
    if (target == QLatin1String("my_signature_page"))
        return page(kMySignatureRoute.path());
    if (target == QLatin1String("devices_page"))
        return page(kDevicesRoute.path());
    if (target == QLatin1String("devices_all_page"))
        return page(kDevicesAllRoute.path());
    if (target == QLatin1String("ai_integrations_page"))
        return page(kAiIntegrationsRoute.path());
    if (target == QLatin1String("app_lock_page"))
        return page(kAppLockRoute.path());
    if (target == QLatin1String("permission_page"))
        return page(kPermissionRoute.path());
    if (target == QLatin1String("safety_page")) {
        // Stored before the page is built, so that the two cylinders are there when it first reads
        // the storage.
        GetSetStorage().setMyCylinders(QStringLiteral(
            R"([{"brandName": "Nepal Gas", "nickname": "Kitchen", "quarter": "D", "year": "21"},
                {"brandName": "Prima Gas", "nickname": "Restaurant counter", "quarter": "B", "year": "30"}])"));
        return page(kSafetyRoute.path());
    }
    if (target == QLatin1String("set_pin_sheet"))
        return new SetPinSheet({}, host);
    // An unknown target gives null, though the fake server has been set up by then.
    return nullptr;
}

void registerDevicesPreviews(RenderTargetRegistry &registry)
{
    registry.add(devicesPreviewTargets(), buildDevicesPreview);
    registry.showInSheet({QStringLiteral("set_pin_sheet")});
}

}  // namespace vorna::render
