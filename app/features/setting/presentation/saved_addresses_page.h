/*
 * Declares a page that shows the address book as cards and sends each click or key through act to
 * the editor, the server or the shared cubits. Data comes back one way: the cubit emits, showState
 * rebuilds m_rows and the widgets follow. The accessors give out widgets the page keeps, which are
 * set once the constructor has returned.
 */
#pragma once

#include "features/setting/presentation/widgets/saved_address_delegate.h"

#include "core/bloc/subscription.h"
#include "core/widget/lists/row_list_model.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <nlohmann/json_fwd.hpp>

#include <optional>

class QListView;

namespace vorna {

class AddressCubit;
class ConnectivityWrapper;
class CusButton;
class KitText;
class ReadStateView;
class SavedAddressesCubit;
struct SavedAddressesState;
class VornaAppBar;

// The saved addresses: add one, open one in the editor, choose the default, remove one.
// "/SavedAddressesPage".
class SavedAddressesPage final : public QWidget
{
    Q_OBJECT

public:
    // Reads SavedAddressesCubit and AddressCubit from the scope above parent.
    explicit SavedAddressesPage(QWidget *parent);
    ~SavedAddressesPage() override;

    VornaAppBar *appBar() const { return m_appBar; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    CusButton *addButton() const { return m_add; }
    KitText *emptyText() const { return m_empty; }
    QListView *list() const { return m_list; }
    const RowListModel<SavedAddressRow> &rows() const { return m_rows; }
    SavedAddressDelegate *delegate() const { return m_delegate; }

    // What a click or key on a card does.
    void act(int row, SavedAddressDelegate::Part part);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> loadAndMaybeMigrate();
    QCoro::Task<void> reload();
    // Arguments of these coroutines are values on purpose: a reload may replace the rows they came
    // from while they wait.
    QCoro::Task<void> openEditor(nlohmann::ordered_json argument);
    QCoro::Task<void> setDefault(SavedAddressModel address);
    QCoro::Task<void> confirmRemove(SavedAddressModel address);
    void showState(const SavedAddressesState &state);
    void readTexts();

    // References to cubits the page does not own, so both must outlive it.
    SavedAddressesCubit &m_saved;
    AddressCubit &m_current;
    VornaAppBar *m_appBar;
    ReadStateView *m_state = nullptr;
    ConnectivityWrapper *m_connectivity = nullptr;
    CusButton *m_add = nullptr;
    KitText *m_empty = nullptr;
    QListView *m_list = nullptr;
    // The list view uses this model without owning it.
    RowListModel<SavedAddressRow> m_rows;
    SavedAddressDelegate *m_delegate = nullptr;
    // The error code of the last state shown, which keeps one failure from raising several snacks.
    std::optional<QString> m_shownError;
    // Declared last and so destroyed first, before m_rows, which its listener writes to.
    Subscription m_subscription;
};

}  // namespace vorna
