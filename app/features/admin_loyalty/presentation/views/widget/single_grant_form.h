#pragma once

#include "features/admin_console/api/admin_loyalty_models.h"

#include "l10n/text_key.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

namespace vorna {

class AdminLoyaltyCubit;
class CusButton;
class CusTextForm;
class CustomerSearch;
class KitText;
class SignedAmount;
class VornaCard;

// The grant to one customer: the customer found by name or phone, the signed amount, the
// reason and an optional order; checked in that order before anything is sent.
class SingleGrantForm final : public QWidget
{
    Q_OBJECT

public:
    SingleGrantForm(AdminLoyaltyCubit &cubit, QWidget *parent = nullptr);

    void setOnline(bool online);
    // Makes row the picked customer, as a pick from the search does (an edit of the form).
    void pick(const AdminLoyaltyCustomerRow &row);
    void removePick();

    const std::optional<AdminLoyaltyCustomerRow> &picked() const { return m_picked; }
    CustomerSearch *search() const { return m_search; }
    SignedAmount *amount() const { return m_amount; }
    CusTextForm *reason() const { return m_reason; }
    CusTextForm *orderNumber() const { return m_order; }
    CusButton *submitButton() const { return m_submit; }
    CusButton *removePickButton() const { return m_removePick; }
    KitText *error() const { return m_error; }
    // The success line's text, when it shows.
    std::optional<QString> flash() const;
    bool busy() const { return m_busy; }

private:
    void edited();
    void submit();
    QCoro::Task<void> send(qint64 points, QString note, QString orderNumber, QString userId);
    void showError(std::optional<TextKey> error);
    void showForm();

    AdminLoyaltyCubit &m_cubit;
    CustomerSearch *m_search;
    VornaCard *m_pickedBox;
    KitText *m_pickedName;
    KitText *m_pickedDetail;
    CusButton *m_removePick;
    SignedAmount *m_amount;
    CusTextForm *m_reason;
    CusTextForm *m_order;
    KitText *m_error;
    CusButton *m_submit;
    KitText *m_flashText;  // set when m_flash is made
    QWidget *m_flash;
    std::optional<AdminLoyaltyCustomerRow> m_picked;
    bool m_online = true;
    bool m_busy = false;
    bool m_succeeded = false;
    bool m_hasError = false;
    bool m_resetting = false;
};

}  // namespace vorna
