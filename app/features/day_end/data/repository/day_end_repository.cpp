/*
 * Reads and closes a dealer's day-end document over HTTP, with both paths built from the dealer
 * id.
 */
#include "day_end_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

QCoro::Task<DayEndPositionModel> DayEndRepository::position(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("dealers"), dealerId, QStringLiteral("day-end")});
    const nlohmann::ordered_json answer =
        co_await client.get(path, nlohmann::ordered_json::object());
    // Checked before the model looks up its keys: a list or a bare value throws here.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    co_return DayEndPositionModel::fromMap(answer);
}

// Brings back nothing of the closed day, so DayEndCubit::closeDay() loads the document again
// afterwards.
QCoro::Task<void> DayEndRepository::close(QString dealerId) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath(
        {QStringLiteral("dealers"), dealerId, QStringLiteral("day-end"), QStringLiteral("close")});
    co_await client.post(path, nlohmann::ordered_json::object());
}

}  // namespace vorna
