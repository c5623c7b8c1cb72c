/*
 * Finds a link among the program's arguments and passes it to a running instance over a Unix
 * stream socket. The link travels as one line; after sending it, handOverLink closes its writing
 * side and waits for the other end to close. A failure before the line is fully sent gives false,
 * so the caller can start normally.
 */
#include "link_handover.h"

#include <vorna/app_links_socket.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorna::host {

namespace {

// A letter, then letters, digits, '+', '-' or '.', up to the first colon: "tel:5" passes, "1a:5"
// and ":5" do not.
bool hasScheme(const std::string &argument)
{
    const std::size_t colon = argument.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = argument[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

bool writeAll(int fd, const std::string &bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, so the loop resumes at sent; MSG_NOSIGNAL turns a
        // closed peer into an error instead of SIGPIPE.
        const ssize_t written = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        sent += std::size_t(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> linkArgument(const std::vector<std::string> &arguments)
{
    for (const std::string &argument : arguments) {
        if (!argument.empty() && argument.front() != '-' && hasScheme(argument))
            return argument;
    }
    return std::nullopt;
}

bool handOverLink(const std::string &link, const std::string &socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The newline ends the link on the wire, so the link cannot contain one; the path must leave
    // room for the terminating zero copied below.
    if (link.size() > app_links::kMaxLinkBytes || link.find('\n') != std::string::npos ||
        socketPath.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool delivered =
        ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0 &&
        writeAll(fd, link + "\n");
    if (delivered) {
        // Wait for the running program to close its end: it has read the link then.
        ::shutdown(fd, SHUT_WR);
        char byte = 0;
        while (::recv(fd, &byte, 1, 0) > 0) {
        }
    }
    ::close(fd);
    return delivered;
}

}  // namespace vorna::host
