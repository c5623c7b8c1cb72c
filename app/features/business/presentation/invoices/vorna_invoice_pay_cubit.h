#pragma once

#include "features/business/data/repository/vorna_invoices_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

enum class VornaPayOutcome { none, opened, paid, notYet, failed };

struct VornaInvoicePayState final
{
    VornaInvoiceModel invoice{};
    // A pay or re-check request is running.
    bool busy = false;
    // A checkout page was opened and the user has not come back yet.
    bool awaitingReturn = false;
    VornaPayOutcome outcome = VornaPayOutcome::none;
    // The code of a failed step; none for a failure without one (the generic text).
    std::optional<QString> errorCode{};
    // The checkout address of the last successful pay step.
    std::optional<QString> checkoutUrl{};
    // Goes up with every finished step, so the page reports each one, a second "not yet"
    // or a second failure too.
    quint64 step = 0;

    bool operator==(const VornaInvoicePayState &) const = default;
};

// Paying one invoice through eSewa: pay asks the server for a checkout page, check asks the
// server to re-check the invoice with eSewa. One request at a time; each finished step ends
// with an outcome. A checkout address that is missing or not https is a failed pay: nothing
// is opened.
class VornaInvoicePayCubit final : public Cubit<VornaInvoicePayState>
{
public:
    VornaInvoicePayCubit(VornaInvoiceModel invoice, VornaInvoicesRepository repository = {});

    // Nothing while busy or when nothing is left to pay.
    QCoro::Task<void> pay();
    // Nothing while busy.
    QCoro::Task<void> check();
    // The user came back to the application: re-checks once while a checkout is awaited.
    void returned();

    // Whether url is a checkout page the browser may open.
    static bool isCheckoutUrl(const QString &url);

private:
    void finish(VornaInvoicePayState next);

    VornaInvoicesRepository m_repository;
    WriteIntent m_pay;
    WriteIntent m_check;
};

}  // namespace vorna
