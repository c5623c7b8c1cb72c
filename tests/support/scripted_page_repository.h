#pragma once

#include "core/bloc/page_result.h"
#include "core/network/api_exception.h"
#include "core/utils/clock.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vorna::test {

// What a ScriptedRepository answers to one request, in the order the requests come.
struct PageReply
{
    std::chrono::milliseconds delay{0};
    std::vector<int> items{};
    bool hasMore = false;
    std::optional<int> page{};             // the page the answer says it is
    int total = 0;                         // the summary of a counted page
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
        const PageReply reply = co_await answer(m_script, page, pageSize, m_fresh);
        co_return vorna::PageResult<int>{reply.items, reply.hasMore, reply.page};
    }

    // A page whose summary is the reply's total.
    QCoro::Task<vorna::PageResult<int, int>> countedPage(int page, int pageSize) const
    {
        const PageReply reply = co_await answer(m_script, page, pageSize, m_fresh);
        co_return vorna::PageResult<int, int>{reply.items, reply.hasMore, reply.page, reply.total};
    }

private:
    static QCoro::Task<PageReply> answer(std::shared_ptr<PageScript> script, int page, int pageSize,
                                         bool fresh)
    {
        script->requests.push_back({page, pageSize, fresh});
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
        co_return reply;
    }

    std::shared_ptr<PageScript> m_script;
    bool m_fresh = false;
};

}  // namespace vorna::test
