#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// The role page's emblem: a rounded square, lighter than the brand background, showing the
// person icon. Decoration only.
class RoleTile final : public KitWidget
{
    Q_OBJECT

public:
    explicit RoleTile(QWidget *parent = nullptr);

    void setPageScale(qreal scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_scale = 1;
};

}  // namespace vorna
