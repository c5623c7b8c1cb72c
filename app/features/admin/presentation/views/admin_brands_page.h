#pragma once

#include "admin_catalog_page.h"

#include "widget/admin_brand_delegate.h"

#include "core/bloc/subscription.h"
#include "core/widget/lists/row_list_model.h"

#include <memory>
#include <vector>

namespace vorna {

class AdminBrandsCubit;
class CusTextForm;
class AdminBrandDelegate;
class PagedListView;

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
    PagedListView *list() const { return m_list; }
    const RowListModel<AdminBrandListRow> &listRows() const { return *m_model; }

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
    PagedListView *m_list;
    RowListModel<AdminBrandListRow> *m_model;
    AdminBrandDelegate *m_delegate;
    Subscription m_subscription;
};

}  // namespace vorna
