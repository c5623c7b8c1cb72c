#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <memory>

namespace vorna {

class JsonFileStore;

// Typed accessors over the app's key-value store: one getter and one setter per key,
// each getter giving the key's default when the value is absent (or of another type).
// Holds no state of its own; make one wherever it is needed.
class GetSetStorage final
{
public:
    // Over the process-wide store.
    GetSetStorage();
    explicit GetSetStorage(JsonFileStore &store);

    // Opens the process-wide store in folder (the app's data folder when empty),
    // replacing one opened earlier. Start-up calls it before anything reads the store.
    static JsonFileStore &openStore(const QString &folder = {});
    // The process-wide store; opened in the app's data folder on first use.
    static JsonFileStore &sharedStore();
    // Makes store the process-wide store and hands back the one it replaces, still open
    // (null when none was), for a caller that puts it back later.
    static std::unique_ptr<JsonFileStore> exchangeStore(std::unique_ptr<JsonFileStore> store);

    JsonFileStore &store() const { return *m_store; }

    template <typename T> T getItem(const QString &key, T defaultValue) const;
    bool setItem(const QString &key, const QString &value);
    bool setItem(const QString &key, bool value);
    bool setItem(const QString &key, int value);
    bool setItem(const QString &key, const QStringList &value);
    const nlohmann::ordered_json *rawItem(const QString &key) const;
    bool setRawItem(const QString &key, const nlohmann::ordered_json &value);
    bool removeItem(const QString &key);

    // Written flushed: they must survive the process ending right after the call.
    QString getSecureStorageRun() const;
    bool setSecureStorageRun(const QString &run);
    bool getIsFirstRun() const;
    bool setIsFirstRun();

    QString getEnvConfigMode() const;
    bool setEnvConfigMode(const QString &mode);
    QString getEnvConfigCustomUrl() const;
    bool setEnvConfigCustomUrl(const QString &url);
    bool getInspectorOnProd() const;
    bool setInspectorOnProd(bool on);
    QString getUserType() const;
    bool setUserType(const QString &userType);
    bool setPickedRole(const QString &role);
    bool getIsOnboarded() const;
    bool setIsOnboarded();
    QString getLocale() const;
    bool getShakeToFeedback() const;

    bool getReminderEnabled() const;
    bool setReminderEnabled(bool enabled);
    int getReminderHour() const;
    bool setReminderHour(int hour);
    int getReminderMinute() const;
    bool setReminderMinute(int minute);
    int getReminderIntervalDays() const;
    bool setReminderIntervalDays(int days);
    QString getReminderNotificationTitle() const;
    bool setReminderNotificationTitle(const QString &title);
    QString getReminderNotificationBody() const;
    bool setReminderNotificationBody(const QString &body);
    bool getReminderConfirmedByUser() const;
    bool setReminderConfirmedByUser();

    bool getHomeChecklistDismissed() const;
    bool setHomeChecklistDismissed();
    bool getCoachTourSeen(const QString &tourId) const;
    bool setCoachTourSeen(const QString &tourId);
    bool clearCoachTourSeen(const QString &tourId);
    QString getCylinderPromptedOrderIds() const;
    bool setCylinderPromptedOrderIds(const QString &ids);
    QString getNocPriceLocation() const;
    bool setNocPriceLocation(const QString &locationId);
    QString getMyCylinders() const;
    bool setMyCylinders(const QString &json);
    QString getCoverageCache() const;
    bool setCoverageCache(const QString &json);
    QString getDismissedUpdateVersion() const;
    bool setDismissedUpdateVersion(const QString &version);
    QString getExtraNotifIds() const;

    // Wipes the store on sign-out, keeping the device's preferences, and moves the
    // secure store to a new run. The old run's secrets are deleted in the background.
    bool clear();

    // True when text reads as "latitude,longitude": two decimal numbers.
    static bool hasValidCoordinates(const QString &text);

private:
    JsonFileStore *m_store;
};

}  // namespace vorna
