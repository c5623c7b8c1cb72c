#pragma once

#include "admin_dealers_list_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace vorna {

class AdminDealerRowDelegate;
class ConnectivityWrapper;
class CusButton;
class CusTextForm;
class KeyedEmptyData;
class KitText;
class PagedListView;
class ReadStateView;
class SearchField;
class VornaIconButton;
class VornaTextButton;
template <typename Row> class RowListModel;

// The administrators' list of merchants: a search by name, code or owner phone that waits
// for a pause in typing, 50 rows at a time behind "Load more", a small form that creates a
// merchant and opens it, and each row opening its merchant's page. Retry, pull and a
// returning connection read the list for the search field's text.
class AdminDealersListPage final : public QWidget
{
    Q_OBJECT

public:
    explicit AdminDealersListPage(std::unique_ptr<AdminDealersListCubit> cubit, QWidget *parent);
    ~AdminDealersListPage() override;

    AdminDealersListCubit &cubit() const { return *m_cubit; }
    SearchField *search() const { return m_search; }
    VornaIconButton *formToggle() const { return m_toggle; }
    QWidget *form() const { return m_form; }
    CusTextForm *codeField() const { return m_code; }
    CusTextForm *nameField() const { return m_name; }
    CusTextForm *ownerPhoneField() const { return m_ownerPhone; }
    CusButton *createButton() const { return m_create; }
    ReadStateView *stateView() const { return m_view; }
    PagedListView *list() const { return m_list; }
    const RowListModel<AdminDealerRow> &rows() const { return *m_rows; }
    KeyedEmptyData *emptyView() const { return m_empty; }
    VornaTextButton *loadMoreButton() const { return m_loadMore; }
    KitText *endOfList() const { return m_end; }
    bool showsEmpty() const;

    QCoro::Task<void> createDealer();
    QCoro::Task<void> openDealer(QString dealerId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void show();
    void setFormOpen(bool open);
    void setCreating(bool creating);
    void sizeToWindow();
    QString searchText() const;

    std::unique_ptr<AdminDealersListCubit> m_cubit;
    SearchField *m_search;
    VornaIconButton *m_toggle;
    QWidget *m_form;
    CusTextForm *m_code;
    CusTextForm *m_name;
    CusTextForm *m_ownerPhone;
    CusButton *m_create;
    QWidget *m_column;
    QWidget *m_results;
    QWidget *m_resultsStrut = nullptr;
    PagedListView *m_list;
    RowListModel<AdminDealerRow> *m_rows;
    AdminDealerRowDelegate *m_delegate;
    KeyedEmptyData *m_empty;
    QWidget *m_listPage;
    VornaTextButton *m_loadMore;
    KitText *m_end;
    ReadStateView *m_view;
    ConnectivityWrapper *m_connectivity;
    bool m_formOpen = false;
    Subscription m_subscription;
};

}  // namespace vorna
