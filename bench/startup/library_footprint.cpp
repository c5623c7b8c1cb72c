/*
 * Reads a library file whole into memory and takes its figures straight from the ELF tables,
 * without loading it. The file header says where the two tables lie: program headers give the
 * mapped bytes, section headers the relocation count. A file that fails a check on the way yields
 * nothing rather than partial figures.
 */
#include "library_footprint.h"

#include <QFile>

#include <elf.h>

#include <cstring>

namespace vorna::bench {

std::optional<LibraryFootprint> readLibraryFootprint(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    Elf64_Ehdr header;
    if (bytes.size() < qsizetype(sizeof header))
        return std::nullopt;
    // Headers are copied out because an offset in the byte array need not be aligned for the
    // struct.
    std::memcpy(&header, bytes.constData(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    const std::uint64_t tableEnd =
        header.e_shoff + std::uint64_t(header.e_shnum) * sizeof(Elf64_Shdr);
    if (tableEnd > std::uint64_t(bytes.size()))
        return std::nullopt;
    LibraryFootprint footprint{.bytes = bytes.size()};
    const std::uint64_t segmentsEnd =
        header.e_phoff + std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr);
    if (header.e_phentsize != sizeof(Elf64_Phdr) || segmentsEnd > std::uint64_t(bytes.size()))
        return std::nullopt;
    for (int index = 0; index < header.e_phnum; ++index) {
        Elf64_Phdr segment;
        std::memcpy(&segment, bytes.constData() + header.e_phoff + index * sizeof segment,
                    sizeof segment);
        // Counts the bytes a segment takes from the file, so zero-filled memory such as .bss adds
        // nothing.
        if (segment.p_type == PT_LOAD)
            footprint.mappedBytes += std::int64_t(segment.p_filesz);
    }
    for (int index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr section;
        std::memcpy(&section, bytes.constData() + header.e_shoff + index * sizeof section,
                    sizeof section);
        // The entry size is a divisor, so zero is ruled out first. A 2,400-byte RELA section with
        // 24-byte entries adds 100; sections not loaded at run time are passed over.
        if ((section.sh_type == SHT_RELA || section.sh_type == SHT_REL) &&
            (section.sh_flags & SHF_ALLOC) && section.sh_entsize > 0)
            footprint.relocations += std::int64_t(section.sh_size / section.sh_entsize);
    }
    return footprint;
}

}  // namespace vorna::bench
