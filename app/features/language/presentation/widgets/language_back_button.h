#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

// The language page's back button: a 40·s square with rounded corners of 20 and a back
// arrow of 23·s.
class LanguageBackButton final : public KitPressable
{
    Q_OBJECT

public:
    explicit LanguageBackButton(std::function<void()> onTap, QWidget *parent = nullptr);

    void setPageScale(qreal scale);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_scale = 1;
};

}  // namespace vorna
