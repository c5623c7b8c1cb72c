/*
 * Turns a caller's key into a file name and writes the fetched CSV statement to the temporary
 * folder under it.
 */
#include "credit_statement_export.h"

#include "core/network/api_exception.h"

#include <QDir>
#include <QSaveFile>

namespace vorna {

QString creditStatementFileName(const QString &key)
{
    // The key "a/b 12" becomes "ab12", so no path separator reaches the name.
    QString safe;
    for (const QChar c : key) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            safe.append(c);
    }
    return QStringLiteral("vorna-statement-") + safe + QStringLiteral(".csv");
}

QCoro::Task<QString> writeCreditStatement(CreditRepository repository, QString dealerId, QString q,
                                          QString aging, QString fileKey)
{
    const CreditStatementLink link = co_await repository.statementLink(dealerId, q, aging);
    const QString csv = co_await repository.fetchStatementCsv(link.url);
    const QString path = QDir(QDir::tempPath()).filePath(creditStatementFileName(fileKey));
    QSaveFile file(path);
    const QByteArray bytes = csv.toUtf8();
    // QSaveFile replaces the target only in commit(), so a failure in an earlier step of this
    // chain leaves the previous statement as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ApiException(0, QStringLiteral("statementNotWritten"), file.errorString());
    co_return path;
}

}  // namespace vorna
