#pragma once

#include "features/loyalty/api/loyalty_summary_model.h"

#include "core/widget/kit/kit_widget.h"

namespace vorna {

class KitText;

// The balance on the palette's primary colour: "Your points" with the tier's pill, the
// balance, the bar toward the next redemption and the line under it.
class PointsCard final : public KitWidget
{
    Q_OBJECT

public:
    explicit PointsCard(const LoyaltySummaryModel &summary, QWidget *parent = nullptr);

    // The balance over the requirement held to 0..1; full when nothing is required.
    static qreal progress(const LoyaltySummaryModel &summary);
    // The points still missing for a redemption, held to 0..requirement; none when the
    // balance pays for one (or nothing is required).
    static std::optional<qint64> missingPoints(const LoyaltySummaryModel &summary);

    KitText *tierBadge() const { return m_tier; }
    KitText *hint() const { return m_hint; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *m_tier = nullptr;
    KitText *m_hint;
};

}  // namespace vorna
