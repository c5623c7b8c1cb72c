#pragma once

#include "core/widget/kit/kit_widget.h"

class QVBoxLayout;

namespace vorna {

// The body of an order sheet opened on a transparent background: the card surface with its
// two upper corners rounded by 10, a column of content that scrolls when the window leaves
// too little room.
class OrderSheetSurface : public KitWidget
{
    Q_OBJECT

public:
    explicit OrderSheetSurface(QWidget *parent = nullptr);

protected:
    QVBoxLayout *column() const { return m_column; }
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

}  // namespace vorna
