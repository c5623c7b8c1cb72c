#pragma once

#include "features/setting/api/address_state.h"

#include <QString>

namespace vorna {

// The text message of an order sent by SMS: the greeting, the position as a map link (or
// the label), the address details and the request to call back.
QString offlineOrderMessage(const QString &locationLabel, const QString &coordinateText,
                            const AddressState &address, const QString &mapSite);

// The map site the message links to: the setting VORNA_MAP_SITE_URL, else Google Maps.
QString offlineOrderMapSite();

// "sms:" and the recipient, then "?body=" and the body, each percent-encoded so that
// neither can add a query key or a fragment; without a body, "sms:" and the recipient.
QString smsLink(const QString &recipient, const QString *body = nullptr);

}  // namespace vorna
