#pragma once

#include "features/stock/api/stock_brand_balance_model.h"
#include "features/stock/api/stock_movement_model.h"

#include "core/bloc/subscription.h"
#include "core/theme/color_role.h"
#include "core/widget/kit/kit_pressable.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace vorna {

class CusButton;
class StockPendingCubit;

// A card that acts on a tap: the card surface (or a tint) with a thin outline, the accent's
// when selected; its children stand in column().
class StockTapCard : public KitPressable
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onTap{};
        bool selected = false;
        ColorRole fill = ColorRole::surface;
        int padding = 14;
        bool outlined = true;
    };
    explicit StockTapCard(Args args, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }
    bool isSelected() const { return m_args.selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Args m_args;
    QVBoxLayout *m_column;
};

// "+3" for a movement of three received, "-3" sent, "0" for none.
QString signedStockCount(const StockMovementModel &movement);
// What a screen reader says of a brand card: the brand, the total and each count, and the
// low-stock warning when the brand is low.
QString brandCardSpokenLabel(const QWidget *context, const StockBrandBalanceModel &balance);

// A pill-shaped choice of the filter bar; a tap runs onTap, also when it is selected. The
// desktop's long press, a secondary click or the menu key, runs onLongPress when given.
QWidget *stockBrandChip(const QString &label, bool selected, std::function<void()> onTap,
                        std::function<void()> onLongPress = {});
// One card per balance, two to a row with a gap of 3 % of the window's width (one to a row
// when stacked); a card runs onSelect with its brand id, its settings icon (none for "other")
// onEdit with the brand id and name.
// context: a widget under the root's localizations, for the texts.
QWidget *stockBrandGrid(const QWidget *context, const std::vector<StockBrandBalanceModel> &balances,
                        const std::optional<QString> &selectedId,
                        std::function<void(const QString &)> onSelect,
                        std::function<void(const QString &, const QString &)> onEdit, bool stacked,
                        int gap);
// The counts of one brand (or of all brands, titled): full, half and empty and their total.
// onEdit, when given, is the "Brand settings" button of the header.
QWidget *stockBrandDetailCard(const QWidget *context, const StockBrandBalanceModel &balance,
                              const std::optional<QString> &title, bool stacked,
                              std::function<void()> onEdit = {});
// The purchases from brands: total as money, one row per brand with a purchase amount.
QWidget *stockPurchasesCard(const QWidget *context,
                            const std::vector<StockBrandBalanceModel> &balances, qint64 total);
// One movement: its day in Nepal and direction, the brand and signed count, the note or
// counterparty with a bicycle for a delivery's.
StockTapCard *stockMovementRow(const QWidget *context, const StockMovementModel &movement,
                               std::function<void()> onTap);
// The warning under a brand whose full stock is at or below its threshold.
QWidget *stockLowBanner();

// The first pending entry offered for approval: the count waiting, the entry's brand,
// direction and counts, and Decline and Approve, both off while a decision of pending runs.
// A button runs onDecide (true: approve); the page decides, since the reload that follows
// replaces this card.
class StockPendingReviewCard final : public QWidget
{
    Q_OBJECT

public:
    StockPendingReviewCard(int count, const StockMovementModel &entry, StockPendingCubit &pending,
                           std::function<void(bool approve)> onDecide, std::function<void()> onOpen,
                           QWidget *parent = nullptr);

    CusButton *approveButton() const { return m_approve; }
    CusButton *declineButton() const { return m_decline; }
    StockTapCard *summary() const { return m_summary; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showDeciding(bool deciding);

    std::function<void(bool)> m_onDecide;
    StockTapCard *m_summary;
    CusButton *m_decline;
    CusButton *m_approve;
    Subscription m_deciding;
};

}  // namespace vorna
