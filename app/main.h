#pragma once

namespace vorna {

// Start-up of the app library: prepares the process and mounts the root widget.
void main();

// The build's entry: the production flavour, then main.
void main_vorna_prod();

}  // namespace vorna
