// The service-area editor with a stored area, a shop pin and two neighbours' areas, on a page
// of its own as the merchant's page shows it.
#include "features/service_area/api/service_area_editor.h"

#include "core/frame/vorna_scaffold.h"
#include "core/theme/kit_metrics.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include <QVBoxLayout>

namespace vorna::render {

namespace {

// Nothing is awaited here, so the task finishes without a network. The corners are latitude first
// and without a closing repeat: a rectangle and a triangle.
QCoro::Task<std::vector<AdminServiceAreaOutline>> neighbours()
{
    co_return std::vector<AdminServiceAreaOutline>{
        {.id = "d2", .displayName = "Jyoti Gas",
         .ring = {{27.700, 85.335}, {27.700, 85.350}, {27.715, 85.350}, {27.715, 85.335}}},
        {.id = "d3", .displayName = "Nepal Gas Depot",
         .ring = {{27.725, 85.300}, {27.735, 85.315}, {27.740, 85.300}}}};
}

// Drops the corners and the shop and tells 0 waiting customers, so a save completes without
// storing anything.
QCoro::Task<int> savedNowhere(QList<GeoPoint>, std::optional<GeoPoint>)
{
    co_return 0;
}

QWidget *buildServiceAreaPreview(const QString &, const RenderOptions &, QWidget *host)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    // The layout gives the editor its parent, content. The four corners already run
    // counter-clockwise.
    column->addWidget(new ServiceAreaEditor(
        {.dealerId = "d1",
         .ring = QList<GeoPoint>{{27.705, 85.310}, {27.700, 85.325}, {27.712, 85.330}, {27.718, 85.315}},
         .save = &savedNowhere,
         .loadOthers = &neighbours}));
    // Takes the spare height, so the editor stays at the top.
    column->addStretch(1);
    auto *page = new VornaScaffold({.body = VornaScaffold::scrollingBody(content)}, host);
    // The condition is never true, so only the limit of 300 ends the wait.
    settleUntil([] { return false; }, 300);
    return page;
}

}  // namespace

void registerServiceAreaPreviews(RenderTargetRegistry &registry)
{
    // Hands over the builder function; no page is built here.
    registry.add({QStringLiteral("service_area_editor")}, buildServiceAreaPreview);
}

}  // namespace vorna::render
