#include "todo_patch.h"

#include <nlohmann/json.hpp>

namespace vorna {

bool TodoPatch::isEmpty() const
{
    return !customerName && !dueDate && !dueTime && !priority && !done;
}

nlohmann::ordered_json TodoPatch::toMap() const
{
    // Set to an object at once, so that an empty patch gives {} and not null.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    if (customerName)
        map["customerName"] = customerName->toStdString();
    if (dueDate)
        map["dueDate"] = dueDate->toStdString();
    if (dueTime)
        map["dueTime"] = dueTime->toStdString();
    if (priority)
        map["priority"] = *priority;
    if (done)
        map["done"] = *done;
    return map;
}

}  // namespace vorna
