#pragma once

#include "features/loyalty/api/loyalty_ledger_item.h"

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace vorna {

// One movement of the ledger as a row shows it: the label (the note, else the kind's word),
// the time in Nepal and the signed points.
struct LedgerRowText final
{
    QString label{};
    QString time{};
    QString points{};
    bool negative = false;

    static LedgerRowText of(const LoyaltyLedgerItem &item, const QWidget *context);
    bool operator==(const LedgerRowText &) const = default;
};

// Where a row of width puts its texts at a text scale: the label (wrapped) over the time on
// the left, the points on the right, a divider line along its bottom.
struct LedgerRowGeometry final
{
    int height = 0;
    QRectF label{};
    QRectF time{};
    QRectF points{};

    // In the theme in force at context.
    static LedgerRowGeometry measure(const LedgerRowText &text, int width, qreal scale,
                                     const QWidget *context);
    // The origin of painter is the row's top left.
    void paint(QPainter &painter, const LedgerRowText &text, int width, qreal scale,
               const QWidget *context) const;
};

}  // namespace vorna
