// Where a running vorna listens for the links that a second launch hands over.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vorna::app_links {

// The largest link a second launch may hand over, in bytes.
inline constexpr std::size_t kMaxLinkBytes = 4096;

// A socket of the user's own: in the user's runtime folder (which only the user can enter)
// when there is one, else in /tmp under the user's id.
inline std::string socketPath()
{
    std::string folder = "/tmp";
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR")) {
        struct stat info{};
        if (*runtime == '/' && ::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == ::getuid())
            folder = runtime;
    }
    return folder + "/vorna-app-links-" + std::to_string(::getuid());
}

}  // namespace vorna::app_links
