#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One credit account (a khata) a dealer keeps with a customer: money, cylinders, deposit
// held and the dealer's cylinders lent out. Money in whole rupees.
struct CreditAccountModel final
{
    QString id{};
    QString dealerId{};
    QString contactPhone{};
    QString name{};
    QString address{};
    std::optional<qint64> limitAmount{};
    std::optional<qint64> rate{};
    qint64 balance = 0;
    qint64 cylinders = 0;
    qint64 ageDays = 0;
    qint64 depositHeld = 0;
    qint64 lentOut = 0;
    std::optional<QDateTime> lentSince{};
    std::optional<QString> dealerName{};

    // Texts in their text form ("id", else "_id"); numbers truncated, a number field of
    // another kind or beyond 64 bits throws ModelFormatError; a date that does not parse is
    // absent.
    static CreditAccountModel fromMap(const nlohmann::ordered_json &map);

    // The name, or the phone when there is none.
    QString displayName() const { return name.isEmpty() ? contactPhone : name; }

    bool operator==(const CreditAccountModel &) const = default;
};

}  // namespace vorna
