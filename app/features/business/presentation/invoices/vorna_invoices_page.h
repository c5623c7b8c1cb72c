#pragma once

#include "vorna_invoices_cubit.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <vector>

class QVBoxLayout;

namespace vorna {

class InvoiceCard;
class KeyedEmptyData;
class ReadStateView;

// "Vorna invoices": the platform's monthly invoices to the dealer, newest as the server
// orders them; a card opens the invoice, and the list reloads once it is closed.
class VornaInvoicesPage final : public QWidget
{
    Q_OBJECT

public:
    VornaInvoicesPage(std::unique_ptr<VornaInvoicesCubit> cubit, QWidget *parent);
    ~VornaInvoicesPage() override;

    VornaInvoicesCubit &cubit() const { return *m_cubit; }
    ReadStateView *readState() const { return m_readState; }
    KeyedEmptyData *emptyView() const { return m_empty; }
    const std::vector<InvoiceCard *> &cards() const { return m_cards; }

    QCoro::Task<void> openInvoice(VornaInvoiceModel invoice);

private:
    void showState(const VornaInvoicesState &state);

    std::unique_ptr<VornaInvoicesCubit> m_cubit;
    ReadStateView *m_readState = nullptr;
    KeyedEmptyData *m_empty = nullptr;
    QWidget *m_listBox = nullptr;
    QVBoxLayout *m_list = nullptr;
    std::vector<InvoiceCard *> m_cards;
    Subscription m_subscription;
};

}  // namespace vorna
