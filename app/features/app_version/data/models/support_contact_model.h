#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The platform's support contacts.
struct SupportContactModel final
{
    QString phone{};
    QString whatsapp{};
    QString email{};

    bool hasAnyChannel() const
    {
        return !phone.isEmpty() || !whatsapp.isEmpty() || !email.isEmpty();
    }

    // None when a present value is not a string.
    static std::optional<SupportContactModel> fromJson(const nlohmann::ordered_json &json);

    bool operator==(const SupportContactModel &) const = default;
};

}  // namespace vorna
