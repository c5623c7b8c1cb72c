#pragma once

#include "core/widget/kit/kit_widget.h"

namespace vorna {

// The banner that pages show at the bottom while the device is offline: a wifi-off icon
// and "No Internet Connection", centred on a tinted, rounded background.
class OfflineSnack final : public KitWidget
{
    Q_OBJECT

public:
    explicit OfflineSnack(QWidget *parent = nullptr);

    QString text() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
