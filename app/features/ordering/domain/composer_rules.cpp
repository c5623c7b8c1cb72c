/*
 * Derives brand choices and order lines from three fixed inputs: the exchange flag, the coverage
 * and the catalogue. Each method works its answer out afresh from these and its arguments. The
 * default for a returned cylinder flows from noChargeBrands through defaultReturnedBrand into
 * returnedBrandAt, which both lines and paidExchangeBrandNames use, so a cylinder without a chosen
 * brand is ordered and named with the same default.
 */
#include "composer_rules.h"

#include <algorithm>

namespace vorna {

// m_offering is computed from the member m_coverage because the parameter has been moved from by
// then; this needs m_coverage to stay declared before m_offering.
ComposerRules::ComposerRules(bool exchange, CoverageModel coverage,
                             std::vector<CylinderBrandModel> brands)
    : m_exchange(exchange)
    , m_coverage(std::move(coverage))
    , m_offering(m_coverage.offering())
    , m_brands(std::move(brands))
{}

std::optional<QString> ComposerRules::initialKind() const
{
    if (!m_exchange)
        return QStringLiteral("new_cylinder");
    if (m_offering.sellsFullCylinder && m_offering.sellsHalfCylinder)
        return std::nullopt;
    // With neither size on offer the answer is still "refill_exchange".
    return m_offering.sellsHalfCylinder ? QStringLiteral("half_refill")
                                        : QStringLiteral("refill_exchange");
}

bool ComposerRules::isRealBrand(const CylinderBrandModel &brand)
{
    // One matching character is enough: "-" and an empty name fail, "No. 5" passes.
    return std::any_of(brand.name.begin(), brand.name.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
               (u >= 0x0900 && u <= 0x097F);
    });
}

std::vector<CylinderBrandModel> ComposerRules::realBrands() const
{
    std::vector<CylinderBrandModel> real;
    std::copy_if(m_brands.begin(), m_brands.end(), std::back_inserter(real), &isRealBrand);
    return real;
}

std::vector<CylinderBrandModel>
ComposerRules::eligibleBrands(const std::optional<QString> &kind) const
{
    if (!m_coverage.dealer || !kind)
        return {};
    std::vector<CylinderBrandModel> eligible =
        m_coverage.dealer->eligibleBrandsFor(*kind, m_brands);
    std::erase_if(eligible, [](const CylinderBrandModel &brand) { return !isRealBrand(brand); });
    return eligible;
}

std::vector<CylinderBrandModel> ComposerRules::noChargeBrands() const
{
    if (!m_coverage.dealer)
        return {};
    std::vector<CylinderBrandModel> noCharge;
    for (const CylinderBrandModel &brand : realBrands()) {
        const BrandPolicy *policy = m_coverage.dealer->policyFor(brand.id);
        // A brand without a policy at this dealer counts as not accepted, so it is never free.
        if (!policy || !policy->accepted)
            continue;
        // The brand's own override wins over the dealer's default: with a default of 200, an
        // override of 0 makes the brand free, while no override leaves it at 200.
        const qint64 charge =
            policy->exchangeChargeOverride.value_or(m_offering.defaultExchangeCharge);
        if (charge < 1)
            noCharge.push_back(brand);
    }
    return noCharge;
}

std::optional<CylinderBrandModel> ComposerRules::defaultReturnedBrand() const
{
    const std::vector<CylinderBrandModel> noCharge = noChargeBrands();
    if (!noCharge.empty())
        return noCharge.front();
    const auto real = std::find_if(m_brands.begin(), m_brands.end(), &isRealBrand);
    if (real != m_brands.end())
        return *real;
    if (!m_brands.empty())
        return m_brands.front();
    return std::nullopt;
}

std::optional<CylinderBrandModel>
ComposerRules::returnedBrandAt(int index, const ReturnedBrands &returned) const
{
    // An index outside the list and an empty slot both fall back to the default, so returned may
    // be shorter than the quantity.
    if (index >= 0 && index < int(returned.size()) && returned[std::size_t(index)])
        return returned[std::size_t(index)];
    return defaultReturnedBrand();
}

ReturnedBrands ComposerRules::resized(int qty, ReturnedBrands returned)
{
    // A negative quantity becomes 0 first; cast directly to size_t it would ask for an enormous
    // vector.
    returned.resize(std::size_t(std::max(qty, 0)));
    return returned;
}

std::optional<CylinderBrandModel>
ComposerRules::brandToAssign(const std::optional<QString> &kind,
                             const std::optional<CylinderBrandModel> &brand) const
{
    if (!kind || brand || m_brands.empty())
        return std::nullopt;
    const std::vector<CylinderBrandModel> eligible = eligibleBrands(kind);
    if (eligible.empty())
        return std::nullopt;
    return eligible.front();
}

std::vector<OrderLineModel> ComposerRules::lines(const std::optional<QString> &kind,
                                                 const std::optional<CylinderBrandModel> &brand,
                                                 int qty, const ReturnedBrands &returned) const
{
    if (!kind || !brand)
        return {};
    if (!m_exchange)
        return {OrderLineModel{.kind = *kind, .qty = qty, .brandId = brand->id}};
    std::vector<OrderLineModel> lines;
    lines.reserve(std::size_t(std::max(qty, 0)));
    // For quantity 3 with only slot 0 set to brand A, this gives three lines: A, then the default
    // brand twice.
    for (int i = 0; i < qty; ++i) {
        OrderLineModel line{.kind = *kind, .qty = 1, .brandId = brand->id};
        if (const std::optional<CylinderBrandModel> back = returnedBrandAt(i, returned))
            line.returnedBrandId = back->id;
        lines.push_back(std::move(line));
    }
    return lines;
}

QStringList ComposerRules::paidExchangeBrandNames(int qty, const ReturnedBrands &returned) const
{
    QStringList noChargeIds;
    for (const CylinderBrandModel &brand : noChargeBrands())
        noChargeIds.push_back(brand.id);
    QStringList names;
    for (int i = 0; i < qty; ++i) {
        const std::optional<CylinderBrandModel> back = returnedBrandAt(i, returned);
        // Free brands are matched by id but repeats by name, so two paid brands sharing a name are
        // listed once.
        if (!back || noChargeIds.contains(back->id) || names.contains(back->name))
            continue;
        names.push_back(back->name);
    }
    return names;
}

}  // namespace vorna
