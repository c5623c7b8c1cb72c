#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// The asset that tells that the house banners ship with the application; when it is
// present, all six are taken to be.
inline const QString kHouseAdProbeAsset = QStringLiteral("asset/img/ads/house_refer_en.png");

// Whether the house banners ship with the application: false until
// detectBundledHouseAds() has found them. Process-wide.
bool houseAdsBundled();
void setHouseAdsBundled(bool bundled);

// Reads the asset manifest of the bundle (AssetManifest.json, a list of asset names) off the
// event loop and sets the flag to whether it lists the probe asset; any failure sets it to
// false. Start-up starts it once and does not wait.
QCoro::Task<void> detectBundledHouseAds();

}  // namespace vorna
