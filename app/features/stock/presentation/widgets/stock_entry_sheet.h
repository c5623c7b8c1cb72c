#pragma once

#include "features/stock/presentation/stock_entry_draft.h"

#include "features/stock/api/stock_movement_model.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

class CusButton;
class CusFilterChip;
class CusTextForm;
class FlowRow;
class KitText;

// The sheet in which a stock movement is written, corrected, deleted or looked at. It sends
// nothing: it closes with a StockEntryDraft (save) or StockEntryDeleted (confirmed delete).
class StockEntrySheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    struct Args
    {
        std::optional<CylinderBrandModel> initialBrand{};
        // An existing entry: brand, direction, date and price are locked, delete is offered.
        bool editing = false;
        std::optional<StockMovementModel> entry{};
        // Nothing can be changed and there are no buttons (with editing only).
        bool readOnly = false;
        // Quick brand choices of a new entry.
        std::vector<CylinderBrandModel> brandOptions{};
    };

    explicit StockEntrySheet(Args args, QWidget *parent = nullptr);

    // Opens the sheet over context's window, as high as it needs up to 85 % of it.
    static QCoro::Task<std::optional<StockEntryResult>> show(QWidget *context, Args args);

    const QString &direction() const { return m_direction; }
    const std::optional<CylinderBrandModel> &brand() const { return m_brand; }
    const QDateTime &occurredAt() const { return m_occurredAt; }
    // The error line; empty when none shows.
    QString errorText() const;
    CusTextForm *fullField() const { return m_full; }
    CusTextForm *halfField() const { return m_half; }
    CusTextForm *emptyField() const { return m_empty; }
    CusTextForm *priceField() const { return m_price; }
    CusTextForm *remarkField() const { return m_remark; }
    CusButton *brandBox() const { return m_brandBox; }
    CusButton *sentSegment() const { return m_sent; }
    CusButton *receivedSegment() const { return m_received; }
    CusButton *dateBox() const { return m_dateBox; }
    CusButton *saveButton() const { return m_save; }
    // Null unless editing.
    CusButton *deleteButton() const { return m_delete; }
    // The option chips and "Other", in order; empty when the brand field is one box.
    const QList<CusFilterChip *> &brandChips() const { return m_chips; }

    // Picks brand as the one chosen (what the brand picker answers) and clears the error.
    void chooseBrand(const CylinderBrandModel &brand);
    void setDirection(const QString &direction);
    // The day the date picker answers: its midnight in Nepal.
    void pickDay(const QDate &day);
    // The save button: closes with a draft, or shows why it cannot.
    void save();

private:
    bool usesChips() const;
    bool brandOffList() const;
    void showBrand();
    void showDirection();
    void showDate();
    void showError(const QString &error);
    QCoro::Task<void> pickBrand();
    QCoro::Task<void> pickDate();
    QCoro::Task<void> confirmDelete();

    Args m_args;
    QString m_direction = QStringLiteral("out");
    std::optional<CylinderBrandModel> m_brand;
    QDateTime m_occurredAt;
    KitText *m_title;
    FlowRow *m_chipRow = nullptr;
    QList<CusFilterChip *> m_chips;
    KitText *m_selectedLine = nullptr;
    CusButton *m_brandBox = nullptr;
    CusButton *m_sent;
    CusButton *m_received;
    CusTextForm *m_full;
    CusTextForm *m_half;
    CusTextForm *m_empty;
    CusTextForm *m_price;
    CusButton *m_dateBox;
    CusTextForm *m_remark;
    KitText *m_error;
    CusButton *m_delete = nullptr;
    CusButton *m_save;
};

}  // namespace vorna
