/*
 * Loads the documents and accepts one at a time, publishing LegalState values to the pages. load()
 * and refresh() share loadDocuments(), and accept() ends with it too, so the lists come from the
 * server after each change.
 */
#include "legal_cubit.h"

#include "core/bloc/owner.h"

namespace vorna {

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

// Every load emits LegalLoading first, then a single LegalError or LegalLoaded; a failed fetch
// becomes a state, not an exception.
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

// A failed acceptance throws to the caller and skips the reload, leaving the current state
// untouched.
QCoro::Task<void> LegalCubit::accept(LegalDocumentModel document)
{
    const Owner owner = this->owner();
    const LegalRepository repository = m_repository.ownedBy(owner);
    QCoro::Task<void> accepted =
        asApiFailure(repository.accept(document.contentType, document.role));
    co_await owner.call(std::move(accepted));
    co_await owner.call(loadDocuments(repository));
}

}  // namespace vorna
