#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

// A small rounded square in the light primary tint holding one icon: what the partnership
// and area cards put before a block of text.
class PartnerIconChip final : public KitWidget
{
    Q_OBJECT

public:
    explicit PartnerIconChip(VornaIcon icon, QWidget *parent = nullptr);

    const VornaIcon &icon() const { return m_icon; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    VornaIcon m_icon;
};

}  // namespace vorna
