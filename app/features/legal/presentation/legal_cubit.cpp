#include "legal_cubit.h"

namespace vorna {

namespace {

// Any failure of the read or the acceptance, also a document of the wrong shape, as an
// ApiException with its code.
template <typename T> QCoro::Task<T> asApiFailure(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            co_return;
        } else {
            T value = co_await task;
            co_return value;
        }
    } catch (const ApiException &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    throw ApiException(0, errorCodeOf(failure), QString());
}

}  // namespace

LegalCubit::LegalCubit(LegalRepository repository)
    : Cubit<LegalState>(LegalState{})
    , m_repository(std::move(repository))
{}

void LegalCubit::load()
{
    launch(loadDocuments(m_repository));
}

QCoro::Task<void> LegalCubit::refresh()
{
    return loadDocuments(m_repository.fresh());
}

QCoro::Task<void> LegalCubit::loadDocuments(LegalRepository repository)
{
    const Owner owner = this->owner();
    emit(LegalState{LegalLoading{}});
    QCoro::Task<LegalDocumentsResult> fetched = asApiFailure(repository.fetch());
    Outcome<LegalDocumentsResult> result = co_await owner.attempt(std::move(fetched));
    if (!result)
        co_return emit(LegalState{LegalError{result.error().code()}});
    emit(LegalState{LegalLoaded{.pending = std::move(result->pending),
                                .accepted = std::move(result->accepted)}});
}

QCoro::Task<void> LegalCubit::accept(LegalDocumentModel document)
{
    const Owner owner = this->owner();
    const LegalRepository repository = m_repository;
    QCoro::Task<void> accepted =
        asApiFailure(repository.accept(document.contentType, document.role));
    co_await owner.call(std::move(accepted));
    co_await owner.call(loadDocuments(repository));
}

}  // namespace vorna
