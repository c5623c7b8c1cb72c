#include "admin_ads_repository.h"

#include "core/network/api_exception.h"
#include "core/network/api_path.h"
#include "core/network/json_read.h"
#include "core/network/multipart_form.h"

#include <nlohmann/json.hpp>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// The banner as a JPEG of quality 90, no wider than the limit; empty for a file that is no
// picture.
QByteArray bannerJpeg(const QString &filePath)
{
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > AdminAdsRepository::kMaxBannerWidth)
        image = image.scaledToWidth(AdminAdsRepository::kMaxBannerWidth, Qt::SmoothTransformation);
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        opaque.setDevicePixelRatio(image.devicePixelRatio());
        QPainter(&opaque).drawImage(0, 0, image);
        image = opaque;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The picked file's own name with the extension of what is sent; "banner.jpg" for none.
QString bannerFileName(const QString &filePath)
{
    const QString base = QFileInfo(filePath).completeBaseName();
    return base.isEmpty() ? QStringLiteral("banner.jpg") : base + QStringLiteral(".jpg");
}

Json adActiveBody(bool active)
{
    return Json{{"isActive", active}};
}

}  // namespace

QCoro::Task<std::vector<AdminAdModel>> AdminAdsRepository::list() const
{
    const ApiServiceV2 client = api();
    Json query = Json::object();
    query["limit"] = kListLimit;
    const Json answer = co_await client.get(QStringLiteral("/admin/ads"), std::move(query));
    co_return adminAdsOf(answer);
}

QCoro::Task<QString> AdminAdsRepository::uploadImage(QString filePath) const
{
    const ApiServiceV2 client = api();
    QByteArray jpeg = bannerJpeg(filePath);
    if (jpeg.isEmpty())
        throw ApiException(0, QStringLiteral("imageUnreadable"), QString());
    MultipartForm form(QStringLiteral("file"), bannerFileName(filePath), std::move(jpeg),
                       QByteArrayLiteral("image/jpeg"));
    const Json answer = co_await client.postMultipart(QStringLiteral("/admin/ads/image"),
                                                      std::move(form));
    const Json *url = json_read::member(answer, "url");
    if (!answer.is_object() || !url || !url->is_string())
        throw ModelFormatError("url");
    co_return QString::fromStdString(url->get<std::string>());
}

QCoro::Task<void> AdminAdsRepository::setActive(QString id, bool active) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("admin"), QStringLiteral("ads"), id});
    Json body = adActiveBody(active);
    co_await client.patch(path, std::move(body));
}

QCoro::Task<void> AdminAdsRepository::create(AdminAdDraft draft) const
{
    const ApiServiceV2 client = api();
    Json body = Json::parse(draft.toJson());
    co_await client.post(QStringLiteral("/admin/ads"), std::move(body));
}

}  // namespace vorna
