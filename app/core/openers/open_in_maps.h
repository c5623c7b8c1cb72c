#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// Opens a Google Maps search for the point in the default browser: whether it opened.
// The label and the description do not change the link on this build. A failure of the
// link-opening service reaches the caller.
QCoro::Task<bool> openInMaps(QString label, double lat, double lng, QString description = {});

// Opens a Google Maps search for fuel stations in the default browser.
QCoro::Task<bool> searchInMaps();

// The search address for a query, encoded as an HTML form value.
QString mapSearchUrl(const QString &query);

}  // namespace vorna
