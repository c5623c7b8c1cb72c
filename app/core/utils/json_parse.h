#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QByteArrayView>

namespace vorna {

// Documents nested deeper than this are refused before they are parsed: copying or
// writing out a deeper one would exhaust the stack.
inline constexpr int kMaxJsonDepth = 512;

// True when the arrays and objects of the text nest deeper than kMaxJsonDepth; text that
// is not JSON is judged by the same count of its brackets outside strings.
bool exceedsJsonDepth(QByteArrayView text);

enum class JsonReadError { none, malformed, tooDeep };

// The JSON of the text, read in one pass into the value nlohmann's parser would build (key
// order, integers apart from reals); a discarded value (is_discarded()) and the reason in
// error when it is not JSON or nests deeper than kMaxJsonDepth. Malformed text whose
// brackets alone nest too deep is too deep.
nlohmann::ordered_json readJson(QByteArrayView text, JsonReadError *error);

// The JSON of the text; a discarded value (is_discarded()) when it is not JSON or nests
// deeper than kMaxJsonDepth. Every reader of outside JSON goes through here.
nlohmann::ordered_json parseJson(QByteArrayView text);

}  // namespace vorna
