#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vorna::bench {

struct LibraryFootprint
{
    std::int64_t bytes = 0;
    // Of those, the bytes the loader maps (its loadable segments): the file less its symbol
    // table, its section names and what else only tools read.
    std::int64_t mappedBytes = 0;
    // Entries of the dynamic linker's relocation sections, each resolved when the library
    // loads (or, for lazy PLT entries, on first call).
    std::int64_t relocations = 0;
};

// The size and relocation count of a 64-bit ELF shared library; nothing when the file does not
// read as one.
std::optional<LibraryFootprint> readLibraryFootprint(const QString &path);

}  // namespace vorna::bench
