/*
 * Keeps the app's settings as typed values in a JSON file, with named getters and setters built on
 * getItem and setItem. A read falls back to its default when the key is missing or holds another
 * type, so a damaged entry acts like an unset one. Default-constructed objects work on one
 * process-wide store, opened on first use and flushed when the application quits; the few setters
 * that cannot wait flush at once. clear ends a session: it carries the device's preferences over,
 * drops the rest and moves secure storage on to a new run.
 */
#include "get_set_storage.h"

#include "json_file_store.h"
#include "secure_storage.h"
#include "valid.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// These strings are the names in the saved file. Changing one leaves the value stored under the
// old name unread, and the getter answers its default.
const QString kSecureStorageRun = QStringLiteral("secureStorageRun");
const QString kIsFirstRun = QStringLiteral("isFirstRun");
const QString kEnvConfigMode = QStringLiteral("envConfigMode");
const QString kEnvConfigCustomUrl = QStringLiteral("envConfigCustomUrl");
const QString kInspectorOnProd = QStringLiteral("inspectorOnProd");
const QString kUserType = QStringLiteral("userType");
const QString kPickedRole = QStringLiteral("pickedRole");
const QString kIsOnboarded = QStringLiteral("isOnboarded");
const QString kLocale = QStringLiteral("locale");
const QString kShakeToFeedback = QStringLiteral("shakeToFeedback");
const QString kReminderEnabled = QStringLiteral("reminderEnabled");
const QString kReminderHour = QStringLiteral("reminderHour");
const QString kReminderMinute = QStringLiteral("reminderMinute");
const QString kReminderIntervalDays = QStringLiteral("reminderIntervalDays");
const QString kReminderNotificationTitle = QStringLiteral("reminderNotificationTitle");
const QString kReminderNotificationBody = QStringLiteral("reminderNotificationBody");
const QString kReminderConfirmedByUser = QStringLiteral("reminderConfirmedByUser");
const QString kHomeChecklistDismissed = QStringLiteral("homeChecklistDismissed");
// The tour's id is appended, so a tour "home" is stored as "coachTourSeen_home".
const QString kCoachTourSeenPrefix = QStringLiteral("coachTourSeen_");
const QString kCylinderPromptedOrderIds = QStringLiteral("cylinderPromptedOrderIds");
const QString kNocPriceLocation = QStringLiteral("nocPriceLocation");
const QString kMyCylinders = QStringLiteral("myCylinders");
const QString kCoverageCache = QStringLiteral("coverageCache");
const QString kDismissedUpdateVersion = QStringLiteral("dismissedUpdateVersion");
const QString kExtraNotifIds = QStringLiteral("extraNotifIds");

const QString kStoreFileName = QStringLiteral("preferences.json");

// Preferences of the device that survive sign-out; entries with these prefixes too.
const QStringList kKeptKeys = {kShakeToFeedback, kLocale, kIsOnboarded, kEnvConfigMode,
                               kEnvConfigCustomUrl};
// The "reminder" prefix covers every reminder key above, and a new key that starts with it
// survives clear too. Statics of one file are initialised from top to bottom, so the key constants
// must stay above the lists built from them.
const QStringList kKeptPrefixes = {kCoachTourSeenPrefix, QStringLiteral("reminder")};

// The process-wide store; null until openStore, sharedStore or exchangeStore fills it.
std::unique_ptr<JsonFileStore> s_store;

// The readValue overloads turn a JSON value into a C++ type, or into nothing when the JSON type
// does not fit. The unnamed pointer is a tag that picks the overload; getItem passes null and it
// is not read.
std::optional<QString> readValue(const ordered_json &value, const QString *)
{
    if (!value.is_string())
        return std::nullopt;
    return QString::fromStdString(value.get<std::string>());
}

std::optional<bool> readValue(const ordered_json &value, const bool *)
{
    if (!value.is_boolean())
        return std::nullopt;
    return value.get<bool>();
}

std::optional<int> readValue(const ordered_json &value, const int *)
{
    // A number written with a fraction is a float in JSON terms, so 30 is read but 30.0 is
    // refused.
    if (!value.is_number_integer())
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    // Refuses what an int cannot hold: 3000000000 gives nothing instead of a wrapped negative
    // number.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

std::optional<qint64> readValue(const ordered_json &value, const qint64 *)
{
    // The library keeps large positive numbers as unsigned; above INT64_MAX the conversion would
    // turn them negative.
    if (!value.is_number_integer() ||
        (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
        return std::nullopt;
    return value.get<qint64>();
}

std::optional<double> readValue(const ordered_json &value, const double *)
{
    // Integers count as well, so a stored 5 reads as 5.0.
    if (!value.is_number())
        return std::nullopt;
    return value.get<double>();
}

std::optional<QStringList> readValue(const ordered_json &value, const QStringList *)
{
    if (!value.is_array())
        return std::nullopt;
    QStringList list;
    for (const ordered_json &item : value) {
        // One entry that is not a string rejects the whole list, so the caller gets its default
        // and not a shortened list. An empty array is a valid, empty list.
        if (!item.is_string())
            return std::nullopt;
        list.append(QString::fromStdString(item.get<std::string>()));
    }
    return list;
}

bool startsWithAny(const QString &key, const QStringList &prefixes)
{
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const QString &prefix) { return key.startsWith(prefix); });
}

}  // namespace

GetSetStorage::GetSetStorage()
    : m_store(&sharedStore())
{}

GetSetStorage::GetSetStorage(JsonFileStore &store)
    : m_store(&store)
{}

// Replaces the shared store. The earlier one is destroyed here, so references to it, and
// GetSetStorage objects made on it, must not be used afterwards.
JsonFileStore &GetSetStorage::openStore(const QString &folder)
{
    const QString base = folder.isEmpty()
                             ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                             : folder;
    // It has to go before the new store is made: with the same folder both use one file, and a
    // late flush would overwrite the newer state.
    s_store.reset();  // flushes the one opened before
    s_store = std::make_unique<JsonFileStore>(QDir(base).filePath(kStoreFileName));
    static bool flushesAtExit = false;
    // Connects once per process. Without an application object the flag stays false, so a later
    // openStore can still connect.
    if (!flushesAtExit && QCoreApplication::instance()) {
        flushesAtExit = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
            // Looks at s_store when quitting, so the store in use by then is flushed, not the one
            // open when this was connected.
            if (s_store)
                s_store->flush();
        });
    }
    return *s_store;
}

JsonFileStore &GetSetStorage::sharedStore()
{
    return s_store ? *s_store : openStore();
}

// Installs the given store and hands the previous one, possibly null, to the caller, who then owns
// it. Nothing is flushed here. After passing null, the next sharedStore call opens the default
// file.
std::unique_ptr<JsonFileStore> GetSetStorage::exchangeStore(std::unique_ptr<JsonFileStore> store)
{
    std::swap(s_store, store);
    return store;
}

// The default covers both a missing key and a value of the wrong type; the caller cannot tell them
// apart.
template <typename T> T GetSetStorage::getItem(const QString &key, T defaultValue) const
{
    const ordered_json *value = m_store->value(key);
    if (!value)
        return defaultValue;
    std::optional<T> typed = readValue(*value, static_cast<const T *>(nullptr));
    return typed ? std::move(*typed) : defaultValue;
}

// The template's body is in this file, so other files can link just the types instantiated here. A
// new type needs a readValue overload and a line in this list.
template QString GetSetStorage::getItem<QString>(const QString &, QString) const;
template bool GetSetStorage::getItem<bool>(const QString &, bool) const;
template int GetSetStorage::getItem<int>(const QString &, int) const;
template qint64 GetSetStorage::getItem<qint64>(const QString &, qint64) const;
template double GetSetStorage::getItem<double>(const QString &, double) const;
template QStringList GetSetStorage::getItem<QStringList>(const QString &, QStringList) const;

// For the setItem overloads, true means that the value was handed to the store, not that it is on
// disk; they do not flush.
bool GetSetStorage::setItem(const QString &key, const QString &value)
{
    m_store->write(key, value.toStdString());
    return true;
}

bool GetSetStorage::setItem(const QString &key, bool value)
{
    m_store->write(key, value);
    return true;
}

bool GetSetStorage::setItem(const QString &key, int value)
{
    m_store->write(key, value);
    return true;
}

bool GetSetStorage::setItem(const QString &key, const QStringList &value)
{
    ordered_json list = ordered_json::array();
    for (const QString &item : value)
        list.push_back(item.toStdString());
    m_store->write(key, list);
    return true;
}

// Gives the stored JSON without a type check, or null when the key is missing.
const ordered_json *GetSetStorage::rawItem(const QString &key) const
{
    return m_store->value(key);
}

bool GetSetStorage::setRawItem(const QString &key, const ordered_json &value)
{
    m_store->write(key, value);
    return true;
}

bool GetSetStorage::removeItem(const QString &key)
{
    m_store->remove(key);
    return true;
}

QString GetSetStorage::getSecureStorageRun() const
{
    // "run_0" stands for the run until one has been saved.
    return getItem(kSecureStorageRun, QStringLiteral("run_0"));
}

bool GetSetStorage::setSecureStorageRun(const QString &run)
{
    setItem(kSecureStorageRun, run);
    // Flushed at once, so that a crash right after cannot bring the previous run's identifier back
    // at the next start.
    m_store->flush();
    return true;
}

bool GetSetStorage::getIsFirstRun() const
{
    // A missing entry means a first run, so a new or lost file counts as one.
    return getItem(kIsFirstRun, true);
}

// Marks the first run as over: it stores false, despite the name.
bool GetSetStorage::setIsFirstRun()
{
    setItem(kIsFirstRun, false);
    m_store->flush();
    return true;
}

QString GetSetStorage::getEnvConfigMode() const
{
    return getItem(kEnvConfigMode, QStringLiteral("default"));
}

bool GetSetStorage::setEnvConfigMode(const QString &mode)
{
    return setItem(kEnvConfigMode, mode);
}

QString GetSetStorage::getEnvConfigCustomUrl() const
{
    return getItem(kEnvConfigCustomUrl, QString());
}

bool GetSetStorage::setEnvConfigCustomUrl(const QString &url)
{
    return setItem(kEnvConfigCustomUrl, url);
}

bool GetSetStorage::getInspectorOnProd() const
{
    return getItem(kInspectorOnProd, false);
}

bool GetSetStorage::setInspectorOnProd(bool on)
{
    return setItem(kInspectorOnProd, on);
}

QString GetSetStorage::getUserType() const
{
    return getItem(kUserType, QString());
}

bool GetSetStorage::setUserType(const QString &userType)
{
    return setItem(kUserType, userType);
}

bool GetSetStorage::setPickedRole(const QString &role)
{
    return setItem(kPickedRole, role);
}

bool GetSetStorage::getIsOnboarded() const
{
    return getItem(kIsOnboarded, false);
}

bool GetSetStorage::setIsOnboarded()
{
    return setItem(kIsOnboarded, true);
}

QString GetSetStorage::getLocale() const
{
    return getItem(kLocale, QStringLiteral("en"));
}

bool GetSetStorage::getShakeToFeedback() const
{
    return getItem(kShakeToFeedback, true);
}

bool GetSetStorage::getReminderEnabled() const
{
    return getItem(kReminderEnabled, true);
}

bool GetSetStorage::setReminderEnabled(bool enabled)
{
    return setItem(kReminderEnabled, enabled);
}

int GetSetStorage::getReminderHour() const
{
    // With nothing saved, the three reminder defaults together give 9:00 every 30 days.
    return getItem(kReminderHour, 9);
}

bool GetSetStorage::setReminderHour(int hour)
{
    // Stored as given: neither the reminder setters nor their getters check a range, so the caller
    // passes a valid number.
    return setItem(kReminderHour, hour);
}

int GetSetStorage::getReminderMinute() const
{
    return getItem(kReminderMinute, 0);
}

bool GetSetStorage::setReminderMinute(int minute)
{
    return setItem(kReminderMinute, minute);
}

int GetSetStorage::getReminderIntervalDays() const
{
    return getItem(kReminderIntervalDays, 30);
}

bool GetSetStorage::setReminderIntervalDays(int days)
{
    return setItem(kReminderIntervalDays, days);
}

QString GetSetStorage::getReminderNotificationTitle() const
{
    return getItem(kReminderNotificationTitle, QStringLiteral("Gas cylinder reminder"));
}

bool GetSetStorage::setReminderNotificationTitle(const QString &title)
{
    return setItem(kReminderNotificationTitle, title);
}

QString GetSetStorage::getReminderNotificationBody() const
{
    return getItem(kReminderNotificationBody,
                   QStringLiteral("This is a reminder for your gas cylinder order. If your "
                                  "cylinder is running low, order a refill so you don't run "
                                  "out."));
}

bool GetSetStorage::setReminderNotificationBody(const QString &body)
{
    return setItem(kReminderNotificationBody, body);
}

bool GetSetStorage::getReminderConfirmedByUser() const
{
    return getItem(kReminderConfirmedByUser, false);
}

// Can only be switched on here. The key has the "reminder" prefix, so the confirmation also
// outlasts clear.
bool GetSetStorage::setReminderConfirmedByUser()
{
    return setItem(kReminderConfirmedByUser, true);
}

bool GetSetStorage::getHomeChecklistDismissed() const
{
    // Not among the kept keys, so after clear the checklist counts as not dismissed again.
    return getItem(kHomeChecklistDismissed, false);
}

bool GetSetStorage::setHomeChecklistDismissed()
{
    return setItem(kHomeChecklistDismissed, true);
}

bool GetSetStorage::getCoachTourSeen(const QString &tourId) const
{
    return getItem(kCoachTourSeenPrefix + tourId, false);
}

bool GetSetStorage::setCoachTourSeen(const QString &tourId)
{
    return setItem(kCoachTourSeenPrefix + tourId, true);
}

// Removes the entry instead of storing false; the getter's default then gives the same answer and
// no stale key stays behind.
bool GetSetStorage::clearCoachTourSeen(const QString &tourId)
{
    return removeItem(kCoachTourSeenPrefix + tourId);
}

QString GetSetStorage::getCylinderPromptedOrderIds() const
{
    return getItem(kCylinderPromptedOrderIds, QString());
}

bool GetSetStorage::setCylinderPromptedOrderIds(const QString &ids)
{
    return setItem(kCylinderPromptedOrderIds, ids);
}

QString GetSetStorage::getNocPriceLocation() const
{
    return getItem(kNocPriceLocation, QString());
}

bool GetSetStorage::setNocPriceLocation(const QString &locationId)
{
    return setItem(kNocPriceLocation, locationId);
}

QString GetSetStorage::getMyCylinders() const
{
    return getItem(kMyCylinders, QString());
}

// The JSON is saved as one string and is neither parsed nor checked here; the same holds for
// setCoverageCache. An empty string from the getter means that nothing was saved.
bool GetSetStorage::setMyCylinders(const QString &json)
{
    return setItem(kMyCylinders, json);
}

QString GetSetStorage::getCoverageCache() const
{
    return getItem(kCoverageCache, QString());
}

bool GetSetStorage::setCoverageCache(const QString &json)
{
    return setItem(kCoverageCache, json);
}

QString GetSetStorage::getDismissedUpdateVersion() const
{
    return getItem(kDismissedUpdateVersion, QString());
}

bool GetSetStorage::setDismissedUpdateVersion(const QString &version)
{
    return setItem(kDismissedUpdateVersion, version);
}

QString GetSetStorage::getExtraNotifIds() const
{
    return getItem(kExtraNotifIds, QString());
}

// Empties the store except for the kept preferences and starts a new secure storage run. Whatever
// must outlive removeAll is read before it, and the result is on disk before the old run is
// forgotten.
bool GetSetStorage::clear()
{
    std::vector<std::pair<QString, ordered_json>> kept;
    for (const QString &key : m_store->keys()) {
        // Copies the values, since the store's own ones go with removeAll. For example "locale"
        // and "reminderHour" are kept, while "userType" and "myCylinders" are dropped.
        if (kKeptKeys.contains(key) || startsWithAny(key, kKeptPrefixes))
            kept.emplace_back(key, *m_store->value(key));
    }
    // Read before removeAll; afterwards the getter would answer "run_0" and the wrong run would be
    // forgotten.
    const QString previousRun = getSecureStorageRun();
    const QString nextRun = SecureStorage::newRunIdentifier(previousRun);
    m_store->removeAll();
    for (const auto &[key, value] : kept)
        m_store->write(key, value);
    setItem(kSecureStorageRun, nextRun);
    // Without this entry the getter would answer its default, true, and the next start would pass
    // for a first run.
    setItem(kIsFirstRun, false);
    // The new identifier must be saved before the old run's entries go, or a crash in between
    // could leave the file pointing at a run already forgotten.
    m_store->flush();
    secureStorage().forgetRun(previousRun);  // runs on; it catches its failures
    return true;
}

bool GetSetStorage::hasValidCoordinates(const QString &text)
{
    return isCoordinatePair(text);
}

}  // namespace vorna
