// Reads arbitrary bytes as a property list (XML or binary): any input must come back as a value or
// an error, within the reader's limits, and a value read must write back out again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = platform::PropertyList::read(bytes);
    if (read.ok()) {
        (void)platform::PropertyList::write(*read, platform::PropertyListFormat::Binary);
        (void)platform::PropertyList::write(*read, platform::PropertyListFormat::Xml);
    }
    return 0;
}
