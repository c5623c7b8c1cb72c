#pragma once

#include "features/admin_monitor/presentation/cubit/admin_invoices_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace vorna {

class ConnectivityWrapper;
class CusButton;
class KitText;
class ReadStateView;
class VornaTextButton;

// "Invoices": the platform's invoices to dealers, 50 at a time with Load more, each with its
// state, period and amounts; "Mark paid" asks with the invoice's number and amounts first,
// and is busy for that invoice alone while it runs.
class AdminInvoicesPage final : public QWidget
{
    Q_OBJECT

public:
    AdminInvoicesPage(std::unique_ptr<AdminInvoicesCubit> cubit, QWidget *parent);
    ~AdminInvoicesPage() override;

    AdminInvoicesCubit &cubit() const { return *m_cubit; }
    ReadStateView *stateView() const { return m_state; }
    ConnectivityWrapper *connectivity() const { return m_connectivity; }
    // The Mark paid button of the invoice, or null when its card shows none.
    CusButton *markPaidButton(const QString &invoiceId) const
    {
        return m_markButtons.value(invoiceId);
    }
    // The texts of the invoice's card, top to bottom; empty when it is not shown.
    QStringList cardTexts(const QString &invoiceId) const;
    VornaTextButton *loadMoreButton() const { return m_loadMore; }
    bool showsEmpty() const { return m_empty != nullptr; }

    // "Amount due: NPR 1500 • Paid: NPR 1000".
    static QString amountsLine(const QWidget *context, const AdminInvoiceModel &invoice);

private:
    void show(const AdminInvoicesState &state);
    QCoro::Task<void> markPaid(AdminInvoiceModel invoice);
    QCoro::Task<void> loadMore();
    QCoro::Task<void> refresh();

    std::unique_ptr<AdminInvoicesCubit> m_cubit;
    QWidget *m_list;
    QVBoxLayout *m_column;
    ReadStateView *m_state;
    ConnectivityWrapper *m_connectivity;
    VornaTextButton *m_loadMore = nullptr;
    QWidget *m_empty = nullptr;
    QHash<QString, CusButton *> m_markButtons;
    QHash<QString, QWidget *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
