#pragma once


#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// The user's preferred locale on the server, reported through the legacy API. A plain
// value: copy it freely; every call builds its own legacy client.
class LanguageRepository final
{
public:
    // POSTs {"preferredLocale": code} to "updatepreferredlocale/"; completes on a 2xx
    // answer, otherwise throws the ApiException read from the answer (a transport
    // failure: "networkError").
    QCoro::Task<void> updatePreferredLocale(QString code) const;
};

}  // namespace vorna
