// Fuzz target for Kelvrin's readers of untrusted bytes: the unit-file reading (the four keys
// of [UNITINFO] at its own brace level), the AI text import (its line walk, GetField and
// the writes into a profile store) and the cache of the unit files' keys. Every input is
// read every way.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/Files.h"
#include "common/ini/IniFile.h"
#include "kelvrin/catalogue/UnitFile.h"
#include "kelvrin/catalogue/UnitFileCache.h"
#include "kelvrin/profile/AiText.h"
#include "kelvrin/profile/ProfileStore.h"

namespace {

// A program folder of the process's own under the temporary folder, removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        path_ = (std::filesystem::temp_directory_path(ec) /
                 ("kelvrin-fuzz-" + std::to_string(reinterpret_cast<std::uintptr_t>(this))))
                    .string();
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    kelvrin::UnitKeys keys;
    std::string reason;
    kelvrin::ParseUnitInfo(bytes, keys, reason);
    std::vector<kelvrin::CachedUnitFile> cached;
    kelvrin::DecodeUnitFileCache(bytes, cached, reason);

    // The whole input as one line, split by the importer's separator and by others.
    for (size_t n = 0; n < 5; ++n) {
        kelvrin::GetField(n, bytes);
        kelvrin::GetField(n, bytes, "\t");
        kelvrin::GetField(n, bytes, "=;");
        kelvrin::GetField(n, bytes, "");
    }

    // The import into a store that starts empty, written once at the end as the program's
    // operations do; then read back.
    static const ScratchFolder folder;
    kelvrin::ProfileStore store(folder.Path());
    common::DeleteFile(store.Path());
    ini::Batch batch;
    kelvrin::ImportAiText(store, bytes);
    batch.commit();
    store.Read(kelvrin::GetField(2, bytes), kelvrin::GetField(1, bytes));
    return 0;
}
