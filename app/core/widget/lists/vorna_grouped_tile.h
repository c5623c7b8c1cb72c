#pragma once

#include "core/widget/kit/kit_widget.h"
#include "core/widget/kit/vorna_icon.h"

#include <functional>
#include <utility>
#include <vector>

namespace vorna {

class VornaInkWell;

// One row of a grouped section: an icon in a tinted rounded square, the title with an
// optional second line, and a chevron; a divider below unless it is the section's last.
// The whole row is a VornaInkWell that calls onTap, its ink following the card's rounded
// corners at the first and the last row.
class VornaGroupedTile final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString title{};
        QString subtitle{};  // empty: the title alone, centred beside the icon
        std::function<void()> onTap{};
        bool isLast = false;
    };

    explicit VornaGroupedTile(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    // The row's tap area.
    VornaInkWell *inkWell() const { return m_ink; }
    bool drawsDivider() const { return !m_args.isLast; }
    // Whether the row ends its card (no divider, the card's lower corners), as rows above
    // or below it are shown or hidden.
    void setLast(bool last);
    // Where the parts are painted at the current size.
    QRect iconTileRect() const;
    QRect titleRect() const;
    QRect subtitleRect() const;
    QRect chevronRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Paints the icon tile, the texts, the chevron and the divider (the ink is below).
    void paintContent(QPainter &painter) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void appearanceChanged() override;
    bool event(QEvent *event) override;

private:
    struct Layout
    {
        QRect iconTile, title, subtitle, chevron;
        int height = 0;
    };
    Layout layoutFor(int width) const;
    TextStyle titleStyle() const;
    TextStyle subtitleStyle() const;
    int textBlockHeight(const TextStyle &style, int width, const QString &text) const;
    void followCard();

    void forgetLayouts() const { m_layouts.clear(); }

    Args m_args;
    VornaInkWell *m_ink = nullptr;
    // The layouts worked out, by width, and the text scale they were made at: a layout pass
    // asks the row's height for the same few widths many times (its own, the minimum's). A
    // new look or a new place forgets them, and so does showing the row at another scale.
    mutable std::vector<std::pair<int, Layout>> m_layouts;
    mutable qreal m_layoutScale = 0;
};

}  // namespace vorna
