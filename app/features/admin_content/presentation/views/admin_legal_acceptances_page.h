#pragma once

#include "features/admin_content/data/model/admin_legal_acceptance.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

namespace vorna {

class AdminFilterDropdown;
class AdminLegalAcceptancesCubit;
class KeyedEmptyData;
class PagedTable;
class ReadStateView;
template <typename Row> class RowListModel;

// Who accepted which legal document, in which role and when, narrowed by document and role;
// the list shown always belongs to the filters shown.
class AdminLegalAcceptancesPage final : public QWidget
{
    Q_OBJECT

public:
    AdminLegalAcceptancesPage(std::unique_ptr<AdminLegalAcceptancesCubit> cubit, QWidget *parent);
    ~AdminLegalAcceptancesPage() override;

    AdminLegalAcceptancesCubit &cubit() const { return *m_cubit; }
    AdminFilterDropdown *documentFilter() const { return m_document; }
    AdminFilterDropdown *roleFilter() const { return m_role; }
    ReadStateView *stateView() const { return m_state; }
    PagedTable *table() const { return m_table; }
    KeyedEmptyData *emptyView() const { return m_empty; }
    const RowListModel<AdminLegalAcceptanceModel> &rows() const { return *m_rows; }

    // The row's title: the name and the phone, or the phone alone.
    static QString whoText(const AdminLegalAcceptanceModel &row);
    static QString whatText(const QWidget *context, const AdminLegalAcceptanceModel &row);
    static QString whenText(const AdminLegalAcceptanceModel &row);

private:
    void reload(bool fresh = false);
    QCoro::Task<void> refresh();
    void showRows();
    void setColumns();

    std::unique_ptr<AdminLegalAcceptancesCubit> m_cubit;
    AdminFilterDropdown *m_document;
    AdminFilterDropdown *m_role;
    RowListModel<AdminLegalAcceptanceModel> *m_rows;
    PagedTable *m_table;
    KeyedEmptyData *m_empty;
    ReadStateView *m_state;
    Subscription m_subscription;
};

}  // namespace vorna
