#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QVariantAnimation>

#include <vector>

namespace vorna {

enum class DotLoaderShape { hexagon, halfTriangle };

// A small looping animation of dots, centred in its box: a wave of brightness runs along
// the dots once per period. Stands still at its first frame when motion is reduced.
class DotLoader : public KitWidget
{
    Q_OBJECT

public:
    // An invalid color paints in the theme's accent.
    // Without a colour the dots take the theme's accent.
    DotLoader(DotLoaderShape shape, qreal size, std::optional<ColorRole> color,
              QWidget *parent = nullptr);

    static constexpr int kPeriodMs = 1200;

    // The dot centres, relative to the centre of a box of side size.
    static std::vector<QPointF> dotCentres(DotLoaderShape shape, qreal size);
    // Paints the loader at phase (0 to 1) centred in box.
    static void paint(QPainter &painter, const QRectF &box, DotLoaderShape shape, qreal size,
                      const QColor &color, qreal phase);

    qreal phase() const { return m_phase; }
    void setMotionReduced(bool reduced);
    QSize sizeHint() const override;

protected:
    void appearanceChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncMotion();
    DotLoaderShape m_shape;
    qreal m_size;
    std::optional<ColorRole> m_color;
    QVariantAnimation m_animation;
    qreal m_phase = 0;
};

}  // namespace vorna
