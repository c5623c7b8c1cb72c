/*
 * Turns one repository upload into a run of states for the pages that listen: Uploading first,
 * then Uploaded or Error from the awaited outcome.
 */
#include "insurance_document_cubit.h"

namespace vorna {

InsuranceDocumentCubit::InsuranceDocumentCubit(InsuranceDocumentRepository repository)
    : Cubit(InsuranceDocumentInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> InsuranceDocumentCubit::upload(QString filePath, QString docType)
{
    const Owner owner = this->owner();
    const InsuranceDocumentRepository repository = m_repository.ownedBy(owner);
    // A QCoro task starts running when it is called, so this state goes out before the request is
    // made.
    emit(InsuranceDocumentUploading{});
    QCoro::Task<QString> uploading = asApiFailure(repository.upload(filePath, docType));
    const Outcome<QString> id = co_await owner.attempt(std::move(uploading));
    if (!id)
        co_return emit(InsuranceDocumentError{});
    emit(InsuranceDocumentUploaded{*id});
}

}  // namespace vorna
