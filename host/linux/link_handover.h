#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorna::host {

// The link the program was started with: the first argument with a scheme ("https://…",
// "tel:…") that is no option; none without one.
std::optional<std::string> linkArgument(const std::vector<std::string> &arguments);

// Hands link to the vorna already running for this user, at socketPath: true when one took
// it, so this launch can end; false when none listens there or the link is too long.
bool handOverLink(const std::string &link, const std::string &socketPath);

}  // namespace vorna::host
