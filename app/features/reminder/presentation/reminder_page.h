#pragma once

#include <QCoro/QCoroTask>

#include <QWidget>

class QComboBox;

namespace vorna {

class CusAdaptiveSwitch;
class KitPressable;
class KitText;
class VornaAppBar;

// The refill reminder's settings. There is nothing to save: every change is written to the
// device's store at once, with the notification's texts in the current language, and the
// reminder is armed again without waiting for it.
class ReminderPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ReminderPage(QWidget *parent);

    bool enabled() const { return m_enabled; }
    int intervalDays() const { return m_intervalDays; }
    int hour() const { return m_hour; }
    int minute() const { return m_minute; }

    CusAdaptiveSwitch *enabledSwitch() const { return m_switch; }
    QComboBox *intervalBox() const { return m_interval; }
    KitPressable *timeCard() const { return m_timeCard; }
    // "09:00": the hour and minute as two digits each.
    QString timeText() const;

    void setEnabled(bool enabled);
    void chooseInterval(int entry);
    void setTime(int hour, int minute);

private:
    QCoro::Task<void> askCustomDays();
    QCoro::Task<void> pickTime();
    void showSettings();
    void relabelIntervals();
    void saveAndSchedule();

    bool m_enabled;
    int m_intervalDays;
    int m_hour;
    int m_minute;
    VornaAppBar *m_appBar;
    CusAdaptiveSwitch *m_switch;
    QWidget *m_scheduleControls;
    QComboBox *m_interval;
    KitPressable *m_timeCard;
};

}  // namespace vorna
