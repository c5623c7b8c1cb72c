// Arbitrary bytes read by the app's JSON reader and by nlohmann's parser: both must agree
// on whether the text is JSON and, when it is, on every key, order and kind of number.
#include "core/utils/json_parse.h"
#include "same_json.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *text = reinterpret_cast<const char *>(data);
    const QByteArrayView view(text, qsizetype(size));
    vorna::JsonReadError error = vorna::JsonReadError::none;
    const nlohmann::ordered_json read = vorna::readJson(view, &error);
    const bool tooDeep = vorna::exceedsJsonDepth(view);
    const nlohmann::ordered_json expected =
        tooDeep ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                : nlohmann::ordered_json::parse(text, text + size, nullptr, false);
    if (read.is_discarded() != expected.is_discarded())
        std::abort();
    if (!read.is_discarded() && !vorna::test::sameJson(read, expected))
        std::abort();
    if ((error == vorna::JsonReadError::tooDeep) != tooDeep)
        std::abort();
    return 0;
}
