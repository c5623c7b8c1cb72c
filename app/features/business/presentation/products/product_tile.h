/*
 * Declares a widget that shows one product and reports flips of its switch through a callback; its
 * owner passes later changes of the product in through show.
 */
#pragma once

#include "features/business/data/models/dealer_product_model.h"

#include <QWidget>

#include <functional>

namespace vorna {

class CusAdaptiveSwitch;
class KitText;

// One item: name, category, price and stock, whether it is on sale, and its switch.
class ProductTile final : public QWidget
{
    Q_OBJECT

public:
    ProductTile(DealerProductModel product, std::function<void()> onToggle,
                QWidget *parent = nullptr);

    // Replaces the shown product; switching disables the switch meanwhile. The name hides
    // QWidget::show, so a plain show() doesn't compile on a ProductTile.
    void show(const DealerProductModel &product, bool switching);
    const DealerProductModel &product() const { return m_product; }
    CusAdaptiveSwitch *saleSwitch() const { return m_switch; }
    KitText *availabilityText() const { return m_availability; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readTexts();

    DealerProductModel m_product;
    KitText *m_name;
    KitText *m_category;
    KitText *m_figures;
    KitText *m_availability;
    CusAdaptiveSwitch *m_switch;
};

}  // namespace vorna
