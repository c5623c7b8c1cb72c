#pragma once

#include <QStringList>

namespace vorna {

// Start-up of the app library: prepares the process and mounts the root widget. A link
// among the arguments (a launch from a link) waits in the link inbox for the shell.
void main(QStringList arguments = {});

// The build's entry: the production flavour, then main.
void main_vorna_prod(QStringList arguments = {});

}  // namespace vorna
