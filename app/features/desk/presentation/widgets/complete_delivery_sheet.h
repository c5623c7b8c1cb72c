#pragma once

#include "features/order/api/order_sheet_surface.h"

#include "features/order/api/order_v2_model.h"

#include <QCoro/QCoroTask>

#include <QPointer>

#include <exception>
#include <functional>
#include <optional>

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;
class VornaTextButton;

// Completes an order at the door: the cash step for cash orders, then the proof step, the
// customer's six-character code checked by the server, and the transition to "delivered".
// Once the code has been accepted it is not sent again: a retry after a failed transition
// sends only the transition (the code is single-use and would be refused). A code refused as
// already used, or a transition refused as moved on, may be this sheet's own work whose answer
// was lost: the transition, or the order read back, decides whether the delivery is done.
class CompleteDeliverySheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    enum class Step { cash, proof, code, done };

    // True once delivered and closed (its button or the close icon at done), false by the
    // close icon before that, none when dismissed. A transition that succeeds after the
    // sheet was closed calls onLateDelivery while opener lives, so the opener reloads.
    static QCoro::Task<std::optional<bool>> show(QWidget *opener, OrderV2Model order,
                                                 std::function<void()> onLateDelivery = {});

    CompleteDeliverySheet(OrderV2Model order, QWidget *opener, std::function<void()> onLateDelivery,
                          QWidget *parent = nullptr);

    Step step() const { return m_step; }
    bool codeAccepted() const { return m_codeAccepted; }
    CusButton *primaryButton() const { return m_primary; }
    VornaTextButton *codeInsteadButton() const { return m_codeInstead; }
    CusTextForm *codeField() const { return m_code; }
    const QString &errorText() const { return m_error; }
    QWidget *closeButton() const { return m_close; }

private:
    void showStep(Step step);
    void syncBusy();
    void setError(QString error);
    QCoro::Task<void> submitCode();
    // usedCode: the check's "already used" refusal, shown when the transition is refused too.
    QCoro::Task<void> completeDelivery(std::exception_ptr usedCode = {});
    bool closed() const;

    OrderV2Model m_order;
    QPointer<QWidget> m_opener;
    std::function<void()> m_onLateDelivery;
    Step m_step = Step::proof;
    bool m_verifying = false;
    bool m_completing = false;
    bool m_codeAccepted = false;
    QString m_error;
    QWidget *m_close;
    QWidget *m_body = nullptr;
    QWidget *m_stepActions = nullptr;
    CusButton *m_primary = nullptr;
    VornaTextButton *m_codeInstead = nullptr;
    CusTextForm *m_code = nullptr;
    KitText *m_errorLine = nullptr;
};

}  // namespace vorna
