/*
 * Reads single fields out of parsed JSON, with a separate function for each way of treating a
 * missing or ill-typed value. All of them find the field through member, then either fall back,
 * return none or throw ModelFormatError with the key. The readers that cut a number down to an
 * integer share truncatedInteger, so the range rules are kept there; strictInteger checks its own
 * range.
 */
#include "json_read.h"

#include "json_text.h"

#include "core/utils/date_utils.h"

#include <cmath>

namespace vorna::json_read {

using nlohmann::ordered_json;

const ordered_json *member(const ordered_json &map, const char *key)
{
    if (!map.is_object())
        return nullptr;
    const auto found = map.find(key);
    // A field that holds JSON null gives a pointer to that null, not a null pointer, which is why
    // callers test for both.
    return found == map.end() ? nullptr : &*found;
}

const ordered_json &object(const ordered_json &map, const char *key)
{
    // Static, so that the returned reference stays valid after the call.
    static const ordered_json empty = ordered_json::object();
    const ordered_json *value = member(map, key);
    return value && value->is_object() ? *value : empty;
}

QString text(const ordered_json &map, const char *key)
{
    return textOr(map, key, QString());
}

QString textOr(const ordered_json &map, const char *key, const QString &fallback)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return fallback;
    return jsonText(*value);
}

std::optional<QString> optionalStrictText(const ordered_json &map, const char *key)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw ModelFormatError(key);
    QString result = QString::fromStdString(value->get<std::string>());
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

std::optional<qint64> truncatedInteger(const ordered_json &map, const char *key)
{
    const ordered_json *value = member(map, key);
    if (!value || !value->is_number())
        return std::nullopt;
    if (value->is_number_float()) {
        // The bound lies just under 2^63, about 9.22e18, so the cast below cannot overflow. 3.7
        // gives 3 and -3.7 gives -3.
        const double number = value->get<double>();
        // Beyond the integer range (or not a number) there is no integer to give.
        if (!std::isfinite(number) || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        return static_cast<qint64>(std::trunc(number));
    }
    // Such a number fits only in an unsigned integer and would turn negative in a qint64.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(INT64_MAX))
        return std::nullopt;
    return value->get<qint64>();
}

qint64 strictInteger(const ordered_json &map, const char *key, qint64 fallback)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return fallback;
    // A number written as 3.0 is held as a float and is refused here, though strictNumberAsInteger
    // would take it as 3.
    if (!value->is_number_integer() ||
        (value->is_number_unsigned() && value->get<quint64>() > quint64(INT64_MAX)))
        throw ModelFormatError(key);
    return value->get<qint64>();
}

qint64 strictNumberAsInteger(const ordered_json &map, const char *key, qint64 fallback)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_number())
        throw ModelFormatError(key);
    // The kind is already checked, so none can only mean out of range: 1e300 gives the fallback
    // here, while optionalWholeNumber throws on it.
    return truncatedInteger(map, key).value_or(fallback);
}

qint64 strictWholeNumber(const ordered_json &map, const char *key, qint64 fallback)
{
    return optionalWholeNumber(map, key).value_or(fallback);
}

std::optional<qint64> optionalWholeNumber(const ordered_json &map, const char *key)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    // None covers both a value that is not a number and one out of range, so a single test refuses
    // both.
    const std::optional<qint64> number = truncatedInteger(map, key);
    if (!number)
        throw ModelFormatError(key);
    return number;
}

double strictNumber(const ordered_json &map, const char *key, double fallback)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_number())
        throw ModelFormatError(key);
    // Integers are converted too, and beyond 2^53 they may be rounded to the nearest double.
    return value->get<double>();
}

bool strictFlag(const ordered_json &map, const char *key, bool fallback)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return fallback;
    if (!value->is_boolean())
        throw ModelFormatError(key);
    return value->get<bool>();
}

std::optional<QDateTime> strictDate(const ordered_json &map, const char *key)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    if (!value->is_string())
        throw ModelFormatError(key);
    return parseUtcFromApi(QString::fromStdString(value->get<std::string>()));
}

std::optional<QString> optionalText(const ordered_json &map, const char *key)
{
    const ordered_json *value = member(map, key);
    if (!value || value->is_null())
        return std::nullopt;
    return jsonText(*value);
}

bool trueOnly(const ordered_json &map, const char *key)
{
    const ordered_json *value = member(map, key);
    return value && value->is_boolean() && value->get<bool>();
}

bool unlessFalse(const ordered_json &map, const char *key)
{
    const ordered_json *value = member(map, key);
    // Absent, null, 0 and "false" all count as true.
    return !(value && value->is_boolean() && !value->get<bool>());
}

QStringList texts(const ordered_json &map, const char *key)
{
    QStringList result;
    const ordered_json *list = member(map, key);
    if (!list || !list->is_array())
        return result;
    // Elements are not filtered: a null in the list becomes the text "null", whereas text() gives
    // an empty string for a null field.
    for (const ordered_json &element : *list)
        result.append(jsonText(element));
    return result;
}

}  // namespace vorna::json_read
