#pragma once

#include "features/credit/api/credit_lent_brand_model.h"
#include "features/credit/api/credit_repository.h"
#include "features/credit/domain/credit_sheet_rules.h"

#include "core/widget/sheets/vorna_sheet_body.h"
#include "l10n/text_key.h"

#include <QCoro/QCoroTask>

#include <QHash>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class CusButton;
class CusFilterChip;
class CusTextForm;
class IgnitingFlame;
class KitText;
class SectionLabel;
struct StockBrandBalanceModel;

// One brand the lend sheet offers: at most maximum cylinders (none: no bound).
struct LendBrandOption final
{
    QString brandId{};
    QString brandName{};
    std::optional<qint64> maximum{};
    TextKey subtitle{};
};

// What the lend sheet closes with: a loan entry the page writes on the account.
struct LendAnswer final
{
    QString kind{};  // "lend", "lend_return" or "deposit_kept"
    // Brands with a count of at least 1; taking back, each with the type they come back as.
    std::vector<CreditRepository::CylinderLine> cylinders{};
    qint64 deposit = 0;
    qint64 amount = 0;  // the gas put on the account, lending only
    QString note{};
};

// The sheet that lends cylinders against a deposit, takes them back or keeps their deposit.
// Lending offers the dealer's brands of the stock ledger without a bound; the other two the
// brands out with the customer, up to the count out. The deposit follows the suggestion until
// the dealer types one. Save refuses no cylinders, a deposit or gas amount that is no whole
// number of at least 0, and a refund or kept deposit above the deposit held, each with its
// reason.
class LendCylindersSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    struct Args
    {
        LendSheetMode mode = LendSheetMode::lend;
        QString dealerId{};
        std::vector<CreditLentBrandModel> lent{};
        qint64 depositHeld = 0;
        qint64 lentOut = 0;
        std::optional<qint64> depositPerCylinder{};
        std::optional<qint64> rate{};
    };

    explicit LendCylindersSheet(Args args, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<LendAnswer>> show(QWidget *context, Args args);
    // The kind a mode records.
    static QString kindOf(LendSheetMode mode);

    bool loading() const { return m_loading; }
    const std::vector<LendBrandOption> &options() const { return m_options; }
    qint64 quantity(const QString &brandId) const { return m_quantities.value(brandId, 0); }
    // What the brand's stepper reports: the count set, within 0 and its maximum.
    void setQuantity(const QString &brandId, qint64 count);
    CusButton *plusButton(const QString &brandId) const { return m_plus.value(brandId); }
    CusButton *minusButton(const QString &brandId) const { return m_minus.value(brandId); }
    // "empty" and "full", taking back only.
    CusFilterChip *returnChip(int index) const { return m_returnChips[index]; }
    CusTextForm *depositField() const { return m_deposit; }
    // Lending only.
    CusTextForm *gasField() const { return m_gas; }
    CusButton *gasSuggestionButton() const { return m_gasSuggestion; }
    CusTextForm *remarkField() const { return m_remark; }
    QString errorText() const;
    CusButton *saveButton() const { return m_save; }

private:
    QCoro::Task<void> loadStockBrands();
    void showStockBrands(const std::vector<StockBrandBalanceModel> &balances);
    void optionsFromLent();
    void showOptions();
    void showReturnType();
    void showSuggestions();
    qint64 total() const;
    void showError(TextKey error);
    void save();

    Args m_args;
    QHash<QString, qint64> m_quantities;
    QString m_returnType = QStringLiteral("empty");
    bool m_depositEdited = false;
    bool m_loading = true;
    std::vector<LendBrandOption> m_options;
    QHash<QString, CusButton *> m_plus;
    QHash<QString, CusButton *> m_minus;
    QHash<QString, KitText *> m_counts;
    CusFilterChip *m_returnChips[2] = {nullptr, nullptr};
    IgnitingFlame *m_flame;
    KitText *m_nothingOut;
    SectionLabel *m_optionsLabel;
    QWidget *m_optionLines;
    CusTextForm *m_deposit;
    CusTextForm *m_gas = nullptr;
    CusButton *m_gasSuggestion = nullptr;
    CusTextForm *m_remark;
    KitText *m_error;
    CusButton *m_save;
};

}  // namespace vorna
