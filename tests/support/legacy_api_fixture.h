#pragma once

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/navigation/navigator_key.h"
#include "core/network/api_exception.h"
#include "core/network/api_services.h"
#include "core/network/legacy_auth_interceptor.h"
#include "core/session/forced_logout.h"
#include "core/session/logout_request.h"
#include "core/utils/secure_storage.h"

#include "app_fixture.h"
#include "fake_clock.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace vorna::test {

// A JWT whose "exp" lies seconds after (or, negative, before) the fake clock's present.
inline QString legacyJwt(const FakeClock &clock, qint64 seconds)
{
    return jwt({{"sub", "u1"}, {"exp", clock.now().toSecsSinceEpoch() + seconds}});
}

// What a legacy call ended in, for calls run side by side.
struct CallOutcome
{
    bool done = false;
    int status = -1;
    QString error;
};

inline QCoro::Task<void> track(QCoro::Task<ApiServices::Answer> call,
                               std::shared_ptr<CallOutcome> outcome)
{
    try {
        const ApiServices::Answer answer = co_await call;
        outcome->status = answer.status;
    } catch (const ApiException &e) {
        outcome->error = e.code() + u' ' + e.message();
    }
    outcome->done = true;
}

// The legacy API on the fake server at /v1/vorna/, with a forced logout that reports the
// session's end and its interface steps.
class LegacyApiTest : public AppFixture
{
protected:
    LegacyApiTest()
    {
        ProviderScope::of(&m_navigator).provide(&m_session);
        m_session.onEnd([this] { ++m_sessionEnds; });
        logoutRequest().setHandler(&ForcedLogout::run);
        auto &steps = ForcedLogout::interfaceSteps();
        steps.openSignIn = [this](QWidget *) { ++m_signInsOpened; };
        appNavigator().attach(&m_navigator);
    }
    ~LegacyApiTest() override
    {
        ForcedLogout::interfaceSteps() = {};
        logoutRequest().setHandler({});
        appNavigator().attach(nullptr);
    }

    static QByteArray route(const char *name) { return QByteArray("/v1/vorna/") + name + '/'; }
    QString address(const char *name) const
    {
        return m_server.baseUrl().toString() + QString::fromLatin1(route(name));
    }
    QString access() { return runTask(secureStorage().getAccessToken()); }
    QString refresh() { return runTask(secureStorage().getRefreshToken()); }

    QWidget m_navigator;
    SessionScope m_session;
    int m_sessionEnds = 0;
    int m_signInsOpened = 0;
};

}  // namespace vorna::test
