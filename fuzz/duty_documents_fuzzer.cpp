// Arbitrary bytes as the answers the delivery agent's and the dealer's duty pages read: the
// day-end document with its agent rows, the answer to a position post, the agent's cash
// position, and the business date of the day-end header.
#include "features/cash/data/models/my_cash_position_model.h"
#include "features/day_end/data/models/day_end_position_model.h"
#include "features/location_sharing/data/models/position_post_result.h"

#include "core/format/bikram_sambat.h"
#include "core/network/answer_body.h"
#include "core/network/api_exception.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)vorna::formatBusinessDateBs(QString::fromUtf8(bytes), true);
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }
    (void)vorna::PositionPostResult::fromMap(answer);
    try {
        (void)vorna::MyCashPositionModel::fromMap(answer);
    } catch (const vorna::ModelFormatError &) {
        // A figure that is not a number: the holder shows 0 unsettled.
    }
    try {
        const vorna::DayEndPositionModel position = vorna::DayEndPositionModel::fromMap(answer);
        (void)vorna::formatBusinessDateBs(position.businessDate, false);
        for (const vorna::DayEndAgentRowModel &row : position.agents)
            (void)row.displayName();
    } catch (const vorna::ModelFormatError &) {
        // A refused document: the page shows its load error.
    }
    return 0;
}
