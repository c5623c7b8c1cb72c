// Arbitrary bytes as an answer of the platform's server: the first byte picks the status,
// the rest is the body, read as the REST client reads answers and error envelopes.
#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_text.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const int statuses[] = {0,   200, 201, 204, 304, 400, 401,
                                   403, 404, 409, 422, 429, 500, 503};
    const int status = statuses[data[0] % std::size(statuses)];
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    nlohmann::ordered_json decoded;
    try {
        decoded = vorna::decodeAnswerBody(body);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    (void)decoded.dump();
    (void)vorna::jsonText(decoded);
    const vorna::ApiException error = vorna::ApiException::fromResponseData(status, decoded);
    (void)error.toString();
    if (const nlohmann::ordered_json *details = error.details())
        (void)details->dump();
    (void)vorna::errorCodeOf(std::make_exception_ptr(error));
    return 0;
}
