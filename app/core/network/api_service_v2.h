#pragma once

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <utility>

namespace vorna {

class HttpHandler;
class HttpInterceptor;
class SecureStorage;

// The client of the platform's current REST API. One per repository, cheap to build; the
// process shares one main client, the memory GET cache, the in-flight GETs and the token
// refresh. Failures are thrown as ApiException.
class ApiServiceV2 final
{
public:
    ApiServiceV2();
    ~ApiServiceV2();

    QCoro::Task<nlohmann::ordered_json> get(QString path, bool forceRefresh = false);
    // query: a map, sent as the query string.
    QCoro::Task<nlohmann::ordered_json> get(QString path, nlohmann::ordered_json query,
                                            bool forceRefresh = false);
    QCoro::Task<nlohmann::ordered_json> post(QString path);
    QCoro::Task<nlohmann::ordered_json> post(QString path, nlohmann::ordered_json data);
    QCoro::Task<nlohmann::ordered_json> put(QString path, nlohmann::ordered_json data);
    QCoro::Task<nlohmann::ordered_json> patch(QString path, nlohmann::ordered_json data);
    // The DELETE method.
    QCoro::Task<nlohmann::ordered_json> del(QString path);
    // The raw body; no memory cache and no merging.
    QCoro::Task<QByteArray> getBytes(QString path);
    QCoro::Task<QByteArray> getBytes(QString path, nlohmann::ordered_json query);

    // Runs action(); every get made until its task completes skips the memory cache
    // (it still merges with an identical GET in flight and refreshes the entry).
    template <typename Action> static auto forceFresh(Action action) -> decltype(action())
    {
        ForceFreshScope scope;
        auto task = action();
        return holdForceFresh(std::move(task), std::move(scope));
    }

    static void clearMemoryCache();
    // The next ApiServiceV2 reads the API address again.
    static void resetSharedClient();
    // The network inspector's recorder, placed after the disk cache in the main client's
    // chain when the client is next built; null for none.
    static void setInspectorRecorder(std::shared_ptr<HttpInterceptor> recorder);

    struct Client
    {
        QUrl base;
        std::shared_ptr<HttpHandler> http;
    };
    struct Call;
    struct Answer;
    enum class RefreshOutcome { refreshed, unavailable, rejected };

private:
    class ForceFreshScope final
    {
    public:
        ForceFreshScope() { ++s_forceFreshDepth; }
        ForceFreshScope(ForceFreshScope &&other) noexcept
            : m_active(std::exchange(other.m_active, false))
        {}
        ForceFreshScope(const ForceFreshScope &) = delete;
        ForceFreshScope &operator=(const ForceFreshScope &) = delete;
        ForceFreshScope &operator=(ForceFreshScope &&) = delete;
        ~ForceFreshScope()
        {
            if (m_active)
                --s_forceFreshDepth;
        }

    private:
        bool m_active = true;
    };

    template <typename T>
    static QCoro::Task<T> holdForceFresh(QCoro::Task<T> task, ForceFreshScope scope)
    {
        const ForceFreshScope held = std::move(scope);
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            co_return co_await task;
    }

    QCoro::Task<nlohmann::ordered_json>
    getCached(QString path, std::optional<nlohmann::ordered_json> query, bool forceRefresh);
    QCoro::Task<nlohmann::ordered_json> write(QByteArray method, QString path,
                                              std::optional<nlohmann::ordered_json> data);
    QCoro::Task<QByteArray> bytes(QString path, std::optional<nlohmann::ordered_json> query);
    QCoro::Task<Answer> handle(Call call, bool isRetry);
    QCoro::Task<void> refreshIfExpiring();
    QCoro::Task<RefreshOutcome> tryRefresh();
    QCoro::Task<RefreshOutcome> doRefresh();
    QCoro::Task<Answer> send(const Client &client, Call call);
    QCoro::Task<QString> cacheKey(QString path, std::optional<nlohmann::ordered_json> query);

    static inline int s_forceFreshDepth = 0;

    std::shared_ptr<const Client> m_main;
    Client m_refresh;
    SecureStorage &m_store;
};

}  // namespace vorna
