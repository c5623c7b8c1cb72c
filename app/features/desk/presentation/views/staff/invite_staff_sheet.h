#pragma once

#include "features/order/api/order_sheet_surface.h"

#include <QCoro/QCoroTask>

namespace vorna {

class CusButton;
class CusFilterChip;
class CusTextForm;
class DealerMembersCubit;
class KitText;

// Invites a new member of the dealer by phone: a Nepali mobile number, sent as its ten
// digits, and the role "delivery" or "manager". Closes with true once the server has the
// invitation (the app-wide member list reloads); a refusal stays open with its reason.
class InviteStaffSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    InviteStaffSheet(QString dealerId, QWidget *parent);

    const QString &role() const { return m_role; }
    CusTextForm *phoneField() const { return m_phone; }
    CusFilterChip *deliveryChip() const { return m_delivery; }
    CusFilterChip *managerChip() const { return m_manager; }
    CusButton *sendButton() const { return m_send; }
    QString errorText() const;

private:
    void chooseRole(const QString &role);
    QCoro::Task<void> submit();
    void setBusy(bool busy);

    DealerMembersCubit &m_members;
    QString m_dealerId;
    QString m_role = QStringLiteral("delivery");
    bool m_busy = false;
    CusTextForm *m_phone;
    CusFilterChip *m_delivery;
    CusFilterChip *m_manager;
    KitText *m_error;
    CusButton *m_send;
};

}  // namespace vorna
