#include "loyalty_ledger_row.h"

#include <QPainter>

namespace vorna {

LoyaltyLedgerRow::LoyaltyLedgerRow(LoyaltyLedgerItem item, QWidget *parent)
    : KitWidget(parent)
    , m_item(std::move(item))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int LoyaltyLedgerRow::heightForWidth(int width) const
{
    return LedgerRowGeometry::measure(text(), width, textScale(), this).height;
}

QSize LoyaltyLedgerRow::sizeHint() const
{
    const int width = this->width() > 0 ? this->width() : 360;
    return {width, heightForWidth(width)};
}

void LoyaltyLedgerRow::readTextKeys()
{
    const LedgerRowText shown = text();
    setAccessibleName(shown.label + u' ' + shown.points + u' ' + shown.time);
    updateGeometry();
    update();
}

void LoyaltyLedgerRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const LedgerRowText shown = text();
    LedgerRowGeometry::measure(shown, width(), textScale(), this)
        .paint(painter, shown, width(), textScale(), this);
}

}  // namespace vorna
