#pragma once

#include "features/noc_list/api/counter_brand.h"

#include "core/widget/kit/kit_pressable.h"

#include <functional>

namespace vorna {

class VornaTextButton;

// One brand of the till: its name (two lines at most), the cart quantity in a pill, the
// full cylinders in stock, and under a divider "+ Half" and "+ New" where they apply. A
// tap on the tile adds a refill exchange, or a new cylinder for a brand that sells no
// refills. Bordered in the success colour and tinted while the brand is in the cart.
class CounterBrandTile final : public KitPressable
{
    Q_OBJECT

public:
    // kind: "refill_exchange", "half_refill" or "new_cylinder".
    using OnAdd = std::function<void(const QString &brandId, const QString &kind)>;

    CounterBrandTile(CounterBrand brand, OnAdd onAdd, QWidget *parent = nullptr);

    const CounterBrand &brand() const { return m_brand; }
    void setBrand(CounterBrand brand);
    qint64 quantity() const { return m_quantity; }
    void setQuantity(qint64 quantity);

    VornaTextButton *halfButton() const { return m_half; }
    VornaTextButton *newButton() const { return m_new; }
    // The kind a tap on the tile adds.
    QString tapKind() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void readTexts();
    QColor fill() const;
    int upperHeight() const;
    bool hasActions() const;
    // "+ Half" and "+ New" one above the other: they do not fit side by side at width.
    bool stacksActions(int width) const;

    CounterBrand m_brand;
    OnAdd m_onAdd;
    qint64 m_quantity = 0;
    VornaTextButton *m_half;
    VornaTextButton *m_new;
};

}  // namespace vorna
