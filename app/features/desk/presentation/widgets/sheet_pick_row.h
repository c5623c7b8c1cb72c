#pragma once

#include "core/widget/kit/kit_pressable.h"
#include "core/widget/kit/vorna_icon.h"

namespace vorna {

// One choice of a desk sheet: a leading icon, a title with an optional line below it and,
// at the end, a detail text or an icon; a selected row stands on the primary tint.
class SheetPickRow final : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        VornaIcon icon{};
        QString title{};
        QString subtitle{};
        QString detail{};
        VornaIcon trailingIcon{};
        bool selected = false;
        std::function<void()> onTap{};
    };

    explicit SheetPickRow(Args args, QWidget *parent = nullptr);

    const Args &args() const { return m_args; }
    void setSelected(bool selected);
    void setIcon(VornaIcon icon);
    // New texts for the same choice (the arrival time follows the clock).
    void setTexts(QString title, QString detail);

    std::optional<bool> accessibleChecked() const override { return m_args.selected; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Lines
    {
        QRectF title;
        QRectF subtitle;
        QRectF detail;
        qreal height = 0;
    };
    Lines measure(int width) const;
    void relabel();

    Args m_args;
};

}  // namespace vorna
