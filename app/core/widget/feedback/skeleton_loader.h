#pragma once

#include "core/widget/kit/kit_widget.h"

#include <QPointer>
#include <QVariantAnimation>

#include <vector>

namespace vorna {

// Covers target while content loads and draws its visible text and boxes as placeholder
// bones, with the theme's shimmer sweeping across them. Takes the pointer meant for
// target, so the placeholder cannot be used.
class SkeletonLoader final : public KitWidget
{
    Q_OBJECT

public:
    explicit SkeletonLoader(QWidget *target, QWidget *parent = nullptr);

    // The bones for the target's current layout, in this widget's coordinates; each has a
    // corner radius.
    struct Bone
    {
        QRectF rect;
        qreal radius = 0;
    };
    std::vector<Bone> bones() const;

    void setActive(bool active);
    // Stands still when reduced; the screen's choice wins over the provided one.
    void setMotionReduced(bool reduced);
    bool isActive() const { return m_active; }
    qreal shimmer() const { return m_shimmer; }

protected:
    void appearanceChanged() override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void collect(const QWidget *widget, std::vector<Bone> &bones) const;
    void syncAnimation();

    QPointer<QWidget> m_target;
    bool m_active = false;
    QVariantAnimation m_animation;
    qreal m_shimmer = 0;
};

}  // namespace vorna
