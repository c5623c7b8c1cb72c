#pragma once

#include "features/business/domain/analytics_window.h"

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

namespace vorna {

class CusButton;
class KitPressable;
class KitText;

// The custom window: "From" and "To" as Bikram Sambat dates with a date picker each (from
// back to 1,095 days before today, to no later than today, at most 365 days apart), and
// "Apply", which closes the sheet with the window.
class CustomRangeSheet final : public VornaSheetBody
{
    Q_OBJECT

public:
    // today: today's calendar day in Nepal.
    CustomRangeSheet(AnalyticsWindow window, QDate today, QWidget *parent = nullptr);

    const AnalyticsWindow &window() const { return m_window; }
    KitPressable *fromField() const { return m_from; }
    KitPressable *toField() const { return m_to; }
    KitText *fromText() const { return m_fromDate; }
    KitText *toText() const { return m_toDate; }
    CusButton *applyButton() const { return m_apply; }

    // The day picked for one end; none when the picker was cancelled.
    void pickedStart(std::optional<QDate> day);
    void pickedEnd(std::optional<QDate> day);

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> pickStart();
    QCoro::Task<void> pickEnd();
    void readTexts();

    AnalyticsWindow m_window;
    QDate m_today;
    KitText *m_title;
    KitText *m_fromLabel;
    KitText *m_fromDate;
    KitText *m_toLabel;
    KitText *m_toDate;
    KitPressable *m_from;
    KitPressable *m_to;
    CusButton *m_apply;
};

}  // namespace vorna
