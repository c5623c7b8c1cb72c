/*
 * Lets tests script the fake server's answers, count the requests it received, and turn a task's
 * expected ApiException into a value to inspect.
 */
#pragma once

#include "core/network/api_exception.h"
#include "core/network/api_service_v2.h"
#include "core/network/http_cache.h"
#include "core/utils/secure_storage.h"

#include "app_fixture.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace vorna::test {

// ApiServiceV2 against the fake server, with the routes written without the "/v2" prefix.
class ApiFixture : public AppFixture
{
protected:
    using Json = nlohmann::ordered_json;

    void answer(const QByteArray &method, const QByteArray &path, int status, QByteArray body)
    {
        m_server.on(method, "/v2" + path, ScriptedResponse::json(status, std::move(body)));
    }
    int count(const QByteArray &method, const QByteArray &path) const
    {
        return m_server.requestCount(method, "/v2" + path);
    }
    // Runs the task to its end and returns the exception by value. If none is thrown, the test is
    // marked as failed and the status of -1 matches no HTTP status.
    ApiException failureOf(QCoro::Task<Json> task)
    {
        try {
            runTask(std::move(task));
        } catch (const ApiException &e) {
            return e;
        }
        ADD_FAILURE() << "no ApiException";
        return ApiException(-1, {}, {});
    }
};

}  // namespace vorna::test
