/*
 * Uploads one feedback as a multipart form, reading the screenshot from disk and adding the access
 * token when there is one. Local failures carry status 0 in the ApiException; a refused upload
 * carries the HTTP status.
 */
#include "feedback_repository.h"

#include "core/network/api_endpoint.h"
#include "core/network/api_exception.h"
#include "core/network/api_services.h"
#include "core/network/multipart_form.h"
#include "core/utils/secure_storage.h"

#include <QFile>

namespace vorna {

QCoro::Task<bool> FeedbackRepository::feedback(FeedbackModal modal) const
{
    QFile file(modal.imagePath);
    // Checked before reading, so an oversized file is never loaded into memory. A missing file has
    // size 0, passes this test and fails at open().
    if (file.size() > MultipartForm::kMaxFileBytes)
        throw ApiException(0, QStringLiteral("payloadTooLarge"), QString());
    if (!file.open(QIODevice::ReadOnly))
        throw ApiException(0, QStringLiteral("unknown"), file.errorString());
    const QByteArray bytes = file.readAll();
    file.close();
    // The part after the last dot gives the content type: "feedback-ab12cd.png" becomes
    // "image/png".
    const QString extension = modal.imagePath.section(u'.', -1);
    MultipartForm form(QStringLiteral("screenshot"), QStringLiteral("feedback.png"), bytes,
                       QByteArrayLiteral("image/") + extension.toUtf8());
    form.addText(QStringLiteral("feedback"), modal.feedback);
    HttpHeaders headers;
    const QString token = co_await secureStorage().getAccessTokenV2();
    if (!token.isEmpty())
        headers.set("Authorization", QByteArrayLiteral("Bearer ") + token.toUtf8());
    const ApiServices client;
    const ApiServices::Answer answer =
        co_await client.postMultipart(std::move(form), ApiEndpoint::feedbackUrl(), std::move(headers));
    if (answer.status < 200 || answer.status > 299)
        throw ApiException(answer.status, QStringLiteral("unknown"),
                           QStringLiteral("feedback upload answered %1").arg(answer.status));
    co_return true;
}

}  // namespace vorna
