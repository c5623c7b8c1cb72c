#pragma once

#include "features/history/data/models/legacy_order.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace vorna {

// The legacy history calls. A plain value: every call builds its own legacy client, which
// adds the legacy token and the client headers.
//
// A refused answer throws ApiException with the answer's status; its code is the message the
// caller shows through messageCode. A transport failure passes through as the client's
// ApiException ("networkError": the outcome of a write is then unknown).
class HistoryRepository final
{
public:
    static constexpr int kPageSize = 20;

    // GET "getrequestcylinder/?status=<status>&page=<page>&limit=20": the user's own orders.
    // A refusal's code is the answer's body in its text form.
    QCoro::Task<HistoryPageResult> getrequestcylinderPage(QString status, int page) const;
    // GET "getallrequestcylinder/…": every order of the user's business.
    QCoro::Task<HistoryPageResult> getallrequestcylinderPage(QString status, int page) const;
    // POST "statusrequestcylinder/" {"id","status"}; a refusal's code is
    // extractHistoryErrorMessage of the answer.
    QCoro::Task<bool> changeOrderStatus(QString id, QString status) const;
    // POST "markOrderPaid/" {"id"}; refused as changeOrderStatus.
    QCoro::Task<bool> markOrderPaid(QString id) const;
    // POST "giveRatings/" {"id","ratings"}; a refusal's code is the body when it is a text,
    // otherwise the body's text form.
    QCoro::Task<bool> giveRating(QString id, QString ratings) const;
};

// The linked members' history: the business's orders that its linked member follows.
class HistoryLinkRepository final
{
public:
    // GET "getlinkedrequestcylinder/?status=…&page=…&limit=20"; refused as the own history.
    QCoro::Task<HistoryPageResult> getlinkedrequestcylinderPage(QString status, int page) const;
};

// The message of a refused legacy write: a non-blank text body trimmed, else the object's
// "message" (or, only when that is absent or null, its "error") when a non-blank text,
// trimmed; "somethingWentWrong" otherwise.
QString extractHistoryErrorMessage(const QByteArray &body);

// "?status=<status>&page=<page>&limit=20", unencoded as the legacy API reads it.
QString historyPageQuery(const QString &status, int page);

}  // namespace vorna
