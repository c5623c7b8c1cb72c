#pragma once

#include <QByteArray>
#include <QString>

namespace vorna {

// A multipart/form-data body with one file part, under a boundary that the file's bytes
// do not contain.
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

    // "multipart/form-data; boundary=…"
    QByteArray contentType() const;
    QByteArray body() const;
    const QByteArray &boundary() const { return m_boundary; }

    // The type of a JPEG, PNG or WEBP picture by its first bytes;
    // "application/octet-stream" for anything else.
    static QByteArray pictureContentType(const QByteArray &bytes);

private:
    QString m_field;
    QString m_fileName;
    QByteArray m_bytes;
    QByteArray m_partType;
    QByteArray m_boundary;
};

}  // namespace vorna
