/*
 * Runs the two server steps of paying an invoice and turns the result of each into a new state.
 * Both follow the same path: return if busy, emit a busy copy, await the write, build the next
 * state from the current one and hand it to finish. Each has its own write intent, while the busy
 * flag in the shared state keeps a payment and a re-check from overlapping. A successful pay sets
 * awaitingReturn, which is what lets returned start a re-check later.
 */
#include "vorna_invoice_pay_cubit.h"

#include <QUrl>

namespace vorna {

namespace {

// The checkout page the server prepares for the invoice's open amount.
struct InvoicePayWrite final
{
    using Value = QString;

    VornaInvoicesRepository repository;
    QString invoiceId;

    QString figures() const { return invoiceId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<QString> send(WriteAttempt) const { return repository.pay(invoiceId); }
};

// The server asks eSewa and answers with the invoice as it now stands.
struct InvoiceRecheckWrite final
{
    using Value = VornaInvoiceModel;

    VornaInvoicesRepository repository;
    QString invoiceId;

    QString figures() const { return invoiceId; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<VornaInvoiceModel> send(WriteAttempt) const
    {
        return repository.recheck(invoiceId);
    }
};

}  // namespace

VornaInvoicePayCubit::VornaInvoicePayCubit(VornaInvoiceModel invoice,
                                           VornaInvoicesRepository repository)
    : Cubit(VornaInvoicePayState{.invoice = std::move(invoice)})
    , m_repository(std::move(repository))
{}

bool VornaInvoicePayCubit::isCheckoutUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") &&
           !parsed.host().isEmpty();
}

void VornaInvoicePayCubit::finish(VornaInvoicePayState next)
{
    next.busy = false;
    // Counted from the current state, so two failures in a row that are otherwise equal still give
    // different states, say step 3 and then step 4.
    next.step = state().step + 1;
    emit(std::move(next));
}

QCoro::Task<void> VornaInvoicePayCubit::pay()
{
    if (state().busy || !state().invoice.canPay())
        co_return;
    const Owner owner = this->owner();
    VornaInvoicePayState next = state();
    next.busy = true;
    emit(next);
    InvoicePayWrite write{.repository = m_repository, .invoiceId = state().invoice.id};
    const WriteResult<QString> result = co_await m_pay.run(owner, std::move(write));
    // Read again after the await, so the step builds on the state as it is now. The old code and
    // address are cleared so they can't be taken for this step's.
    next = state();
    next.errorCode.reset();
    next.checkoutUrl.reset();
    if (!result.written()) {
        next.outcome = VornaPayOutcome::failed;
        next.errorCode = result.code();
    } else if (!isCheckoutUrl(*result.value)) {
        next.outcome = VornaPayOutcome::failed;
    } else {
        next.outcome = VornaPayOutcome::opened;
        next.awaitingReturn = true;
        next.checkoutUrl = result.value->trimmed();
    }
    finish(std::move(next));
}

QCoro::Task<void> VornaInvoicePayCubit::check()
{
    if (state().busy)
        co_return;
    const Owner owner = this->owner();
    VornaInvoicePayState next = state();
    next.busy = true;
    emit(next);
    InvoiceRecheckWrite write{.repository = m_repository, .invoiceId = state().invoice.id};
    const WriteResult<VornaInvoiceModel> result = co_await m_check.run(owner, std::move(write));
    next = state();
    next.errorCode.reset();
    next.checkoutUrl.reset();
    // Cleared whatever the result, so one opened checkout leads to at most one automatic re-check.
    next.awaitingReturn = false;
    if (!result.written()) {
        next.outcome = VornaPayOutcome::failed;
        next.errorCode = result.code();
    } else {
        next.invoice = *result.value;
        next.outcome = next.invoice.canPay() ? VornaPayOutcome::notYet : VornaPayOutcome::paid;
    }
    finish(std::move(next));
}

void VornaInvoicePayCubit::returned()
{
    if (state().awaitingReturn && !state().busy)
        launch(check());
}

}  // namespace vorna
