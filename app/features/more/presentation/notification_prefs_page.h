#pragma once

#include "notification_prefs_cubit.h"

#include "core/bloc/subscription.h"
#include "l10n/text_key.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace vorna {

class AlertSubscriptions;
class CusAdaptiveSwitch;
class KitText;
class ReadStateView;
class SaveStatusBar;

// Which notifications the platform sends: each switch and time saves the whole set at once
// (shown before the server confirms it); where no dealer serves the delivery address, the
// alert for when gas becomes available there.
class NotificationPrefsPage final : public QWidget
{
    Q_OBJECT

public:
    // The holder is the page's own; rawLocation and label: the delivery address.
    NotificationPrefsPage(std::unique_ptr<NotificationPrefsCubit> cubit, QString rawLocation,
                          QString locationLabel, QWidget *parent);
    ~NotificationPrefsPage() override;

    NotificationPrefsCubit &cubit() const { return *m_cubit; }
    // The switch of a row by its field name ("orderStatus", "availability"…), or null.
    CusAdaptiveSwitch *switchOf(const QString &field) const;
    // The row that holds a switch or the address, or null.
    QWidget *rowOf(const QString &field) const;
    // Asks for the quiet hours' start (true) or end and saves what is chosen.
    QCoro::Task<void> pickTime(bool start);

private:
    struct Row;
    QWidget *switchRow(const QString &field, TextKey title, TextKey subtitle,
                       std::function<NotificationPrefsModel(NotificationPrefsModel, bool)> set);
    void show(const NotificationPrefsState &state);
    void showAvailability();
    void toggleAvailability(bool on);
    std::optional<QString> availabilityMatch() const;

    std::unique_ptr<NotificationPrefsCubit> m_cubit;
    QString m_rawLocation;
    QString m_locationLabel;
    AlertSubscriptions *m_alerts = nullptr;
    ReadStateView *m_state = nullptr;
    SaveStatusBar *m_saveBar = nullptr;
    KitText *m_addressText = nullptr;
    KitText *m_fromText = nullptr;
    KitText *m_toText = nullptr;
    std::vector<Row> m_rows;
    int m_savedCount = 0;
    SaveStatus m_lastStatus = SaveStatus::idle;
    Subscription m_subscription;
    Subscription m_alertsChange;
};

}  // namespace vorna
