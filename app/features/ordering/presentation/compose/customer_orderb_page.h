#pragma once

#include "order_for_someone_else_result.h"

#include "features/loyalty/api/loyalty_summary_model.h"
#include "features/order/api/coverage_model.h"
#include "features/order/api/cylinder_brand_model.h"
#include "features/order/api/order_draft_model.h"
#include "features/order/api/order_line_model.h"
#include "features/ordering/domain/composer_rules.h"
#include "features/ordering/presentation/cubit/order_create_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <any>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class ActiveRole;
class AddressBook;
class BrandCubit;
class ComposerFormRow;
class CusAdaptiveSwitch;
class CusButton;
class CusTextForm;
class FlowRow;
class KitText;
class OrderCreateCubit;
class QuantityStepperVisual;
class VornaIconButton;
class VornaInkWell;

// The order composer: a refill (empties exchanged for full or half cylinders) or new
// cylinders from the dealer that serves the delivery location, with a live quote after
// every change that affects the price; Continue hands the quoted order to the payment page.
//
// The shared creation holder is reset when the page opens, and Continue builds the order
// only from a quote of the lines and position shown now, so a quote left by an earlier
// composition (another dealer, another total) is never handed on.
class CustomerOrderbPage final : public QWidget
{
    Q_OBJECT

public:
    CustomerOrderbPage(bool exchange, CoverageModel coverage, QString location, QString locationRaw,
                       QWidget *parent);
    ~CustomerOrderbPage() override;

    const std::optional<QString> &kind() const { return m_kind; }
    const std::optional<CylinderBrandModel> &brand() const { return m_brand; }
    int qty() const { return m_qty; }
    const std::optional<OrderForSomeoneElseResult> &recipient() const { return m_recipient; }
    const std::optional<QString> &insuranceDocumentId() const { return m_insuranceDocumentId; }
    bool redeemLoyaltyPoints() const { return m_redeem; }
    // Whether the redemption switch may be turned on now.
    bool canRedeemNow() const;
    // The lines the composition gives now.
    std::vector<OrderLineModel> currentLines() const;

    ComposerFormRow *typeRow() const { return m_typeRow; }
    ComposerFormRow *insuranceRow() const { return m_insuranceRow; }
    ComposerFormRow *recipientRow() const { return m_recipientRow; }
    VornaIconButton *plusButton() const { return m_plus; }
    VornaIconButton *minusButton() const { return m_minus; }
    QuantityStepperVisual *stepper() const { return m_stepper; }
    QWidget *noChargeBox() const { return m_noChargeBox; }
    QStringList noChargeNames() const;
    QWidget *returnedSection() const { return m_returnedSection; }
    std::vector<ComposerFormRow *> returnedRows() const { return m_returnedRows; }
    QString paidNote() const;
    CusTextForm *noteField() const { return m_note; }
    std::vector<CusButton *> noteChips() const { return m_chips; }
    QWidget *loyaltySection() const { return m_loyaltySection; }
    CusAdaptiveSwitch *redeemSwitch() const { return m_redeemSwitch; }
    KitText *loyaltyHint() const { return m_loyaltyHint; }
    // The quote section's texts, top to bottom.
    QStringList quoteTexts() const;
    CusButton *quoteRetry() const { return m_quoteRetry; }
    CusButton *continueButton() const { return m_continue; }

protected:
    void changeEvent(QEvent *event) override;

private:
    struct QuotedFor
    {
        std::vector<OrderLineModel> lines;
        bool redeem = false;
        double lat = 0;
        double lng = 0;
        bool operator==(const QuotedFor &) const = default;
    };
    struct Position
    {
        double lat = 0;
        double lng = 0;
    };

    void buildSections(QVBoxLayout *column);
    QWidget *buildQuantityCard();
    QWidget *buildNoChargeBox();
    QWidget *buildNoteSection();
    QWidget *buildLoyaltySection();
    void readTexts();
    void refresh();
    void refreshReturnedRows();
    void refreshNoCharge();
    void refreshLoyalty();
    void showQuote(const OrderCreateState &state);
    ComposerRules rules() const;
    void scheduleBrandAssignment();

    QString currentLocationRaw() const;
    std::optional<Position> position() const;
    // Sends a quote request, or gives the reason why none can be sent.
    std::optional<QString> maybeFetchQuote();
    void explainMissingQuote();
    void continueToPayment();
    void submit(const OrderQuoteModel &quote);

    void incrementQty();
    void decrementQty();
    QCoro::Task<void> pickCylinderType();
    QCoro::Task<void> pickReturnedBrand(int index);
    QCoro::Task<void> orderForSomeoneElse();
    QCoro::Task<void> captureInsuranceDocument();
    QCoro::Task<void> loadLoyaltySummary();
    QCoro::Task<void> pushPayment(OrderDraftModel draft);

    const bool m_exchange;
    const CoverageModel m_coverage;
    const QString m_location;
    const QString m_locationRaw;
    BrandCubit &m_brandCubit;
    OrderCreateCubit &m_create;
    AddressBook &m_addressBook;
    const ActiveRole &m_role;

    std::optional<QString> m_kind;
    std::optional<CylinderBrandModel> m_brand;
    std::optional<QString> m_insuranceDocumentId;
    int m_qty = 1;
    std::optional<OrderForSomeoneElseResult> m_recipient;
    ReturnedBrands m_returnedBrands;
    std::vector<CylinderBrandModel> m_brands;
    std::optional<LoyaltySummaryModel> m_loyalty;
    bool m_redeem = false;
    std::optional<QuotedFor> m_quotedFor;
    bool m_assignmentScheduled = false;

    ComposerFormRow *m_typeRow = nullptr;
    ComposerFormRow *m_insuranceRow = nullptr;
    ComposerFormRow *m_recipientRow = nullptr;
    KitText *m_qtyLabel = nullptr;
    KitText *m_qtyValue = nullptr;
    VornaIconButton *m_plus = nullptr;
    VornaIconButton *m_minus = nullptr;
    QuantityStepperVisual *m_stepper = nullptr;
    QWidget *m_noChargeBox = nullptr;
    KitText *m_noChargeTitle = nullptr;
    KitText *m_noChargeBody = nullptr;
    FlowRow *m_noChargeChips = nullptr;
    QWidget *m_returnedSection = nullptr;
    KitText *m_returnedTitle = nullptr;
    QVBoxLayout *m_returnedList = nullptr;
    std::vector<ComposerFormRow *> m_returnedRows;
    KitText *m_paidNote = nullptr;
    KitText *m_noteLabel = nullptr;
    CusTextForm *m_note = nullptr;
    std::vector<CusButton *> m_chips;
    QWidget *m_loyaltySection = nullptr;
    KitText *m_loyaltyTitle = nullptr;
    KitText *m_loyaltyHint = nullptr;
    CusAdaptiveSwitch *m_redeemSwitch = nullptr;
    QVBoxLayout *m_quoteBox = nullptr;
    CusButton *m_quoteRetry = nullptr;
    CusButton *m_continue = nullptr;
    Subscription m_brandSubscription;
    Subscription m_createSubscription;
};

}  // namespace vorna
