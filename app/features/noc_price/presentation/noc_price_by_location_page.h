#pragma once

#include "features/noc_price/api/noc_locate_result.h"
#include "features/noc_price/api/noc_price_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace vorna {

class AlertSubscriptions;
class CusButton;
class NocAlertBell;
class NocLocationRow;
class NocPriceCalculator;
class NocPriceCubit;
class NocPriceTrendChart;
class ReadStateView;
enum class UserType;

// The official prices of LPG, petrol and diesel at one depot: the depot (and how far it is
// when it was picked as the nearest), the fuel's price with its change and alert bell, how
// fresh it is, a calculator, the trend and the history, safety advice and the links. The
// depot, its prices and the list live in the session's NocPriceCubit; the page keeps only
// the fuel and the role.
class NocPriceByLocationPage final : public QWidget
{
    Q_OBJECT

public:
    explicit NocPriceByLocationPage(QWidget *parent = nullptr);
    ~NocPriceByLocationPage() override;

    const QString &fuel() const { return m_fuel; }
    void selectFuel(const QString &fuel);
    // Opens the depot picker with locations, marking selectedId.
    void openPicker(std::vector<NocLocationModel> locations, std::optional<qint64> selectedId);

    // What the shown state draws; null where it draws none.
    ReadStateView *stateView() const { return m_view; }
    NocLocationRow *locationRow() const { return m_locationRow; }
    NocAlertBell *bell() const { return m_bell; }
    NocPriceCalculator *calculator() const { return m_calculator; }
    NocPriceTrendChart *trendChart() const { return m_trend; }
    CusButton *orderButton() const { return m_order; }
    CusButton *stationsButton() const { return m_stations; }
    QWidget *adminPanel() const { return m_admin; }
    // The texts the price section shows, in order, for tests and screen readers.
    QStringList shownTexts() const;

    // Stale: nothing fetched, or fetched more than six hours before now.
    static bool isStale(const std::optional<QDateTime> &lastFetchedAt, const QDateTime &now);
    // The distance in whole kilometres, halves up, held within 1 and 9999.
    static qint64 distanceText(double km);

private:
    void show(const NocPriceState &state);
    // placeholder: the bones drawn while loading, or the content under the error card.
    QWidget *buildList(const NocPriceState &state, bool placeholder);
    QWidget *buildPrices(const NocPriceLoaded &loaded);
    QWidget *buildPriceCard(const NocPriceLoaded &loaded, const NocFuelPrice *price);
    QWidget *buildHistory(const NocFuelPrice &price);
    QWidget *buildButtons();
    QCoro::Task<NocLocateResult> useCurrentLocation();
    std::optional<UserType> role();
    void forgetParts();

    NocPriceCubit &m_cubit;
    AlertSubscriptions *m_alerts;
    QString m_fuel;
    std::optional<std::optional<UserType>> m_role;
    Subscription m_subscription;
    QVBoxLayout *m_slot = nullptr;
    QPointer<QWidget> m_body;
    QVBoxLayout *m_pricesSlot = nullptr;
    QPointer<QWidget> m_prices;
    ReadStateView *m_view = nullptr;
    NocLocationRow *m_locationRow = nullptr;
    NocAlertBell *m_bell = nullptr;
    NocPriceCalculator *m_calculator = nullptr;
    NocPriceTrendChart *m_trend = nullptr;
    CusButton *m_order = nullptr;
    CusButton *m_stations = nullptr;
    QWidget *m_admin = nullptr;
};

}  // namespace vorna
