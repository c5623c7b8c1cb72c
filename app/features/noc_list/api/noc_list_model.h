#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// One line of the gas-buyers record.
struct NocListRow final
{
    qint64 serial = 0;
    // The Gregorian business day, "yyyy-MM-dd".
    QString businessDate{};
    QString name{};
    QString address{};
    QString phone{};
    qint64 qty = 0;
    qint64 rate = 0;
    qint64 amount = 0;
    bool signed_ = false;
    // Name or phone missing: filled in by hand on the printout.
    bool missingContact = false;

    // A numeric field holding anything but a number throws ModelFormatError.
    static NocListRow fromMap(const nlohmann::ordered_json &map);

    bool operator==(const NocListRow &) const = default;
};

// The record of one date range with its totals and what the printout carries.
struct NocList final
{
    std::vector<NocListRow> rows{};
    qint64 qty = 0;
    qint64 amount = 0;
    qint64 orderCount = 0;
    bool hasSignature = false;
    bool hasStamp = false;
    bool hasAddress = false;

    // A "rows" element or a "totals" that is not an object, or a field of the wrong kind,
    // throws ModelFormatError.
    static NocList fromMap(const nlohmann::ordered_json &map);

    bool operator==(const NocList &) const = default;
};

// A number of rupees to the nearest whole one, halves away from zero (-250.5 gives -251).
qint64 nocWholeRupees(double value);

}  // namespace vorna
