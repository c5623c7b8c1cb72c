#pragma once

#include <QString>

#include <variant>

namespace vorna {

// Nothing asked yet.
struct SettingInitial final
{
};
// The account deletion is running.
struct SettingLoading final
{
};
// The server deleted the account.
struct SettingSuccess final
{
};
// The deletion failed: the error's code, or its text for any other failure.
struct SettingError final
{
    QString message;
};

// The state of the account deletion of the settings. No value equality: every emission
// notifies.
struct SettingState final
{
    std::variant<SettingInitial, SettingLoading, SettingSuccess, SettingError> value;

    template <typename T> const T *as() const { return std::get_if<T>(&value); }
    template <typename T> bool is() const { return std::holds_alternative<T>(value); }
};

}  // namespace vorna
