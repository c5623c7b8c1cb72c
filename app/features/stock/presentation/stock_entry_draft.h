/*
 * Holds what the stock entry sheet can close with, a filled-in draft or a confirmed deletion, as
 * one variant that the page inspects before it writes. The same draft serves a new entry, as a
 * full request, and an existing one, as a correction.
 */
#pragma once

#include "features/order/api/cylinder_brand_model.h"
#include "features/stock/api/stock_entry_request.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace vorna {

// What the stock entry sheet closes with after a valid save.
struct StockEntryDraft final
{
    CylinderBrandModel brand{};
    QString direction{};
    QString counterparty{};
    qint64 qtyFull = 0;
    qint64 qtyHalf = 0;
    qint64 qtyEmpty = 0;
    std::optional<qint64> totalPrice{};
    QString note{};
    QDateTime occurredAt{};

    StockEntryRequest request() const
    {
        return {.brandId = brand.id,
                .direction = direction,
                .counterparty = counterparty,
                .qtyFull = qtyFull,
                .qtyHalf = qtyHalf,
                .qtyEmpty = qtyEmpty,
                .totalPrice = totalPrice,
                .note = note,
                .occurredAt = occurredAt};
    }
    // Carries the three counts and the note alone, so a different brand, direction, counterparty,
    // price or time in the draft is not sent.
    StockEntryCorrection correction() const
    {
        return {.qtyFull = qtyFull, .qtyHalf = qtyHalf, .qtyEmpty = qtyEmpty, .note = note};
    }

    bool operator==(const StockEntryDraft &) const = default;
};

// The opened entry is to be deleted (confirmed in the sheet).
struct StockEntryDeleted final
{
    bool operator==(const StockEntryDeleted &) const = default;
};

using StockEntryResult = std::variant<StockEntryDraft, StockEntryDeleted>;

}  // namespace vorna
