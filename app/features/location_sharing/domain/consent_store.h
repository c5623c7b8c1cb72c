#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// Whether an agent agreed to share their position during deliveries. Consent belongs to the
// user who gave it, so another agent on the same computer is asked again.
class ConsentStore
{
public:
    virtual ~ConsentStore() = default;
    // False when the store cannot be read.
    virtual QCoro::Task<bool> hasConsented(QString userId) = 0;
    // A failed write is ignored.
    virtual QCoro::Task<void> setConsented(QString userId) = 0;
};

}  // namespace vorna
