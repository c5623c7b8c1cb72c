#pragma once

#include "core/widget/kit/kit_pressable.h"

#include <functional>

class QVBoxLayout;

namespace vorna {

// A full-width surface card of the home with curved corners and 14 px inside; one tap
// target when given an action.
class HomeCard final : public KitPressable
{
    Q_OBJECT

public:
    explicit HomeCard(std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};

}  // namespace vorna
