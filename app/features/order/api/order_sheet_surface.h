#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

namespace vorna {

// The body of an order sheet opened on a transparent background: the card surface with its
// two upper corners rounded by 10, a column of content that scrolls when the window leaves
// too little room, above the sheet's actions.
class OrderSheetSurface : public VornaSheetBody
{
    Q_OBJECT

public:
    explicit OrderSheetSurface(QWidget *parent = nullptr, Args args = {});

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
