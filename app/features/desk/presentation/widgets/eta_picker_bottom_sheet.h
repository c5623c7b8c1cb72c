#pragma once

#include "features/order/api/order_sheet_surface.h"

#include "core/utils/clock.h"

#include <QDateTime>

#include <vector>

namespace vorna {

class CusButton;
class SheetPickRow;

// One arrival window: its label, the time shown beside it, and the local time it ends,
// which is what accepting the order sends.
struct EtaOption final
{
    enum class Kind { withinHour, thisAfternoon, thisEvening, tomorrowMorning };
    Kind kind = Kind::withinHour;
    QString label{};
    QString detail{};
    QDateTime value{};
};

// Asks when an accepted order will arrive. Offers, from the local time now, "within 1
// hour", this afternoon (to 17:00), this evening (to 20:00) and tomorrow morning (to 11:00),
// leaving out the windows that have already ended; the choice is kept across the minute
// updates and falls back to the first window when its own ends. Closes with the chosen
// local date and time (a QDateTime without zone).
class EtaPickerBottomSheet final : public OrderSheetSurface
{
    Q_OBJECT

public:
    explicit EtaPickerBottomSheet(QWidget *parent = nullptr);
    ~EtaPickerBottomSheet() override;

    // The windows offered at now (local time).
    static std::vector<EtaOption> options(const QWidget *context, const QDateTime &now);

    const std::vector<EtaOption> &shown() const { return m_options; }
    const std::vector<SheetPickRow *> &rows() const { return m_rows; }
    EtaOption::Kind selected() const { return m_selected; }
    CusButton *acceptButton() const { return m_accept; }

private:
    void refresh();
    void select(EtaOption::Kind kind);
    void scheduleRefresh();

    std::vector<EtaOption> m_options;
    std::vector<SheetPickRow *> m_rows;
    QVBoxLayout *m_rowColumn;
    EtaOption::Kind m_selected = EtaOption::Kind::withinHour;
    CusButton *m_accept;
    Clock::TimerId m_timer = 0;
};

}  // namespace vorna
