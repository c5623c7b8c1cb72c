#pragma once

// What the fuzz targets of the documents share: the bytes decoded as the client decodes an
// answer, and a reader run as a caller runs it.
#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vorna::fuzz {

// The answer, or none where the client fails the call (nested too deeply).
inline std::optional<nlohmann::ordered_json> decodeFuzzedAnswer(const std::uint8_t *data,
                                                                std::size_t size)
{
    try {
        return decodeAnswerBody(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const ApiException &) {
        return std::nullopt;
    }
}

// Runs read; a refused document is the readers' answer (the caller shows its failure), any
// other exception or fault is a finding.
template <typename Read> void readRefusingOnlyByFormat(Read read)
{
    try {
        read();
    } catch (const ModelFormatError &) {
    }
}

}  // namespace vorna::fuzz
