#pragma once

#include "language_repository.h"

namespace vorna {

// Reports the preferred locale with the legacy API's "updatepreferredlocale" endpoint.
// Holds nothing; each call builds a legacy client.
class LegacyLanguageRepository final : public LanguageRepository
{
public:
    // POSTs {"preferredLocale": code}; completes on a 2xx answer, otherwise throws the
    // ApiException read from the answer (transport failures: "networkError").
    QCoro::Task<void> updatePreferredLocale(QString code) override;
};

}  // namespace vorna
