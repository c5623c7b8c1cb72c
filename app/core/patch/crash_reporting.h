#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <exception>

namespace vorna {

// The crash-reporting hook. This build has no crash reporter: it records nothing and
// completes at once.
QCoro::Task<void> crashRecordError(std::exception_ptr error, QString stack, QString reason);
// A line of the crash reporter's breadcrumb log; this build keeps none.
void crashBreadcrumb(const QString &message);

}  // namespace vorna
