/*
 * Declares the form for granting points to a group of customers. Its input lives partly in widgets
 * (amount and reason) and partly in members (target, merchant and picked customers), and
 * showForm() brings the screen in line with both the members and the cubit's state. The cubit is
 * borrowed, and the subscription keeps the form following it.
 */
#pragma once

#include "features/admin_console/api/admin_loyalty_models.h"

#include "core/bloc/subscription.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class AdminLoyaltyCubit;
class CusButton;
class CusTextForm;
class CustomerSearch;
class FlowRow;
class IgnitingFlame;
class KitText;
class MerchantRow;
class SignedAmount;
class VornaTextButton;

// The grant to a group: one merchant's loyalty customers, hand-picked customers or every
// customer of the platform, with a signed amount and a reason, sent after a confirmation.
class BulkGrantForm final : public QWidget
{
    Q_OBJECT

public:
    // The values double as indexes into m_chips, so a change of order here needs the same change
    // where the chips are made.
    enum class Target { merchant, users, all };

    BulkGrantForm(AdminLoyaltyCubit &cubit, QWidget *parent = nullptr);

    void setOnline(bool online);
    void selectTarget(Target target);
    Target target() const { return m_target; }
    // 0 means there is nobody to grant to yet, which includes Target::all before the merchants
    // answer has loaded.
    qint64 recipientCount() const;

    QList<CusButton *> targetChips() const { return m_chips; }
    QList<MerchantRow *> merchantRows() const;
    CustomerSearch *search() const { return m_search; }
    QList<CusButton *> pickedChips() const;
    const std::vector<AdminLoyaltyCustomerRow> &picked() const { return m_picked; }
    KitText *summary() const { return m_summary; }
    SignedAmount *amount() const { return m_amount; }
    CusTextForm *reason() const { return m_reason; }
    CusButton *submitButton() const { return m_submit; }
    KitText *error() const { return m_error; }
    std::optional<QString> flash() const;

private:
    void edited();
    void submit();
    QCoro::Task<void> confirmAndSend(qint64 points, QString note, qint64 recipients);
    void showError(std::optional<TextKey> error);
    void showMerchants();
    void showPicked();
    void showForm();

    AdminLoyaltyCubit &m_cubit;
    QList<CusButton *> m_chips;
    QWidget *m_merchantArea;
    QVBoxLayout *m_merchantRows;
    IgnitingFlame *m_merchantsLoading;
    VornaTextButton *m_merchantsRetry;
    CustomerSearch *m_search;
    // Replaced by a new widget whenever the picked customers are redrawn, so a pointer to it must
    // not be kept.
    FlowRow *m_pickedRow;
    KitText *m_summary;
    SignedAmount *m_amount;
    CusTextForm *m_reason;
    KitText *m_error;
    CusButton *m_submit;
    KitText *m_flashText;  // set when m_flash is made
    QWidget *m_flash;
    Target m_target = Target::merchant;
    // A copy, so it stays valid when the cubit replaces its merchants list.
    std::optional<AdminLoyaltyMerchantRow> m_merchant;
    // In the order of picking, with each userId at most once.
    std::vector<AdminLoyaltyCustomerRow> m_picked;
    std::optional<qint64> m_skipped;  // of the last success, while its line shows
    bool m_online = true;
    // Set once a grant is confirmed and about to be sent; submit() does nothing meanwhile.
    bool m_busy = false;
    bool m_succeeded = false;
    bool m_hasError = false;
    bool m_resetting = false;
    // The list the merchant rows were last built from, compared with the state to tell whether
    // they need rebuilding.
    std::optional<AdminLoyaltyMerchantsModel> m_shownMerchants;
    Subscription m_subscription;
};

}  // namespace vorna
