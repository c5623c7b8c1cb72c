#pragma once

#include "features/order/api/order_sheet_surface.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QPointer>

class QVBoxLayout;

namespace vorna {

class AddressBook;
class VornaInkWell;

// Changes where the customer's orders go: the chosen saved address becomes the default on
// the server and the current delivery address; or it opens the editor for a new address.
// Callers see the result in the address book; the sheet returns nothing.
class DeliveryLocationBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit DeliveryLocationBottomSheet(QWidget *parent = nullptr);

    // Opens the sheet over context's window; completes when it closes.
    static QCoro::Task<void> show(QWidget *context);

    bool isBusy() const { return m_busy; }
    // One row per saved address, in the book's order.
    std::vector<VornaInkWell *> rows() const { return m_rows; }
    // The index of the row marked selected; -1 when none is.
    int selectedRow() const { return m_selected; }
    bool showsLoading() const;
    VornaInkWell *saveNewRow() const { return m_saveNew; }

    // Saves id as the default. Runs on when the sheet is closed meanwhile: the book then
    // still takes the choice; a failure is shown only while the sheet is there.
    static QCoro::Task<void> selectAddress(QPointer<DeliveryLocationBottomSheet> sheet,
                                           AddressBook *book, QString id);

private:
    void rebuild();
    void onRowTap(const QString &id);
    QCoro::Task<void> saveNewAddress();

    AddressBook &m_book;
    bool m_busy = false;
    int m_selected = -1;
    QVBoxLayout *m_list;
    std::vector<VornaInkWell *> m_rows;
    QWidget *m_loading = nullptr;
    VornaInkWell *m_saveNew;
    Subscription m_subscription;
};

}  // namespace vorna
