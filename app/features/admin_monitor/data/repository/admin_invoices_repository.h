#pragma once

#include "features/admin_monitor/data/models/admin_invoice_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The platform's invoices to dealers, and their record as paid.
class AdminInvoicesRepository final : public ApiRepository<AdminInvoicesRepository>
{
public:
    static constexpr int kPageSize = 50;

    AdminInvoicesRepository() = default;

    // GET "/admin/invoices"?page=&limit=50: the invoices of the page and whether another
    // follows (the answer's "hasMore", else whether the page is full). An answer that is no object, or an invoice that is none, throws
    // ModelFormatError.
    struct Page
    {
        std::vector<AdminInvoiceModel> items{};
        bool hasMore = false;
    };
    QCoro::Task<Page> list(int page = 1) const;
    // POST "/admin/invoices/:id/mark-paid" {}; the answer is not read.
    QCoro::Task<void> markPaid(QString id) const;
};

}  // namespace vorna
