#pragma once

#include "features/location_sharing/domain/consent_store.h"

namespace vorna {

// Consent in the secure credential store under "delivery_location_consent_v1", outside the
// session's run, so it outlives sign-outs: the value is the JSON list of the user ids that
// consented. The device-wide "yes" of earlier builds names nobody and counts for no one.
class SecureConsentStore final : public ConsentStore
{
public:
    static QString key() { return QStringLiteral("delivery_location_consent_v1"); }

    QCoro::Task<bool> hasConsented(QString userId) override;
    QCoro::Task<void> setConsented(QString userId) override;
};

}  // namespace vorna
