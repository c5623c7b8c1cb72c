#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace vorna {

// What the catalog forms accept, each none for a text it refuses.
// A whole number, a sign allowed.
std::optional<qint64> catalogWholeNumber(const QString &text);
// A number (decimals allowed) above 0.
std::optional<double> catalogPositiveNumber(const QString &text);

}  // namespace vorna
