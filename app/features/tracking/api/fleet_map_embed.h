#pragma once

class QWidget;

namespace vorna {

struct FleetMapRequest;

// The fleet map of request as a page for another page to hold, with header (taken over, may
// be null) above its body: what "/FleetMapPage" shows, under a header of the caller's.
QWidget *makeFleetMapPage(FleetMapRequest request, QWidget *header, QWidget *parent);
// Refreshes the list of a page made by makeFleetMapPage; nothing while a refresh runs.
void refreshFleetMap(QWidget *page);

}  // namespace vorna
