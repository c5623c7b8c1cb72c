#pragma once

#include <QWidget>

class QBoxLayout;

namespace vorna {

class KitText;
struct DealerAnalyticsState;

// Today's order count and sales value from the home's analytics, side by side (stacked
// when the window is narrow or the text large); 0 and the money text of 0 until they load
// or when no row is today's.
class TodayStatsRow final : public QWidget
{
    Q_OBJECT

public:
    explicit TodayStatsRow(QWidget *parent = nullptr);

    // today: YYYY-MM-DD in Nepal time.
    void show(const DealerAnalyticsState &state, const QString &today);
    KitText *ordersText() const { return m_orders; }
    KitText *valueText() const { return m_value; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void readTexts();

    qint64 m_orderCount = 0;
    double m_revenue = 0;
    QBoxLayout *m_row;
    KitText *m_ordersLabel;
    KitText *m_orders;
    KitText *m_valueLabel;
    KitText *m_value;
};

}  // namespace vorna
