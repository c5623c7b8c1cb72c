#include "api_path.h"

#include "api_exception.h"

#include <QUrl>

namespace vorna {

QString apiPath(std::initializer_list<QString> segments)
{
    QString path;
    for (const QString &segment : segments) {
        // Qt would drop these from the path, and the request would reach another resource.
        if (segment.isEmpty() || segment == u'.' || segment == QLatin1String(".."))
            throw ApiException(0, QStringLiteral("invalidParameter"),
                               QStringLiteral("A path segment must not be empty, \".\" or \"..\""));
        path += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    return path.isEmpty() ? QStringLiteral("/") : path;
}

}  // namespace vorna
