#pragma once

#include "features/order/api/order_action_state.h"
#include "features/order/api/order_v2_model.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QComboBox;
class QVBoxLayout;

namespace vorna {

class CusButton;
class CusTextForm;
class OrderActionCubit;
class OrderHistoryTimeline;
class VornaAppBar;
class ActiveRole;

// One order in full: summary, contact, delivery place, history and rating, with the
// customer's follow-up actions for its status (track, cancel, rate, report an incident, log
// the cylinder's expiry stamp). An administrator sees the order without the actions.
class OrderDetailPage final : public QWidget
{
    Q_OBJECT

public:
    OrderDetailPage(OrderV2Model order, QWidget *parent);
    ~OrderDetailPage() override;

    const OrderV2Model &order() const { return m_order; }
    bool stampPrompted() const { return m_prompted; }
    bool stampFormOpen() const { return m_formOpen; }

    VornaAppBar *appBar() const { return m_appBar; }
    // Null while the order shows none of them.
    CusButton *trackButton() const { return m_track; }
    // "Show delivery QR", or null while the order is not on its way.
    CusButton *deliveryQrButton() const { return m_deliveryQr; }
    CusButton *invoiceButton() const { return m_invoice; }
    CusButton *rateButton() const { return m_rate; }
    QWidget *ratingStars() const { return m_stars; }
    QWidget *contactCard() const { return m_contact; }
    QWidget *incidentCard() const { return m_incident; }
    CusButton *cancelButton() const { return m_cancel; }
    QWidget *stampCard() const { return m_stampCard; }
    CusButton *stampSkip() const { return m_stampSkip; }
    CusButton *stampAdd() const { return m_stampAdd; }
    CusButton *stampSave() const { return m_stampSave; }
    CusTextForm *stampYear() const { return m_yearField; }
    QComboBox *stampQuarter() const { return m_quarterBox; }
    OrderHistoryTimeline *history() const { return m_history; }
    // Every text the page shows in its body, top to bottom.
    QStringList shownTexts() const;

private:
    bool viewerIsAdmin() const;
    void rebuild();
    void addSummary(QVBoxLayout *column);
    void addContact(QVBoxLayout *column);
    void addStampPrompt(QVBoxLayout *column);
    void onAction(const OrderActionState &state);
    QCoro::Task<void> refetch();
    QCoro::Task<void> cancel();
    QCoro::Task<void> rate();
    QCoro::Task<void> call(QString phone);
    void saveCylinder();
    void markCylinderPrompted();

    OrderV2Model m_order;
    OrderActionCubit &m_actions;
    const ActiveRole &m_role;
    const OrderActionOrigin m_origin;
    bool m_prompted = false;
    bool m_formOpen = false;
    QString m_brand;
    QString m_nickname;
    QString m_year;
    QString m_quarter = QStringLiteral("A");

    VornaAppBar *m_appBar;
    QWidget *m_content;
    CusButton *m_track = nullptr;
    CusButton *m_deliveryQr = nullptr;
    CusButton *m_invoice = nullptr;
    CusButton *m_rate = nullptr;
    QWidget *m_stars = nullptr;
    QWidget *m_contact = nullptr;
    QWidget *m_incident = nullptr;
    CusButton *m_cancel = nullptr;
    QWidget *m_stampCard = nullptr;
    CusButton *m_stampSkip = nullptr;
    CusButton *m_stampAdd = nullptr;
    CusButton *m_stampSave = nullptr;
    CusTextForm *m_yearField = nullptr;
    QComboBox *m_quarterBox = nullptr;
    OrderHistoryTimeline *m_history = nullptr;
    Subscription m_actionSubscription;
    Subscription m_changeSubscription;
};

}  // namespace vorna
