#pragma once

#include "features/credit/api/credit_repository.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <QDateTime>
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

// What the entry sheet closes with: a charge the page writes on the account.
struct CreditEntryAnswer final
{
    QString direction{};  // "send" or "received"
    qint64 amount = 0;    // at least 1
    QString note{};
    // Brands with a quantity of at least 1, in the sheet's order, all of the one type.
    std::vector<CreditRepository::CylinderLine> cylinders{};
    QDateTime occurredAt{};
};

// The sheet in which the dealer writes a charge: which way the cylinders went, their type, how
// many of each of the dealer's brands (read from the stock ledger), the day, the amount (with
// the one the rate suggests) and a remark. Save refuses an amount below 1 and says so; the page
// writes what it closes with.
class CreditEntrySheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    CreditEntrySheet(QString dealerId, std::optional<qint64> rate, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<CreditEntryAnswer>>
    show(QWidget *context, QString dealerId, std::optional<qint64> rate);

    bool loading() const { return m_loading; }
    // The brands offered, in the stock ledger's order, "other" left out.
    QStringList brandIds() const;
    // The quantity field of brandId; null when the brand is not offered.
    CusTextForm *quantityField(const QString &brandId) const { return m_quantities.value(brandId); }
    CusButton *sendButton() const { return m_send; }
    CusButton *receivedButton() const { return m_received; }
    // "full", "half" and "empty", in this order.
    CusFilterChip *typeChip(int index) const { return m_types[index]; }
    CusButton *dateButton() const { return m_date; }
    CusTextForm *amountField() const { return m_amount; }
    CusTextForm *remarkField() const { return m_remark; }
    // Null while no amount is suggested.
    CusButton *suggestionButton() const;
    std::optional<qint64> suggestedAmount() const;
    QString errorText() const;
    CusButton *saveButton() const { return m_save; }
    const QDateTime &occurredAt() const { return m_occurredAt; }
    // A day picked in the date sheet.
    void pickDay(const QDate &day);

private:
    QCoro::Task<void> loadBrands();
    void showBrands(const std::vector<StockBrandBalanceModel> &balances);
    QCoro::Task<void> pickDate();
    void showChoices();
    void showSuggestion();
    qint64 totalQuantity() const;
    void save();

    QString m_dealerId;
    std::optional<qint64> m_rate;
    QString m_direction = QStringLiteral("send");
    QString m_type = QStringLiteral("full");
    QDateTime m_occurredAt;
    bool m_loading = true;
    std::vector<QString> m_brandIds;
    QHash<QString, CusTextForm *> m_quantities;
    CusButton *m_send;
    CusButton *m_received;
    CusFilterChip *m_types[3];
    IgnitingFlame *m_flame;
    SectionLabel *m_brandsLabel;
    QVBoxLayout *m_brandLines;
    CusButton *m_date;
    CusTextForm *m_amount;
    CusButton *m_suggestion;
    CusTextForm *m_remark;
    KitText *m_error;
    CusButton *m_save;
};

}  // namespace vorna
