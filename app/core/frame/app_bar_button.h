#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

// An icon button of the page header: a 48 px square (growing with the text scale) with a
// 24 px icon in the header's readable accent colour.
class AppBarButton final : public KitPressable
{
    Q_OBJECT

public:
    AppBarButton(VornaIcon icon, std::function<void()> onTap, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VornaIcon m_icon;
};

}  // namespace vorna
