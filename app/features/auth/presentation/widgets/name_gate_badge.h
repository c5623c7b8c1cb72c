#pragma once

#include <QWidget>

namespace vorna {

// The round badge over the full-name page: a check mark in the accent colour on a disc of
// the accent at 16 % opacity.
class NameGateBadge final : public QWidget
{
    Q_OBJECT

public:
    explicit NameGateBadge(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
