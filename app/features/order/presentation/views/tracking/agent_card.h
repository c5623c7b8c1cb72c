#pragma once

#include "tracking_card.h"

#include "features/order/api/order_contact_info_model.h"

namespace vorna {

class VornaIconButton;

// The delivery agent: initials, name, phone, an optional subtitle (the vehicle) and a call
// control that opens "tel:" with the phone.
class AgentCard final : public TrackingCard
{
    Q_OBJECT

public:
    explicit AgentCard(OrderContactInfoModel contact, QString subtitle = {},
                       QWidget *parent = nullptr);

    QString initials() const;
    VornaIconButton *callButton() const { return m_call; }

private:
    OrderContactInfoModel m_contact;
    VornaIconButton *m_call;
};

}  // namespace vorna
