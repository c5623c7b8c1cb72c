#pragma once

#include "kit_toggle.h"

namespace vorna {

// A painted on/off track with a round thumb; the two kit switches differ in size, motion
// and shadow.
class KitSwitch : public KitToggle
{
    Q_OBJECT

public:
    struct Geometry
    {
        QSize track;
        int padding = 3;
        int thumb = 22;
        bool thumbShadow = false;
    };

    KitSwitch(Geometry geometry, bool value, OnChanged onChanged, int durationMs,
              QEasingCurve curve, QWidget *parent = nullptr);

    // The thumb's left edge at the current progress.
    qreal thumbX() const;
    QColor trackColor() const;
    // The track of an "on" switch: the brand colour, readable as a boundary on card and page.
    static QColor onTrackColor(const VornaTheme &theme);

    QSize sizeHint() const override { return m_geometry.track; }

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual qreal paintOpacity() const { return 1; }

private:
    Geometry m_geometry;
};

}  // namespace vorna
