#pragma once

#include "core/bloc/page_result.h"
#include "core/network/api_exception.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vorna::test {

// What a ScriptedRepository answers to one request, in the order the requests come.
struct PageReply
{
    std::chrono::milliseconds delay{0};
    std::vector<int> items{};
    bool hasMore = false;
    QString errorCode{};                   // an ApiException with this code
    const char *brokenDocument = nullptr;  // any other exception with this text
};

struct PageRequest
{
    int page;
    int pageSize;
    bool fresh;
    bool operator==(const PageRequest &) const = default;
};

struct PageScript
{
    std::deque<PageReply> replies;
    std::vector<PageRequest> requests;
    int answered = 0;
};

// A repository of pages of numbers that answers from a shared script, each answer after
// its delay on the clock in force; a short-lived copyable value like the app's
// repositories, with fresh() copies that mark their requests fresh.
class ScriptedRepository final
{
public:
    explicit ScriptedRepository(std::shared_ptr<PageScript> script)
        : m_script(std::move(script))
    {}

    ScriptedRepository fresh() const
    {
        ScriptedRepository copy = *this;
        copy.m_fresh = true;
        return copy;
    }

    QCoro::Task<vorna::PageResult<int>> page(int page, int pageSize) const
    {
        // The members are read before the first suspension only.
        const std::shared_ptr<PageScript> script = m_script;
        script->requests.push_back({page, pageSize, m_fresh});
        if (script->replies.empty())
            throw std::logic_error("a request without a scripted reply");
        const PageReply reply = script->replies.front();
        script->replies.pop_front();
        co_await vorna::Clock::current().sleep(reply.delay);
        ++script->answered;
        if (!reply.errorCode.isEmpty())
            throw vorna::ApiException(500, reply.errorCode, QString());
        if (reply.brokenDocument)
            throw std::runtime_error(reply.brokenDocument);
        co_return vorna::PageResult<int>{reply.items, reply.hasMore};
    }

private:
    std::shared_ptr<PageScript> m_script;
    bool m_fresh = false;
};

}  // namespace vorna::test
