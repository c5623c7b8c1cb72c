#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// The back arrow of the sign-in pages: 40 by 40 on the page, in the primary colour as it
// reads on a surface, named for screen readers with the platform's back text.
class AuthBackButton final : public KitPressable
{
    Q_OBJECT

public:
    explicit AuthBackButton(std::function<void()> onTap, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace vorna
