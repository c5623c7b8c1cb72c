#pragma once

#include "core/location/location_search.h"
#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// One suggestion of the place search: a pin and the description on one line. A suggestion
// without a place id is shown but takes no taps.
class PlaceSuggestionRow final : public KitPressable
{
    Q_OBJECT

public:
    PlaceSuggestionRow(PlaceSuggestion suggestion, std::function<void()> onTap,
                       QWidget *parent = nullptr);

    const PlaceSuggestion &suggestion() const { return m_suggestion; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PlaceSuggestion m_suggestion;
};

}  // namespace vorna
