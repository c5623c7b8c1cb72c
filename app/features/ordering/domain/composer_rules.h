#pragma once

#include "features/order/api/coverage_model.h"
#include "features/order/api/cylinder_brand_model.h"
#include "features/order/api/order_line_model.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorna {

// One optional brand per exchanged cylinder: what the customer said each one is.
using ReturnedBrands = std::vector<std::optional<CylinderBrandModel>>;

// How the composer turns the customer's choices into order lines, for one composer: an
// exchange (refill) or new cylinders, the coverage at the delivery location and the brand
// catalogue. Pure: no state of its own, no server.
class ComposerRules final
{
public:
    ComposerRules(bool exchange, CoverageModel coverage, std::vector<CylinderBrandModel> brands);

    // A new-cylinder composer starts with "new_cylinder"; an exchange with both full and half
    // on offer lets the customer choose (none); else "half_refill" when half is sold, else
    // "refill_exchange".
    std::optional<QString> initialKind() const;
    // A name with a Latin letter, a digit or a Devanagari character.
    static bool isRealBrand(const CylinderBrandModel &brand);
    // The real brands the dealer may deliver for kind; empty without a dealer or a kind.
    std::vector<CylinderBrandModel> eligibleBrands(const std::optional<QString> &kind) const;
    // The real brands whose exchange costs nothing extra (charge below 1) at the dealer.
    std::vector<CylinderBrandModel> noChargeBrands() const;
    // The first no-charge brand, else the first real brand, else the first brand.
    std::optional<CylinderBrandModel> defaultReturnedBrand() const;
    // The brand in slot index, else the default returned brand.
    std::optional<CylinderBrandModel> returnedBrandAt(int index,
                                                      const ReturnedBrands &returned) const;
    // qty slots, the first ones keeping their brands.
    static ReturnedBrands resized(int qty, ReturnedBrands returned);
    // The first eligible brand when a kind is set, no brand is chosen and the catalogue is
    // not empty; none otherwise.
    std::optional<CylinderBrandModel>
    brandToAssign(const std::optional<QString> &kind,
                  const std::optional<CylinderBrandModel> &brand) const;
    // The lines to quote and create: none without a kind or a brand; an exchange gets one
    // line of quantity 1 per cylinder with its returned brand, new cylinders one line of qty.
    std::vector<OrderLineModel> lines(const std::optional<QString> &kind,
                                      const std::optional<CylinderBrandModel> &brand, int qty,
                                      const ReturnedBrands &returned) const;
    // The names of returned brands that are not no-charge, once each, in cylinder order.
    QStringList paidExchangeBrandNames(int qty, const ReturnedBrands &returned) const;

    bool exchange() const { return m_exchange; }
    const CoverageModel &coverage() const { return m_coverage; }
    const DealerOffering &offering() const { return m_offering; }
    const std::vector<CylinderBrandModel> &brands() const { return m_brands; }
    // The real brands of the catalogue, in its order.
    std::vector<CylinderBrandModel> realBrands() const;

private:
    bool m_exchange;
    CoverageModel m_coverage;
    DealerOffering m_offering;
    std::vector<CylinderBrandModel> m_brands;
};

}  // namespace vorna
