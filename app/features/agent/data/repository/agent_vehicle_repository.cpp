/*
 * Reads and changes the vehicle held on the duty resource. Both calls parse the "vehicle" text of
 * the server's answer, so set() returns what the server reports and not simply what was sent.
 */
#include "agent_vehicle_repository.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

const QString kVehiclePath = QStringLiteral("/me/duty");

}  // namespace

QCoro::Task<std::optional<DeliveryVehicle>> AgentVehicleRepository::get() const
{
    // A local, so that the client lives in the coroutine's frame until the awaited answer is
    // there.
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(kVehiclePath, true);
    co_return parseDeliveryVehicle(json_read::text(answer, "vehicle"));
}

QCoro::Task<std::optional<DeliveryVehicle>>
AgentVehicleRepository::set(DeliveryVehicle vehicle) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"vehicle", deliveryVehicleWire(vehicle).toStdString()}};
    const nlohmann::ordered_json answer = co_await client.patch(kVehiclePath, std::move(body));
    co_return parseDeliveryVehicle(json_read::text(answer, "vehicle"));
}

}  // namespace vorna
