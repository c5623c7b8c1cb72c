/*
 * Keeps a dealer's analytics cubit together with the widgets that display its state. The page owns
 * the cubit and holds a Subscription alongside it; showState takes a whole DealerAnalyticsState,
 * while showModel takes only the figures and a flag for a custom window. The accessors lend out
 * child widgets and leave ownership where it is.
 */
#pragma once

#include "dealer_analytics_state.h"

#include "features/business/domain/analytics_window.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QGridLayout;

namespace vorna {

class CusFilterChip;
class DealerAnalyticsCubit;
class EarningTrendView;
class EmptyData;
class KitText;
class ReadStateView;

// The dealer's figures for a window: range chips, four key figures and the earning trend,
// or a custom window picked in a sheet.
class DealerAnalyticsPage final : public QWidget
{
    Q_OBJECT

public:
    DealerAnalyticsPage(std::unique_ptr<DealerAnalyticsCubit> cubit, QString dealerId,
                        QWidget *parent);
    // Declared here and defined out of line because DealerAnalyticsCubit is only forward-declared,
    // and unique_ptr needs the complete type to delete it.
    ~DealerAnalyticsPage() override;

    DealerAnalyticsCubit &cubit() const { return *m_cubit; }
    // In the order of AnalyticsRange.
    const std::vector<CusFilterChip *> &chips() const { return m_chips; }
    ReadStateView *readState() const { return m_readState; }
    const std::vector<KitText *> &kpiValues() const { return m_values; }
    KitText *windowText() const { return m_window; }
    EarningTrendView *trend() const { return m_trend; }
    EmptyData *emptyView() const { return m_empty; }

    QCoro::Task<void> pick(AnalyticsRange range);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTiles();
    void showState(const DealerAnalyticsState &state);
    void showModel(const DealerAnalyticsModel &model, bool custom);
    void readTexts();

    std::unique_ptr<DealerAnalyticsCubit> m_cubit;
    QString m_dealerId;
    std::optional<AnalyticsWindow> m_custom;
    std::vector<CusFilterChip *> m_chips;
    ReadStateView *m_readState = nullptr;
    QWidget *m_figures = nullptr;
    EmptyData *m_empty = nullptr;
    QGridLayout *m_grid = nullptr;
    std::vector<QWidget *> m_tiles;
    std::vector<KitText *> m_labels;
    std::vector<KitText *> m_values;
    KitText *m_window = nullptr;
    KitText *m_trendTitle = nullptr;
    EarningTrendView *m_trend = nullptr;
    // Must stay declared after m_cubit: members are destroyed in reverse order, so the
    // subscription ends while the cubit still exists.
    Subscription m_subscription;
};

}  // namespace vorna
