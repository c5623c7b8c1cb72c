/*
 * Carries the user's legal documents to and from the server, and lets a fetch be started early and
 * awaited later. startFetch() launches fetchInto(), which puts the outcome, a result or the
 * exception, into a SharedResult; wait() hands that same outcome to its caller.
 */
#include "legal_repository.h"

#include "core/bloc/owner.h"
#include "core/network/api_path.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// The repository comes by value so that it lives in the coroutine's frame: a caller may start the
// fetch from a temporary.
QCoro::Task<void> fetchInto(LegalRepository repository, PendingLegalDocuments pending)
{
    std::optional<LegalDocumentsResult> result;
    std::exception_ptr failure;
    try {
        result.emplace(co_await repository.fetch());
    } catch (...) {
        failure = std::current_exception();
    }
    // Delivered outside the try, so an exception from complete() is not taken for a failed fetch.
    if (result)
        pending->complete(std::move(*result));
    else
        pending->fail(failure);
}

}  // namespace

QCoro::Task<LegalDocumentsResult> LegalRepository::fetch() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer =
        co_await client.get(QStringLiteral("/me/legal-documents"));
    co_return LegalDocumentsResult::fromMap(answer);
}

PendingLegalDocuments LegalRepository::startFetch() const
{
    auto pending = std::make_shared<SharedResult<LegalDocumentsResult>>();
    launch(fetchInto(*this, pending));
    return pending;
}

QCoro::Task<LegalDocumentsResult> LegalRepository::wait(PendingLegalDocuments pending)
{
    SharedAwaiter<LegalDocumentsResult> shared{std::move(pending)};
    co_return co_await shared;
}

QCoro::Task<void> LegalRepository::accept(QString contentType, QString role) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("me"), QStringLiteral("legal-documents"),
                                  contentType, QStringLiteral("accept")});
    nlohmann::ordered_json body = {{"role", role.toStdString()}};
    co_await client.post(path, std::move(body));
}

}  // namespace vorna
