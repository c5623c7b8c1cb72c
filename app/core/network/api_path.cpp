#include "api_path.h"

#include <QUrl>

namespace vorna {

QString apiPath(std::initializer_list<QString> segments)
{
    QString path;
    for (const QString &segment : segments)
        path += u'/' + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return path.isEmpty() ? QStringLiteral("/") : path;
}

}  // namespace vorna
