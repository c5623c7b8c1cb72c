#pragma once

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace vorna {

// Form field checks: none when the text is acceptable, else the message in the current
// language. A null text counts as empty.
std::optional<QString> phoneValidator(const QWidget *context, const QString &text);
std::optional<QString> urlValidator(const QWidget *context, const QString &text);
std::optional<QString> emailValidator(const QWidget *context, const QString &text);
std::optional<QString> nameValidator(const QWidget *context, const QString &text);
// Also rejects a text of blanks only.
std::optional<QString> requiredValidator(const QWidget *context, const QString &text);

}  // namespace vorna
