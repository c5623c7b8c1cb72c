#pragma once

#include "widget/admin_content_form.h"

#include "features/admin_content/data/model/admin_content_entry.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class AdminContentEntriesCubit;
class ConnectivityWrapper;
class CusButton;
class CusTextForm;
class KeyedEmptyData;
class KitText;
class PagedTable;
class ReadStateView;
template <typename Row> class RowListModel;

// The entries of one content type: a form that creates one (for a legal document only while
// it has none) above the entries, each of which opens the editor.
class AdminContentListPage final : public QWidget
{
    Q_OBJECT

public:
    AdminContentListPage(std::unique_ptr<AdminContentEntriesCubit> cubit, QWidget *parent);
    ~AdminContentListPage() override;

    AdminContentEntriesCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    // Made on first need, as when the list is first scrolled into view.
    PagedTable *table() const;
    // Null until the list was first loaded without entries.
    KeyedEmptyData *emptyView() const { return m_empty; }
    const RowListModel<AdminContentEntryModel> &rows() const { return *m_rows; }
    QWidget *form() const { return m_form; }
    KitText *singletonNote() const { return m_singletonNote; }
    CusTextForm *bodyEnField() const { return m_bodyEn; }
    CusTextForm *bodyNeField() const { return m_bodyNe; }
    CusTextForm *sortOrderField() const { return m_sortOrder; }
    CusTextForm *roleTargetField() const { return m_roleTarget; }
    const AdminContentPayloadInputs &payloadInputs() const { return m_payload; }
    CusButton *createButton() const { return m_create; }

    // The status of an entry's row: published, with a draft, draft only or none.
    static QString statusText(const QWidget *context, const AdminContentEntryModel &entry);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showEntries();
    void makeTable();
    void syncTable();
    void setColumns();
    QCoro::Task<void> create();
    QCoro::Task<void> openEntry(QString id);
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminContentEntriesCubit> m_cubit;
    QWidget *m_form;
    KitText *m_singletonNote;
    CusTextForm *m_bodyEn;
    CusTextForm *m_bodyNe;
    CusTextForm *m_sortOrder;
    CusTextForm *m_roleTarget;
    AdminContentPayloadInputs m_payload;
    CusButton *m_create;
    RowListModel<AdminContentEntryModel> *m_rows;
    PagedTable *m_table = nullptr;
    QWidget *m_list;
    QVBoxLayout *m_listColumn;
    KeyedEmptyData *m_empty = nullptr;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    Subscription m_subscription;
};

}  // namespace vorna
