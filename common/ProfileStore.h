#pragma once

#include <string>
#include <string_view>

#include "common/StoreLock.h"
#include "common/ini/IniFile.h"

namespace common {

// A profile store: an INI file of one section per unit, whose keys and values each
// program sets. Values go through the INI component one at a time, so a write is seen by
// the next read at once; an operation that reads or writes many values does so inside an
// ini::Batch (common::OperationScope), so the file is checked and written once.
class ProfileStore {
public:
    // The store in the file `path`.
    explicit ProfileStore(std::string_view path);

    const std::string& Path() const { return path_; }

    // The value of a key; empty when the file, the section or the key is missing.
    std::string Read(std::string_view section, std::string_view key);
    // Stores a value, creating file, section and key as needed; false when it cannot be
    // stored (a name the file cannot hold, a store that cannot be read or written).
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    // Writes `fallback` to the key when it reads as empty. The value the key then holds
    // (still empty when the default could not be stored).
    std::string ReadOrDefault(std::string_view section, std::string_view key,
                              std::string_view fallback);

    // Why the last read or write failed; empty after one that succeeded.
    const std::string& LastError() const { return ini_.lastError(); }

    // Whether the store can be written now (the file, if there, and its folder); false
    // with `error` naming the file and the reason, as a failed write does.
    bool CheckWritable(std::string& error) const;

private:
    std::string path_;
    ini::IniFile ini_;
};

// One change of a store made whole, for a command or an import: the store's lock
// (StoreLock) taken first, so that what the change reads is what the disk holds and nobody
// writes in between, then an ini::Batch, so that every value written through the INI
// component (any ProfileStore or IniFile of the store) reaches the file in one atomic
// write at Commit. Abandon, or an end without Commit, writes nothing: a change that
// refuses a value computes everything first and leaves the store as it was.
//
//     common::StoreUpdate update(store.Path());
//     if (!update.Locked()) return Refuse(update.Error());   // another program is at it
//     ... store.Read / store.Write ...; on a refused value: return Refuse(...) (abandoned)
//     std::string error;
//     if (!update.Commit(error)) return Refuse(error);
//
// Operations of the row models (OperationScope) take the same lock, nested inside it.
class StoreUpdate {
public:
    explicit StoreUpdate(std::string_view storePath);
    // Abandons the change unless it was committed.
    ~StoreUpdate();
    StoreUpdate(const StoreUpdate&) = delete;
    StoreUpdate& operator=(const StoreUpdate&) = delete;

    // False when another program held the store's lock for the whole wait: the change must
    // write nothing (Commit refuses it); Error() says so to the user.
    bool Locked() const { return !lock_.Refused(); }
    const std::string& Error() const { return error_; }

    // Writes the change: one atomic write of the store, when anything changed. False, with
    // `error` set (the lock refused, or the file and the reason), when nothing was written.
    bool Commit(std::string& error);
    // Writes nothing; the values read later are those on disk.
    void Abandon();

    // The whole store replaced by `bytes` (an imported profile) in one atomic write, under
    // the lock; an undo history hears it as the program's own write. Refused when a value
    // of the store was written through the batch; ends the update. False with `error` set when
    // nothing was written.
    bool ReplaceStore(std::string_view bytes, std::string& error);

private:
    std::string path_;
    StoreLock lock_;
    ini::Batch batch_;
    std::string error_;
    bool ended_ = false;
};

// What the user is told when an operation's changes could not be written to the store
// (`error` names the file and the reason).
std::string StoreWriteFailure(std::string_view error);
// What the user is told at startup when the store cannot be written.
std::string StoreNotWritable(std::string_view error);

}  // namespace common
