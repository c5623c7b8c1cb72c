#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

class KitText;

// A tile of the dealer's home that opens a page: the icon in the accent colour, the title,
// an optional subtitle and a chevron; the whole card is one button named by its title.
class HomeNavTile final : public KitPressable
{
    Q_OBJECT

public:
    HomeNavTile(VornaIcon icon, std::function<void()> onTap, QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle = {});
    KitText *titleText() const { return m_title; }
    KitText *subtitleText() const { return m_subtitle; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    KitText *m_title;
    KitText *m_subtitle;
};

}  // namespace vorna
