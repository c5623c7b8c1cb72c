#pragma once

#include "features/credit/api/credit_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// "vorna-statement-" and key (a dealer id or a phone) with every character but letters,
// digits, "-" and "_" left out, then ".csv".
QString creditStatementFileName(const QString &key);

// Asks for the statement of the accounts that q and aging select, fetches its CSV and writes
// it whole, in place of any earlier one, to creditStatementFileName(fileKey) in the temporary
// folder; the file's path. Throws what the repository throws, and ApiException
// "statementNotWritten" when the file cannot be written (nothing half-written stays).
QCoro::Task<QString> writeCreditStatement(CreditRepository repository, QString dealerId, QString q,
                                          QString aging, QString fileKey);

}  // namespace vorna
