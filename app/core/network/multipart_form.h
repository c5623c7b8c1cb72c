#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace vorna {

// A multipart/form-data body with one file part and any text parts after it, under a
// boundary that none of their bytes contain.
class MultipartForm final
{
public:
    // Larger files are refused before they are read: a picture the server takes is far
    // smaller.
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

    MultipartForm(QString field, QString fileName, QByteArray bytes, QByteArray contentType);
    // The picture at filePath as the one part field, sent as fileName whatever the file is
    // called. Throws ApiException "payloadTooLarge" for a file over kMaxFileBytes and
    // "unknown" for one that cannot be read; nothing is sent then.
    static MultipartForm pictureFile(QString field, QString fileName, const QString &filePath);

    // A text part after the file part.
    MultipartForm &addText(QString field, QString value);

    // "multipart/form-data; boundary=…"
    QByteArray contentType() const;
    QByteArray body() const;
    const QByteArray &boundary() const { return m_boundary; }

    // The type of a JPEG, PNG or WEBP picture by its first bytes;
    // "application/octet-stream" for anything else.
    static QByteArray pictureContentType(const QByteArray &bytes);

private:
    bool partsContain(const QByteArray &boundary) const;

    QString m_field;
    QString m_fileName;
    QByteArray m_bytes;
    QByteArray m_partType;
    std::vector<std::pair<QString, QByteArray>> m_texts;
    QByteArray m_boundary;
};

}  // namespace vorna
