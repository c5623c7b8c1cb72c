#pragma once

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// The user's preferred locale on the server, sent through the legacy API.
class LanguageRepository
{
public:
    virtual ~LanguageRepository() = default;

    // Completes on a 2xx answer; fails otherwise.
    virtual QCoro::Task<void> updatePreferredLocale(QString code) = 0;
};

}  // namespace vorna
