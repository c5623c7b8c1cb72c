/*
 * Sends one picture as a multipart form and reduces the JSON answer to the new document's id, so a
 * caller gets either a non-empty id or an exception.
 */
#include "insurance_document_repository.h"

#include "core/network/json_read.h"
#include "core/network/multipart_form.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<QString> InsuranceDocumentRepository::upload(QString filePath, QString docType) const
{
    const ApiServiceV2 client = api();
    MultipartForm form = MultipartForm::pictureFile(QStringLiteral("file"),
                                                    QStringLiteral("insurance.jpg"), filePath);
    form.addText(QStringLiteral("docType"), docType);
    const QString path = QStringLiteral("/documents");
    // The form is moved into the request, so every part has to be added before this.
    const nlohmann::ordered_json answer = co_await client.postMultipart(path, std::move(form));
    if (!answer.is_object())
        throw ModelFormatError("answer");
    // An id the caller could not name the document by is no upload.
    QString id = json_read::text(answer, "id");
    if (id.isEmpty())
        throw ModelFormatError("id");
    co_return id;
}

}  // namespace vorna
