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

// The JSON of the text; a discarded value (is_discarded()) when it is not JSON or nests
// deeper than kMaxJsonDepth. Every reader of outside JSON goes through here.
nlohmann::ordered_json parseJson(QByteArrayView text);

}  // namespace vorna
