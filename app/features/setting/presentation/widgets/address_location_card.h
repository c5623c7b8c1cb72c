#pragma once

#include "core/widget/kit/kit_pressable.h"

#include <optional>

namespace vorna {

class KitText;
class VornaMap;
class GeoPoint;

// The editor's location card, one button: a still map of the position (Kathmandu without
// one), the title with a chevron and the summary of the place.
class AddressLocationCard final : public KitPressable
{
    Q_OBJECT

public:
    static constexpr int kPreviewHeight = 110;
    static constexpr double kPreviewZoom = 15;

    explicit AddressLocationCard(std::function<void()> onTap, QWidget *parent = nullptr);

    // point: a valid position, else none; summary: empty for none.
    void show(std::optional<GeoPoint> point, const QString &summary);
    void setTitle(const QString &title);
    VornaMap *preview() const { return m_map; }
    KitText *summaryText() const { return m_summary; }
    const std::optional<std::pair<double, double>> &shownPoint() const { return m_point; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_mapBox;
    VornaMap *m_map = nullptr;
    KitText *m_title;
    KitText *m_summary;
    std::optional<std::pair<double, double>> m_point;
    bool m_built = false;
};

}  // namespace vorna
