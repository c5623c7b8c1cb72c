#pragma once

#include "insurance_document_state.h"

#include "features/insurance_capture/data/repository/insurance_document_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The one upload holder of the app: every capture page follows the upload it runs. Never
// reset; its state outlives the pages.
class InsuranceDocumentCubit final : public Cubit<InsuranceDocumentState>
{
public:
    explicit InsuranceDocumentCubit(InsuranceDocumentRepository repository = {});

    // Uploading, then Uploaded with the id or Error on any failure; never throws.
    QCoro::Task<void> upload(QString filePath, QString docType);

    bool isUploading() const { return state().is<InsuranceDocumentUploading>(); }

private:
    InsuranceDocumentRepository m_repository;
};

}  // namespace vorna
