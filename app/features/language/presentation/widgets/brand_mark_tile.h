#pragma once

#include <QWidget>

namespace vorna {

// The brand mark of 56·s in a rounded square of 88·s (corner radius 20·s) with a soft drop
// shadow, in the primary and accent colours of the theme in force.
class BrandMarkTile final : public QWidget
{
    Q_OBJECT

public:
    explicit BrandMarkTile(QWidget *parent = nullptr);

    void setPageScale(qreal scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_scale = 1;
};

}  // namespace vorna
