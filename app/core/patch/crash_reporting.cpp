/*
 * Accepts errors and breadcrumbs and drops them, so that callers can report without first asking
 * whether a reporter exists.
 */
#include "crash_reporting.h"

namespace vorna {

QCoro::Task<void> crashRecordError(std::exception_ptr error, QString stack, QString reason)
{
    Q_UNUSED(error);
    Q_UNUSED(stack);
    Q_UNUSED(reason);
    co_return;
}

void crashBreadcrumb(const QString &message)
{
    Q_UNUSED(message);
}

}  // namespace vorna
