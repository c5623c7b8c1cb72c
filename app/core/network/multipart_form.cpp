/*
 * Builds a multipart/form-data body in memory: the file part first, then the texts in the order
 * they were added. The constructor and addText draw random boundaries until one occurs in neither
 * the file's bytes nor the text values. addText may therefore change the boundary, so contentType
 * and body have to be read after the last addText to match. pictureFile reads and checks a file,
 * then uses the same constructor.
 */
#include "multipart_form.h"

#include "api_exception.h"

#include <algorithm>

#include <QFile>
#include <QRandomGenerator>

namespace vorna {

namespace {

// A name inside the quotes of Content-Disposition: quotes and line breaks encoded as the
// HTML form encoding does, so a name cannot end the header or the part.
QByteArray quotedName(const QString &name)
{
    QByteArray encoded = name.toUtf8();
    // The name a"b.png goes out as a%22b.png; a percent sign already in the name stays as it is.
    encoded.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + encoded + '"';
}

QByteArray newBoundary()
{
    // Sixteen random bytes give 32 hex digits, so the boundary has 38 characters, within the 70
    // that multipart allows.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArrayLiteral("vorna-") +
           QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex();
}

}  // namespace

MultipartForm::MultipartForm(QString field, QString fileName, QByteArray bytes,
                             QByteArray contentType)
    : m_field(std::move(field))
    , m_fileName(std::move(fileName))
    , m_bytes(std::move(bytes))
    , m_partType(std::move(contentType))
{
    do
        m_boundary = newBoundary();
    while (m_bytes.contains(m_boundary));
}

MultipartForm MultipartForm::pictureFile(QString field, QString fileName, const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ApiException(0, QStringLiteral("unknown"),
                           QStringLiteral("Cannot read the picture: ") + file.errorString());
    if (file.size() > kMaxFileBytes)
        throw ApiException(0, QStringLiteral("payloadTooLarge"),
                           QStringLiteral("The picture is too large to send"));
    // One byte more than the limit is asked for, so a file that grew after the size check is
    // refused rather than cut short.
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw ApiException(0, QStringLiteral("payloadTooLarge"),
                           QStringLiteral("The picture is too large to send"));
    // A failed read can look like a short or empty file; the error state tells them apart.
    if (file.error() != QFileDevice::NoError)
        throw ApiException(0, QStringLiteral("unknown"),
                           QStringLiteral("Cannot read the picture: ") + file.errorString());
    QByteArray type = pictureContentType(bytes);
    return MultipartForm(std::move(field), std::move(fileName), std::move(bytes), std::move(type));
}

MultipartForm &MultipartForm::addText(QString field, QString value)
{
    m_texts.emplace_back(std::move(field), value.toUtf8());
    // The new value may contain the current boundary. Each replacement is tested against the file
    // and all texts, this one included.
    while (partsContain(m_boundary))
        m_boundary = newBoundary();
    return *this;
}

bool MultipartForm::partsContain(const QByteArray &boundary) const
{
    if (m_bytes.contains(boundary))
        return true;
    return std::any_of(m_texts.begin(), m_texts.end(),
                       [&](const auto &text) { return text.second.contains(boundary); });
}

QByteArray MultipartForm::contentType() const
{
    return QByteArrayLiteral("multipart/form-data; boundary=") + m_boundary;
}

QByteArray MultipartForm::body() const
{
    QByteArray body;
    body.reserve(m_bytes.size() + 256);
    body += "--" + m_boundary + "\r\n";
    body += "Content-Disposition: form-data; name=" + quotedName(m_field) +
            "; filename=" + quotedName(m_fileName) + "\r\n";
    body += "Content-Type: " + m_partType + "\r\n\r\n";
    body += m_bytes;
    for (const auto &[field, value] : m_texts) {
        // The line break before a delimiter belongs to the delimiter, so the part before it keeps
        // its exact bytes.
        body += "\r\n--" + m_boundary + "\r\n";
        body += "Content-Disposition: form-data; name=" + quotedName(field) + "\r\n\r\n";
        body += value;
    }
    body += "\r\n--" + m_boundary + "--\r\n";
    return body;
}

QByteArray MultipartForm::pictureContentType(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("image/jpeg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("image/png");
    // RIFF is a container shared with other formats such as WAV, so the format name at offset 8,
    // after the tag and the size, decides.
    if (bytes.size() >= 12 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QByteArrayLiteral("image/webp");
    return QByteArrayLiteral("application/octet-stream");
}

}  // namespace vorna
