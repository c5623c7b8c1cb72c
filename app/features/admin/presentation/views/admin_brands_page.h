#pragma once

#include "admin_catalog_page.h"

#include "features/admin/data/model/admin_brand_row.h"

#include "core/bloc/subscription.h"

#include <memory>
#include <vector>

namespace vorna {

class AdminBrandsCubit;
class CusTextForm;
class AdminBrandCard;

// The brand catalog: every brand with the switch that puts it on sale or takes it off
// platform-wide, and the form of a new brand (English name required, a size above 0 in kg or
// none). A failed write shows its snack.
class AdminBrandsPage final : public AdminCatalogPage
{
    Q_OBJECT

public:
    AdminBrandsPage(std::unique_ptr<AdminBrandsCubit> cubit, QWidget *parent);
    ~AdminBrandsPage() override;

    AdminBrandsCubit &cubit() const { return *m_cubit; }
    CusTextForm *nameField() const { return m_name; }
    CusTextForm *nameNeField() const { return m_nameNe; }
    CusTextForm *sizeField() const { return m_size; }

protected:
    void load(bool fresh) override;
    QCoro::Task<void> reloadFresh() override;
    void create() override;

private:
    void showRows();
    QCoro::Task<void> createBrand();
    QCoro::Task<void> switchBrand(QString id, bool active);

    std::unique_ptr<AdminBrandsCubit> m_cubit;
    CusTextForm *m_name;
    CusTextForm *m_nameNe;
    CusTextForm *m_size;
    // The rows the cards show, and the cards: a state that changes only what is being written
    // leaves them in place.
    std::vector<AdminBrandRow> m_shownRows;
    std::vector<AdminBrandCard *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
