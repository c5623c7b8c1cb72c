#pragma once

#include "core/utils/clock.h"
#include "core/utils/connectivity_check.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

namespace vorna {

namespace engine {
class MethodChannel;
}

template <typename T> class SharedResult;

// The application's connectivity watcher: probes the internet with one plain GET (no
// application headers, no token) when it starts, at every change the system's
// connectivity plugin reports and 3 s after every result, and keeps the last result for
// 2.5 s so that holders asking in between get it or join the probe that runs.
class VornaConnectivity final : public QObject, public ConnectivityCheck
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kProbeLimit{2'000};
    static constexpr std::chrono::milliseconds kPause{3'000};
    static constexpr qint64 kCacheMs = 2'500;

    explicit VornaConnectivity(QUrl probeAddress);
    ~VornaConnectivity() override;

    // Start-up, once: the process-wide watcher with the probe address of the settings,
    // installed as the process-wide connectivity check and started.
    static VornaConnectivity &install();
    // VORNA_CONNECTIVITY_PROBE_URL of the process environment, else of the environment
    // file, else a public endpoint that answers 204.
    static QUrl probeAddress();

    // Runs the first probe and listens to the system's changes.
    void start();
    // Reachability with the 2.5 s cache; never fails.
    QCoro::Task<bool> isReachable() override;
    bool lastResult() const { return m_last; }

Q_SIGNALS:
    // Every probe's result.
    void reachabilityResult(bool reachable);

private:
    static QCoro::Task<bool> probe(QUrl address);
    QCoro::Task<nlohmann::ordered_json> handleCall(QString method,
                                                   nlohmann::ordered_json arguments);
    QCoro::Task<void> test();
    void publish(bool reachable);
    void scheduleTest();

    QUrl m_probeAddress;
    std::unique_ptr<engine::MethodChannel> m_channel;
    bool m_last = false;
    std::optional<qint64> m_lastAtMs;
    std::optional<bool> m_published;
    std::shared_ptr<SharedResult<bool>> m_inFlight;
    std::optional<Clock::TimerId> m_nextTest;
};

}  // namespace vorna
