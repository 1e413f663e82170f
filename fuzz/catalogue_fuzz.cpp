// Fuzz target for the catalogue's readers of untrusted bytes: fast-load lists, unit
// definitions and build-menu files. All three read the same input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vuz/catalogue/Catalogue.h"
#include "vuz/catalogue/FastLoadList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    vuz::FastLoadList list;
    vuz::ParseFastLoadList(bytes, list);

    vuz::clsUnit unit;
    vuz::ParseFbi(bytes, unit);

    vuz::Catalogue catalogue;
    vuz::clsUnitArchive archive;
    archive.LoadMenuEntries(bytes, catalogue);
    return 0;
}
