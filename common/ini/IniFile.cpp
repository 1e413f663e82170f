#include "common/ini/IniFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/ini/FileStamp.h"
#include "common/ini/IniDocument.h"

namespace ini {

namespace detail {

// One file of the cache: its parsed content and what is known of it on disk.
struct Store {
    enum class State : std::uint8_t {
        Unknown,     // not read yet, or forgotten after a failed write
        Missing,     // no file: reads give nothing, a write creates it
        Unreadable,  // something is there but cannot be read: writes must not replace it
        Loaded,
    };

    explicit Store(std::string filePath) : path(std::move(filePath)) {}

    std::string path;
    State state = State::Unknown;
    FileStamp stamp;       // of the file doc was read from or written to
    bool settled = false;  // stamp alone tells whether the file changed (FileStamp.h)
    IniDocument doc;
    std::string readError;

    // Batch state. The writes of the open batch are kept in order, so they can be
    // applied again should the file change before the batch ends; its changes are in
    // doc (doc.edited()) until then.
    std::uint64_t checkedInBatch = 0;
    bool inBatch = false;  // written in the open batch
    struct Edit {
        std::string section, key, value;
    };
    std::vector<Edit> edits;
    std::string batchBase;  // the file's bytes when the batch first wrote it, if !settled

    std::uint64_t lastUse = 0;
};

}  // namespace detail

namespace {

using detail::FileStamp;
using detail::IniDocument;
using detail::Store;

// Files not used by any instance that stay cached; beyond that the least recently used
// are dropped (the other program reads hundreds of small unit files once each).
constexpr size_t kKeptStores = 64;

struct Registry {
    std::unordered_map<std::string, std::shared_ptr<Store>> stores;
    std::uint64_t useClock = 0;
    int batchDepth = 0;
    bool batchAbandoned = false;  // the open batch writes nothing when it ends
    std::uint64_t batchNumber = 0;
    std::vector<std::shared_ptr<Store>> written;  // by the open batch, in order of first write
    std::vector<WriteObserver*> observers;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void DropIdleStores(Registry& registry) {
    while (registry.stores.size() > kKeptStores) {
        auto oldest = registry.stores.end();
        for (auto it = registry.stores.begin(); it != registry.stores.end(); ++it) {
            const Store& store = *it->second;
            // Stores that instances or the open batch hold stay.
            if (it->second.use_count() > 1) continue;
            if (oldest == registry.stores.end() || store.lastUse < oldest->second->lastUse)
                oldest = it;
        }
        if (oldest == registry.stores.end()) return;
        registry.stores.erase(oldest);
    }
}

std::shared_ptr<Store> AcquireStore(const std::string& path) {
    Registry& registry = TheRegistry();
    auto [it, inserted] = registry.stores.try_emplace(path);
    if (!inserted) return it->second;
    it->second = std::make_shared<Store>(path);
    std::shared_ptr<Store> store = it->second;  // held, so it is not dropped below
    DropIdleStores(registry);
    return store;
}

void Forget(Store& store) {
    store.state = Store::State::Unknown;
    store.doc.clear();
    store.settled = false;
}

// Reads a whole file in one piece, refusing one too large to be an INI file. Through the
// platform file, which lets other programs replace the file meanwhile (on Windows a reader
// that does not share deletion makes a writer's replacement fail) and reads only ordinary
// files (a pipe named like the store never blocks).
bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(common::platform::ToPath(path), ec);
    if (!ec && size > IniDocument::kMaxFileSize) {
        error = "file too large";
        return false;
    }
    if (!common::platform::ReadWholeFile(path, bytes)) {
        error = "cannot open file";
        return false;
    }
    // A file grown meanwhile is refused all the same.
    if (bytes.size() > IniDocument::kMaxFileSize) {
        bytes.clear();
        error = "file too large";
        return false;
    }
    return true;
}

// Reads the file whose stamp is `stamp`, taken after the time `before`.
void Load(Store& store, const FileStamp& stamp, std::int64_t before) {
    store.doc.clear();
    store.stamp = stamp;
    store.settled = false;
    if (stamp.kind == FileStamp::Kind::Missing) {
        store.state = Store::State::Missing;
        return;
    }
    if (stamp.kind != FileStamp::Kind::Regular) {
        // Never open it: a pipe would block the reader.
        store.state = Store::State::Unreadable;
        store.readError = "not a file";
        return;
    }
    std::string bytes;
    if (!ReadWhole(store.path, bytes, store.readError)) {
        store.state = Store::State::Unreadable;
        return;
    }
    if (!store.doc.load(std::move(bytes))) {
        store.state = Store::State::Unreadable;
        store.readError = "file too large";
        return;
    }
    store.state = Store::State::Loaded;
    store.settled = detail::IsSettled(stamp, before);
}

// Whether the file still holds `expected` (the stamp said it might have changed).
bool FileHolds(const Store& store, const std::string& expected) {
    std::string bytes;
    std::string error;
    return ReadWhole(store.path, bytes, error) && bytes == expected;
}

// Brings the cache of a file up to date with the disk. In a batch a file is checked
// once; a file changed in the batch is not read again until it is written.
void Refresh(Store& store) {
    Registry& registry = TheRegistry();
    if (store.doc.edited()) return;
    if (registry.batchDepth > 0) {
        const bool known =
            store.state == Store::State::Loaded || store.state == Store::State::Missing;
        if (known && store.checkedInBatch == registry.batchNumber) return;
        store.checkedInBatch = registry.batchNumber;
    }
    const std::int64_t before = detail::NowNs();
    const FileStamp now = detail::ReadStamp(store.path);
    if (store.state == Store::State::Missing && now.kind == FileStamp::Kind::Missing) return;
    if (store.state == Store::State::Loaded && now == store.stamp) {
        if (store.settled) return;
        // Same stamp, but a rewrite may have got the same times: compare the bytes.
        // The document is unedited here (edits outside a batch are written at once),
        // so its bytes are the file's bytes as last read or written.
        if (FileHolds(store, store.doc.bytes())) {
            store.settled = detail::IsSettled(now, before);
            return;
        }
    }
    Load(store, now, before);
}

std::string CannotRead(const Store& store) {
    return "cannot read " + store.path + ": " + store.readError;
}

// Writes the document to its file; on failure the cache forgets the file, so it does
// not claim a value the file does not hold.
bool WriteStore(Store& store, std::string& error) {
    store.doc.compact();
    // A copy: an observer may add or remove observers.
    const std::vector<WriteObserver*> observers = TheRegistry().observers;
    for (WriteObserver* observer : observers) observer->BeforeWrite(store.path);
    std::string why;
    if (!common::WriteFileAtomic(store.path, store.doc.bytes(), &why)) {
        Forget(store);
        error = "cannot write " + store.path + ": " + why;
        return false;
    }
    store.state = Store::State::Loaded;
    // Another program may have written right after us and given the file this stamp:
    // not settled, so the next use compares the bytes.
    store.stamp = detail::ReadStamp(store.path);
    store.settled = false;
    for (WriteObserver* observer : observers) observer->AfterWrite(store.path, store.doc.bytes());
    return true;
}

// Writes a file written in a batch, if that changed it. If the file changed on disk
// since it was read, its new content is read and the batch's writes applied to it again.
bool WriteBatchStore(Store& store, std::string& error) {
    const std::int64_t before = detail::NowNs();
    const FileStamp now = detail::ReadStamp(store.path);
    bool changed = true;
    if (store.state == Store::State::Missing) {
        changed = now.kind != FileStamp::Kind::Missing;
    } else if (now == store.stamp) {
        changed = !store.settled && !FileHolds(store, store.batchBase);
    }
    if (changed) {
        Load(store, now, before);
        if (store.state == Store::State::Unreadable) {
            error = CannotRead(store);
            Forget(store);
            return false;
        }
        for (const Store::Edit& edit : store.edits)
            store.doc.set(edit.section, edit.key, edit.value);
    }
    return !store.doc.edited() || WriteStore(store, error);
}

bool WriteValue(const std::shared_ptr<Store>& handle, std::string_view section,
                std::string_view key, std::string_view value, std::string& error) {
    error = IniDocument::CheckNames(section, key, value);
    if (!error.empty()) return false;
    Store& store = *handle;
    Refresh(store);
    if (store.state == Store::State::Unreadable) {
        error = CannotRead(store);
        return false;
    }
    Registry& registry = TheRegistry();
    if (registry.batchDepth == 0)
        return !store.doc.set(section, key, value) || WriteStore(store, error);

    if (!store.inBatch) {
        store.inBatch = true;
        registry.written.push_back(handle);
        if (store.state == Store::State::Loaded && !store.settled)
            store.batchBase = store.doc.bytes();
    }
    // Every write is kept, changed or not, so that it still holds should the file change
    // on disk before the batch ends.
    store.edits.push_back({std::string(section), std::string(key), std::string(value)});
    store.doc.set(section, key, value);
    return true;
}

}  // namespace

// --- IniFile ---

IniFile::IniFile() = default;
IniFile::IniFile(std::string_view fileName) : fileName_(fileName) {}
IniFile::~IniFile() = default;
IniFile::IniFile(const IniFile&) = default;
IniFile& IniFile::operator=(const IniFile&) = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

void IniFile::setFileName(std::string_view path) {
    if (path == fileName_) return;
    fileName_.assign(path);
    store_.reset();
}

void IniFile::setSection(std::string_view name) {
    section_.assign(name);
}

void IniFile::setKey(std::string_view name) {
    key_.assign(name);
}

detail::Store& IniFile::store() {
    if (!store_) store_ = AcquireStore(fileName_);
    store_->lastUse = ++TheRegistry().useClock;
    return *store_;
}

std::string IniFile::value() {
    lastError_.clear();
    if (fileName_.empty()) {
        lastError_ = "no file name";
        return {};
    }
    Store& file = store();
    Refresh(file);
    if (file.state == Store::State::Unreadable) {
        lastError_ = CannotRead(file);
        return {};
    }
    return file.doc.value(section_, key_);
}

bool IniFile::setValue(std::string_view value) {
    lastError_.clear();
    if (fileName_.empty()) {
        lastError_ = "no file name";
        return false;
    }
    store();
    return WriteValue(store_, section_, key_, value, lastError_);
}

bool IniFile::setValue(double value) {
    return setValue(common::DecimalText(value));
}

std::string IniFile::read(std::string_view section, std::string_view key) {
    setSection(section);
    setKey(key);
    return value();
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    setSection(section);
    setKey(key);
    return setValue(value);
}

bool IniFile::write(std::string_view section, std::string_view key, double value) {
    setSection(section);
    setKey(key);
    return setValue(value);
}

// --- Batch ---

Batch::Batch() {
    Registry& registry = TheRegistry();
    if (registry.batchDepth++ == 0) ++registry.batchNumber;
}

Batch::~Batch() {
    commit();
}

bool Batch::commit() {
    if (!open_) return result_;
    open_ = false;
    Registry& registry = TheRegistry();
    if (--registry.batchDepth > 0) return result_;

    std::vector<std::shared_ptr<Store>> written = std::move(registry.written);
    registry.written.clear();
    if (registry.batchAbandoned) {
        registry.batchAbandoned = false;
        for (const std::shared_ptr<Store>& store : written) {
            Forget(*store);
            store->inBatch = false;
            store->edits.clear();
            store->batchBase.clear();
        }
        result_ = false;
        if (error_.empty()) error_ = "nothing written";
        return result_;
    }
    for (const std::shared_ptr<Store>& store : written) {
        std::string why;
        if (!WriteBatchStore(*store, why)) {
            result_ = false;
            if (!error_.empty()) error_.append("; ");
            error_.append(why);
        }
        store->inBatch = false;
        store->edits.clear();
        store->batchBase.clear();
    }
    return result_;
}

void Batch::abandon() {
    if (!open_) return;
    TheRegistry().batchAbandoned = true;
    commit();
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    const std::shared_ptr<Store> handle = AcquireStore(path);
    Store& store = *handle;
    if (store.inBatch) {
        error = "cannot write " + path + ": values written in the open batch would be lost";
        return false;
    }
    if (!store.doc.load(std::string(bytes))) {
        Forget(store);
        error = "cannot write " + path + ": file too large";
        return false;
    }
    if (WriteStore(store, error)) return true;
    return false;
}

// --- Observers ---

void AddWriteObserver(WriteObserver* observer) {
    TheRegistry().observers.push_back(observer);
}

void RemoveWriteObserver(WriteObserver* observer) {
    std::vector<WriteObserver*>& observers = TheRegistry().observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

}  // namespace ini
