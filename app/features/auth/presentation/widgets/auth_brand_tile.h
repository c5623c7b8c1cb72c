#pragma once

#include <QWidget>

namespace vorna {

// The brand mark of 84 in a rounded square of 130 on the primary colour.
class AuthBrandTile final : public QWidget
{
    Q_OBJECT

public:
    explicit AuthBrandTile(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
