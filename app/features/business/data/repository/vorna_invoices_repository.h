#pragma once

#include "features/business/data/models/vorna_invoice_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The platform's invoices to a dealer and their payment through eSewa. A plain value; every
// failure reaches the caller. Both POSTs empty the client's memory cache.
class VornaInvoicesRepository final : public ApiRepository<VornaInvoicesRepository>
{
public:
    static constexpr int kListLimit = 50;

    VornaInvoicesRepository() = default;

    // GET "/dealers/:dealerId/invoices?limit=50": the answer's "items" in the server's order,
    // drafts left out; none when "items" is missing. "items" that is no list, or an element
    // that is no object, fails the call.
    QCoro::Task<std::vector<VornaInvoiceModel>> list(QString dealerId) const;
    // POST "/invoices/:id/pay": the answer's "checkoutUrl", "" when it has none.
    QCoro::Task<QString> pay(QString invoiceId) const;
    // POST "/invoices/:id/recheck": the invoice once the server has asked eSewa.
    QCoro::Task<VornaInvoiceModel> recheck(QString invoiceId) const;
};

}  // namespace vorna
