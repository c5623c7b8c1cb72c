/*
 * Reads and writes the duty flag with different strictness: the read rejects a flag of the wrong
 * kind, while the write falls back to the value it sent.
 */
#include "duty_repository.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

const QString kDutyPath = QStringLiteral("/me/duty");

}  // namespace

QCoro::Task<bool> DutyRepository::getOnDuty() const
{
    const ApiServiceV2 client = api();
    const nlohmann::ordered_json answer = co_await client.get(kDutyPath);
    const nlohmann::ordered_json *onDuty = json_read::member(answer, "onDuty");
    if (!onDuty || onDuty->is_null())
        co_return true;
    // A text such as "yes" ends here with an exception instead of passing for on duty as a missing
    // flag does.
    if (!onDuty->is_boolean())
        throw ModelFormatError("onDuty");
    co_return onDuty->get<bool>();
}

QCoro::Task<bool> DutyRepository::setOnDuty(bool value) const
{
    const ApiServiceV2 client = api();
    nlohmann::ordered_json body = {{"onDuty", value}};
    const nlohmann::ordered_json answer = co_await client.patch(kDutyPath, std::move(body));
    const nlohmann::ordered_json *onDuty = json_read::member(answer, "onDuty");
    // Without a boolean in the answer, setOnDuty(false) returns false.
    co_return onDuty && onDuty->is_boolean() ? onDuty->get<bool>() : value;
}

}  // namespace vorna
