#pragma once

#include <QString>

#include <optional>

namespace vorna {

// The amount a customer types as whole rupees: spaces around it, thousands separators
// ("1,500", "1,50,000") and Devanagari digits are accepted, an empty field is 0; a fraction,
// letters or anything else gives none, so the field can be refused rather than sent as 0.
std::optional<qint64> parseClaimAmount(const QString &typed);

}  // namespace vorna
