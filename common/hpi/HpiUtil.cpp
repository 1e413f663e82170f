/*
 * Maps 32-bit handles to archives open for reading or being built, so callers work with plain
 * integers. Each public function first clears the last error, then finds its slot through Reader
 * or Builder, which record a failure when the number is unknown or belongs to the other kind of
 * slot. HPIOpen and HPICreate add slots through AddSlot; HPIClose and HPIPackArchive erase them.
 * HPIDir keeps the listing it builds in the slot and reuses it while the same folder is walked
 * with non-zero cursors.
 */
#include "common/hpi/HpiUtil.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"

namespace hpi {

namespace {

// What a handle stands for: an open archive (with the folder listing HPIDir walks) or
// an archive being built.
struct Slot {
    // Set in slots made by HPIOpen; Reader accepts a slot only when this is non-null.
    std::unique_ptr<Archive> archive;
    // Together with `listing` and `hasListing`, the cache HPIDir reuses while the cursor is
    // non-zero and the lower-cased folder matches.
    std::string listedFolder;  // lower case, as HPIDir was given it
    std::vector<Entry> listing;
    bool hasListing = false;

    // Set in slots made by HPICreate; HPIPackArchive moves it out and erases the slot.
    std::unique_ptr<Writer> writer;
    std::string target;
};

struct HandleTable {
    std::map<int32_t, Slot> slots;
    // Next number AddSlot tries; it wraps from INT_MAX back to 1.
    int32_t next = 1;
    std::string lastError;
};

// Built on first use and kept for the life of the process.
HandleTable& Table() {
    static HandleTable table;
    return table;
}

// Returns 0 so callers can hand it straight back as their failed result.
int32_t Failed(std::string reason) {
    Table().lastError = std::move(reason);
    return 0;
}

void ClearError() {
    Table().lastError.clear();
}

int32_t AddSlot(Slot slot) {
    HandleTable& table = Table();
    // Numbers count up from 1 and wrap; one still in use is skipped; 0 is never a handle.
    int32_t handle = table.next;
    while (table.slots.count(handle) != 0) handle = handle == INT_MAX ? 1 : handle + 1;
    // With next at INT_MAX and that number free, INT_MAX is returned and next becomes 1.
    table.next = handle == INT_MAX ? 1 : handle + 1;
    table.slots.emplace(handle, std::move(slot));
    return handle;
}

// A builder slot under the same number counts as unknown here, and an open archive does for
// Builder.
Slot* Reader(int32_t handle) {
    const auto it = Table().slots.find(handle);
    if (it == Table().slots.end() || !it->second.archive) {
        Failed("no open archive with that handle");
        return nullptr;
    }
    return &it->second;
}

Slot* Builder(int32_t handle) {
    const auto it = Table().slots.find(handle);
    if (it == Table().slots.end() || !it->second.writer) {
        Failed("no new archive with that handle");
        return nullptr;
    }
    return &it->second;
}

void WriteName(char* buffer, std::string_view name) {
    if (buffer == nullptr) return;
    // At most 254 bytes are copied, leaving room for the terminator: a 300-byte name keeps its
    // first 254 bytes and byte 254 becomes 0.
    const size_t length = std::min(name.size(), static_cast<size_t>(kNameBufferSize) - 1);
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
}

int32_t SizeValue(uint32_t size) {
    // Clamps sizes the caller's int cannot hold: 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::min<uint32_t>(size, INT_MAX));
}

}  // namespace

int32_t HPIOpen(const char* archivePath) {
    ClearError();
    if (archivePath == nullptr) return Failed("no archive path");
    std::string error;
    Slot slot;
    slot.archive = Archive::Open(archivePath, error);
    if (!slot.archive) return Failed(error);
    return AddSlot(std::move(slot));
}

int32_t HPIClose(int32_t handle) {
    ClearError();
    const auto it = Table().slots.find(handle);
    // A builder handle or an unknown one is left as it is, and the result is 0 either way.
    if (it != Table().slots.end() && it->second.archive) Table().slots.erase(it);
    return 0;
}

int32_t HPIDir(int32_t handle, int32_t cursor, const char* folder, char* nameBuffer, int32_t* kind,
               int32_t* size) {
    ClearError();
    Slot* slot = Reader(handle);
    if (slot == nullptr || cursor < 0) return 0;
    // Lower-casing makes the cache comparison ignore case; a null folder means the root.
    const std::string key = common::ToLower(folder == nullptr ? "" : folder);
    if (cursor == 0 || !slot->hasListing || slot->listedFolder != key) {
        slot->listing = slot->archive->List(key);
        slot->listedFolder = key;
        slot->hasListing = true;
    }
    // The cursor is the index into the listing: cursor 0 gives entry 0 and returns 1 for the next
    // call.
    const auto index = static_cast<size_t>(cursor);
    if (index >= slot->listing.size()) return 0;
    const Entry& entry = slot->listing[index];
    WriteName(nameBuffer, entry.path);
    if (kind != nullptr) *kind = entry.isFolder ? 1 : 0;
    if (size != nullptr) *size = SizeValue(entry.size);
    return cursor + 1;
}

int32_t HPIGetFiles(int32_t handle, int32_t cursor, char* nameBuffer, int32_t* isFolder,
                    int32_t* size) {
    ClearError();
    Slot* slot = Reader(handle);
    if (slot == nullptr || cursor < 0) return 0;
    const std::vector<Entry>& entries = slot->archive->Entries();
    auto index = static_cast<size_t>(cursor);
    // Entries that repeat an earlier path without regard to case are found by no name, so
    // the listing leaves them out as the library always did.
    while (index < entries.size() && entries[index].shadowed) ++index;
    if (index >= entries.size()) return 0;
    const Entry& entry = entries[index];
    WriteName(nameBuffer, entry.path);
    if (isFolder != nullptr) *isFolder = entry.isFolder ? 1 : 0;
    if (size != nullptr) *size = SizeValue(entry.size);
    // The cursor returned can jump past shadowed entries: from cursor 2 with entry 2 shadowed,
    // entry 3 is given and 4 returned.
    return static_cast<int32_t>(index) + 1;
}

bool HPIExtractToMemory(int32_t handle, const char* innerPath, std::string& out) {
    ClearError();
    Slot* slot = Reader(handle);
    if (slot == nullptr) return false;
    if (innerPath == nullptr) {
        Failed("no path inside the archive");
        return false;
    }
    std::string error;
    if (!slot->archive->Extract(innerPath, out, error)) {
        Failed(error);
        return false;
    }
    return true;
}

int32_t HPIExtractFile(int32_t handle, const char* innerPath, const char* destPath) {
    std::string bytes;
    // HPIExtractToMemory clears the error and holds the whole file in memory before anything is
    // written.
    if (!HPIExtractToMemory(handle, innerPath, bytes)) return 0;
    // Checked only after extraction, so a null destination still costs a full extraction.
    if (destPath == nullptr) return Failed("no destination path");
    std::string error;
    if (!common::WriteFileAtomic(destPath, bytes, &error)) return Failed(destPath + (": " + error));
    return 1;
}

int32_t HPICreate(const char* archivePath, ProgressCallback /*callback*/) {
    ClearError();
    if (archivePath == nullptr || *archivePath == '\0') return Failed("no archive path");
    const std::filesystem::path parent = common::platform::ToPath(archivePath).parent_path();
    std::error_code ec;
    // An empty parent, as for a bare file name, is not checked; an error while checking counts as
    // a missing folder.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        return Failed(std::string(archivePath) + ": folder does not exist");
    Slot slot;
    slot.writer = std::make_unique<Writer>();
    slot.target = archivePath;
    return AddSlot(std::move(slot));
}

int32_t HPIAddFile(int32_t handle, const char* innerPath, const char* sourcePath) {
    ClearError();
    Slot* slot = Builder(handle);
    if (slot == nullptr) return 0;
    if (innerPath == nullptr || sourcePath == nullptr) return Failed("missing path");
    std::string bytes;
    std::string error;
    // The source is read whole now, so later changes to it do not reach the archive.
    if (!common::ReadFileBytes(sourcePath, bytes, &error))
        return Failed(std::string(sourcePath) + ": " + error);
    if (!slot->writer->Add(innerPath, std::move(bytes), error)) return Failed(error);
    return 1;
}

int32_t HPIPackArchive(int32_t handle, int32_t method) {
    ClearError();
    Slot* slot = Builder(handle);
    if (slot == nullptr) return 0;
    // The writer and target are taken out before the slot is erased, so the handle is released
    // even for an unknown method or a failed write; the writer is destroyed on return.
    const std::unique_ptr<Writer> writer = std::move(slot->writer);
    const std::string target = slot->target;
    Table().slots.erase(handle);

    Compression compression = Compression::Zlib;
    switch (method) {
        // kPackDefault and kPackZlib both keep zlib.
        case kPackDefault:
        case kPackZlib:
            break;
        case kPackLz77:
            compression = Compression::Lz77;
            break;
        case kPackStored:
            compression = Compression::None;
            break;
        default:
            return Failed("unknown compression method");
    }
    std::string error;
    if (!writer->Write(target, compression, error)) return Failed(target + ": " + error);
    return 1;
}

std::string HPILastError() {
    return Table().lastError;
}

}  // namespace hpi
