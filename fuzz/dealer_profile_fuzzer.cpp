// Arbitrary bytes as the answer of "/dealers/:dealerId": the dealer's profile with its
// offering, shortage notice and readiness checklist, and what the checklist counts.
#include "features/business/api/dealer_profile_model.h"

#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    try {
        const vorna::DealerProfileModel profile = vorna::DealerProfileModel::fromMap(answer);
        if (profile.readiness) {
            (void)profile.readiness->doneCount();
            (void)profile.readiness->merchantHasWork();
        }
    } catch (const vorna::ModelFormatError &) {
        // A refused document: the card shows "—", the home its load error.
    }
    return 0;
}
