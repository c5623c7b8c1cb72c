#pragma once

#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QString>

namespace vorna::plugins {

// The text argument `name` of a call; fails the call when it is missing or no text.
inline QString textArgument(const nlohmann::ordered_json &arguments, const char *name)
{
    if (!arguments.is_object() || !arguments.contains(name) || !arguments[name].is_string())
        throw engine::MethodFailure::error(
            QStringLiteral("invalidArguments"),
            QStringLiteral("expected a text argument \"%1\"").arg(QLatin1String(name)));
    return QString::fromStdString(arguments[name].get<std::string>());
}

}  // namespace vorna::plugins
