/*
 * Finds out whether the house banners are in the asset bundle and keeps the answer in one
 * process-wide flag. A pool thread reads and parses the manifest, while the coroutine awaits the
 * result and then sets the flag.
 */
#include "house_ads.h"

#include "core/illustration/asset_bundle.h"
#include "core/utils/background_pool.h"
#include "core/utils/json_parse.h"

#include <QCoro/QCoroFuture>
#include <nlohmann/json.hpp>

#include <QFile>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>

namespace vorna {

namespace {

// Set on the event loop only: the manifest is read on a worker, the answer comes back here.
bool &houseAdsFlag()
{
    static bool flag = false;
    return flag;
}

bool manifestListsProbe(const QString &manifestPath)
{
    QFile file(manifestPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The catch-all turns any exception from parsing into false, so the worker can still add its
    // result and finish the promise that the coroutine awaits.
    try {
        const nlohmann::ordered_json manifest = parseJson(file.readAll());
        if (!manifest.is_array())
            return false;
        const std::string probe = kHouseAdProbeAsset.toStdString();
        for (const nlohmann::ordered_json &asset : manifest) {
            if (asset.is_string() && asset.get<std::string>() == probe)
                return true;
        }
    } catch (...) {
    }
    return false;
}

}  // namespace

bool houseAdsBundled()
{
    return houseAdsFlag();
}

void setHouseAdsBundled(bool bundled)
{
    houseAdsFlag() = bundled;
}

QCoro::Task<void> detectBundledHouseAds()
{
    const QString manifest = AssetBundle::path(QStringLiteral("AssetManifest.json"));
    // QPromise can be moved but not copied; sharing it lets the lambda be copied and keeps the
    // promise alive until the worker is done.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> reading = promise->future();
    promise->start();
    backgroundPool().start([promise, manifest] {
        promise->addResult(manifestListsProbe(manifest));
        promise->finish();
    });
    const bool listed = co_await reading;
    setHouseAdsBundled(listed);
}

}  // namespace vorna
