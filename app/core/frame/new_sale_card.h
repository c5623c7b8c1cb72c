#pragma once

#include "core/widget/kit/kit_pressable.h"

namespace vorna {

class KitText;

// The "New sale" card of the homes that open the counter sale: a store icon, the title, a
// line on what the till does and a chevron; one button labelled with its title that runs
// the host's action.
class NewSaleCard final : public KitPressable
{
    Q_OBJECT

public:
    explicit NewSaleCard(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();

    KitText *m_title;
    KitText *m_subtitle;
};

}  // namespace vorna
