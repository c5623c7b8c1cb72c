#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

// The colours of an order tile of the given variant.
struct OrderActionTileColors final
{
    QColor background;
    QColor icon;
    QColor subtitle;
    QColor title;
    QColor chevron;
    // Transparent: none.
    QColor border;
};

// filled: primary with accent ink; highlighted: the 14 % accent tint (over the surface)
// with an accent border, its title in primary-on-surface while that reads at 4.5:1 on the
// tint, else in the primary text colour; plain: the surface.
OrderActionTileColors orderActionTileColors(const VornaTheme &theme, bool filled, bool highlighted);

// One tile of the home order card: the icon, the title over the subtitle and a chevron in
// a full-width card; the whole tile is one tap target.
class OrderActionTile final : public KitPressable
{
    Q_OBJECT

public:
    enum class Variant { filled, plain, highlighted };

    OrderActionTile(VornaIcon icon, Variant variant, std::function<void()> onTap,
                    QWidget *parent = nullptr);

    void setTexts(const QString &title, const QString &subtitle);
    const QString &title() const { return m_title; }
    const QString &subtitle() const { return m_subtitle; }
    OrderActionTileColors colors() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;

private:
    qreal leadWidth() const;
    int textWidth(int width) const;

    VornaIcon m_icon;
    Variant m_variant;
    QString m_title;
    QString m_subtitle;
};

}  // namespace vorna
