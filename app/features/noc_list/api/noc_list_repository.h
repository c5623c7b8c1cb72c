#pragma once

#include "features/noc_list/api/counter_customer.h"
#include "features/noc_list/api/counter_till.h"
#include "features/noc_list/api/noc_list_model.h"
#include "features/noc_list/api/noc_list_range.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The dealer's gas-buyers record and what the counter sale reads of it. Holds no state;
// failures of the client reach the caller.
class NocListRepository final : public ApiRepository<NocListRepository>
{
public:
    NocListRepository() = default;

    // GET "/dealers/:dealerId/counter-till".
    QCoro::Task<CounterTill> counterTill(QString dealerId) const;
    // GET "/dealers/:dealerId/customer-lookup" with "phone"; none unless "found" is true.
    QCoro::Task<std::optional<CounterCustomer>> lookupCustomer(QString dealerId,
                                                               QString phone) const;

    // GET "/dealers/:dealerId/noc-list" with "from" and "to".
    QCoro::Task<NocList> fetch(QString dealerId, QString from, QString to) const;
    // The record as a file, the server's bytes as they came (never cached): "format" is
    // "pdf" or "xlsx".
    QCoro::Task<QByteArray> exportFile(QString dealerId, NocCalendar calendar, QString format,
                                       QString from, QString to) const;
    // The stored stamp or signature image, "/dealers/:dealerId/noc-marks/:kind".
    QCoro::Task<QByteArray> markImage(QString dealerId, NocMark mark) const;
    // POST of the image as the form's one part "file", typed by its content (PNG or JPEG);
    // any other content throws ApiException "nocMarkInvalidType" and sends nothing.
    QCoro::Task<void> uploadMark(QString dealerId, NocMark mark, QByteArray bytes,
                                 QString fileName) const;
    // DELETE of the stored image.
    QCoro::Task<void> removeMark(QString dealerId, NocMark mark) const;
};

}  // namespace vorna
