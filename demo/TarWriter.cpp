/*
 * Builds a ustar archive in memory: each add call appends a 512-byte header, then the contents
 * padded to whole blocks, to data_, and bytes() returns a copy with the end marker. All entry
 * kinds go through addEntry, which rejects empty or overlong names before it touches data_.
 */
#include "demo/TarWriter.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace demo {

namespace {

constexpr size_t kBlock = 512;

void putOctal(char* field, size_t width, unsigned long long value)
{
    // width - 1 octal digits, zero-padded, then the terminating NUL
    std::snprintf(field, width, "%0*llo", int(width - 1), value);
}

}  // namespace

void TarWriter::addDirectory(const std::string& name)
{
    addEntry(name.empty() || name.back() == '/' ? name : name + "/", '5', {}, {});
}

void TarWriter::addFile(const std::string& name, const std::string& contents)
{
    addEntry(name, '0', contents, {});
}

void TarWriter::addOther(const std::string& name, char type, const std::string& linkName)
{
    addEntry(name, type, {}, linkName);
}

void TarWriter::addEntry(const std::string& name, char type, const std::string& contents, const std::string& linkName)
{
    if (name.empty() || name.size() > 100 || linkName.size() > 100)
        throw std::invalid_argument("TarWriter: name longer than a ustar header holds");
    char header[kBlock] = {};
    std::memcpy(header, name.data(), name.size());
    putOctal(header + 100, 8, type == '5' ? 0755 : 0644);
    putOctal(header + 108, 8, 0);
    putOctal(header + 116, 8, 0);
    putOctal(header + 124, 12, contents.size());
    putOctal(header + 136, 12, 1767225600);  // a fixed time keeps archives reproducible
    std::memset(header + 148, ' ', 8);  // the checksum counts its own field as blanks
    header[156] = type;
    std::memcpy(header + 157, linkName.data(), linkName.size());
    // Split in two because "\000" would be read as one octal escape, a single NUL.
    std::memcpy(header + 257,
        "ustar\0"
        "00",
        8);
    std::memcpy(header + 265, "qv", 2);
    std::memcpy(header + 297, "qv", 2);
    unsigned sum = 0;
    for (unsigned char c : header)
        sum += c;
    std::snprintf(header + 148, 8, "%06o", sum);  // six digits, NUL, and the blank that stays
    data_.append(header, kBlock);
    data_ += contents;
    // Contents of 700 bytes leave 188 in the last block and get 324 zeros; the outer modulo turns
    // 512 into 0 for exact multiples.
    data_.append((kBlock - contents.size() % kBlock) % kBlock, '\0');
}

std::string TarWriter::bytes() const
{
    // Two zero blocks end a tar archive; data_ itself stays without them, so entries can still be
    // added afterwards.
    return data_ + std::string(2 * kBlock, '\0');
}

}  // namespace demo
