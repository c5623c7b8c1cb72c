#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// One of the map's zoom buttons: a raised white square with a plus or minus icon, one
// button for assistive technology named "Zoom in" or "Zoom out".
class MapZoomButton final : public KitPressable
{
    Q_OBJECT

public:
    enum class Direction { in, out };

    MapZoomButton(Direction direction, std::function<void()> onTap, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void readTexts();

    Direction m_direction;
};

}  // namespace vorna
