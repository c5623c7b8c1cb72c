#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace vorna {

// A document that a strict reader refuses: a field of the wrong kind.
class ModelFormatError final : public std::runtime_error
{
public:
    explicit ModelFormatError(const std::string &field)
        : std::runtime_error("malformed field: " + field)
    {}
};

// Readers of model fields, one rule each. map may be any value: a value that is not an
// object reads as an empty one. A reader never fails unless it says so.
namespace json_read {

// The member key of map; null when absent or map is not an object.
const nlohmann::ordered_json *member(const nlohmann::ordered_json &map, const char *key);
// The member as an object; an empty object when absent or not an object.
const nlohmann::ordered_json &object(const nlohmann::ordered_json &map, const char *key);

// Any value in its text form (jsonText); "" when absent or null.
QString text(const nlohmann::ordered_json &map, const char *key);
// As text, fallback when absent or null.
QString textOr(const nlohmann::ordered_json &map, const char *key, const QString &fallback);
// Text, or none when absent, null or empty; any other kind fails.
std::optional<QString> optionalStrictText(const nlohmann::ordered_json &map, const char *key);
// A number truncated towards zero; none for anything else, text included.
std::optional<qint64> truncatedInteger(const nlohmann::ordered_json &map, const char *key);
// An integer; fallback when absent or null; anything else (3.5, "3") fails.
qint64 strictInteger(const nlohmann::ordered_json &map, const char *key, qint64 fallback);
// A number truncated towards zero; fallback when absent or null, or beyond the integer range;
// anything else (a text "5", a flag) fails.
qint64 strictNumberAsInteger(const nlohmann::ordered_json &map, const char *key, qint64 fallback);
// A number truncated towards zero; fallback when absent or null; anything else, or a number
// beyond the 64-bit integer range (1e300), fails.
qint64 strictWholeNumber(const nlohmann::ordered_json &map, const char *key, qint64 fallback);
// As strictWholeNumber, none when absent or null.
std::optional<qint64> optionalWholeNumber(const nlohmann::ordered_json &map, const char *key);
// A number as sent, whole or fractional; fallback when absent or null; anything else fails.
double strictNumber(const nlohmann::ordered_json &map, const char *key, double fallback);
// A flag; fallback when absent or null; anything else (1, "true") fails.
bool strictFlag(const nlohmann::ordered_json &map, const char *key, bool fallback);
// An ISO 8601 text as an instant (no zone: device-local time); none when absent, null or not a
// date; a value that is not text fails.
std::optional<QDateTime> strictDate(const nlohmann::ordered_json &map, const char *key);
// Text, or none when absent or null.
std::optional<QString> optionalText(const nlohmann::ordered_json &map, const char *key);
// True only for the literal true.
bool trueOnly(const nlohmann::ordered_json &map, const char *key);
// True unless the literal false.
bool unlessFalse(const nlohmann::ordered_json &map, const char *key);
// Each element in its text form; not an array gives an empty list.
QStringList texts(const nlohmann::ordered_json &map, const char *key);

// The elements of an array that are objects, read with read in order; other elements are
// skipped and a value that is not an array gives an empty list.
template <typename Read>
auto objects(const nlohmann::ordered_json &map, const char *key, Read read)
    -> std::vector<decltype(read(map))>
{
    std::vector<decltype(read(map))> result;
    const nlohmann::ordered_json *list = member(map, key);
    if (!list || !list->is_array())
        return result;
    for (const nlohmann::ordered_json &element : *list) {
        if (element.is_object())
            result.push_back(read(element));
    }
    return result;
}

}  // namespace json_read
}  // namespace vorna
