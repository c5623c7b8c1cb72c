#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class IgnitingFlame;

// The round my-location button over the map: a raised circle with the location icon, or the
// flame while the position is looked up, when it takes no taps.
class MyLocationButton final : public KitPressable
{
    Q_OBJECT

public:
    static constexpr int kSide = 48;

    explicit MyLocationButton(std::function<void()> onTap, QWidget *parent = nullptr);

    bool isBusy() const { return m_busy; }
    void setBusy(bool busy);
    void setLabel(const QString &label);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    IgnitingFlame *m_flame;
    bool m_busy = false;
};

}  // namespace vorna
