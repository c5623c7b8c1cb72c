#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// The identity section while the account loads: a rounded block, 130 high, in the
// skeleton's colours.
class ProfilePlaceholderCard final : public KitWidget
{
    Q_OBJECT

public:
    explicit ProfilePlaceholderCard(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
