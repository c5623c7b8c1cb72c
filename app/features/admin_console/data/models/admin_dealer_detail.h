#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// A merchant's business summary: its code, name and status ("draft" when missing).
struct AdminDealerDetail final
{
    QString code{};
    QString displayName{};
    QString status = QStringLiteral("draft");

    bool isActive() const { return status == u"active"; }
    bool isDeleted() const { return status == u"deleted"; }

    // An answer that is no object fails (ModelFormatError).
    static AdminDealerDetail fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminDealerDetail &) const = default;
};

}  // namespace vorna
