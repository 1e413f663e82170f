/*
 * Implements the profile store and a change of it made whole. ProfileStore passes each read and
 * write straight to its IniFile, and writes a default only when a key reads empty. StoreUpdate
 * takes the store's lock when it is built, and then ends once through Commit, Abandon,
 * ReplaceStore or its destructor; ended_ makes each later end do nothing or refuse.
 */
#include "common/ProfileStore.h"

#include "common/Files.h"
#include "common/MessageText.h"

namespace common {

ProfileStore::ProfileStore(std::string_view path) : path_(path), ini_(path_) {}

std::string ProfileStore::Read(std::string_view section, std::string_view key) {
    return ini_.read(section, key);
}

bool ProfileStore::Write(std::string_view section, std::string_view key, std::string_view value) {
    return ini_.write(section, key, value);
}

std::string ProfileStore::ReadOrDefault(std::string_view section, std::string_view key,
                                        std::string_view fallback) {
    std::string value = ini_.read(section, key);
    // A non-empty stored value wins, so the fallback is written only for a missing or empty key.
    if (!value.empty()) return value;
    // Read back rather than assume: a name the file cannot hold stays empty.
    if (ini_.write(section, key, fallback)) value = ini_.read(section, key);
    return value;
}

bool ProfileStore::CheckWritable(std::string& error) const {
    std::string reason;
    if (common::CheckWritable(path_, &reason)) return true;
    error = "cannot write " + path_ + ": " + reason;
    return false;
}

StoreUpdate::StoreUpdate(std::string_view storePath) : path_(storePath), lock_(path_) {
    // lock_ is built before batch_ because of their order of declaration, so the lock is taken
    // before the batch.
    if (lock_.Refused()) error_ = StoreBusyText();
}

StoreUpdate::~StoreUpdate() {
    Abandon();
}

bool StoreUpdate::Commit(std::string& error) {
    if (ended_) {
        error = "the change of " + path_ + " has already ended";
        return false;
    }
    if (!Locked()) {
        // Abandoning here means the destructor writes nothing either.
        Abandon();
        error = error_;
        return false;
    }
    ended_ = true;
    if (batch_.commit()) return true;
    error = batch_.error();
    return false;
}

void StoreUpdate::Abandon() {
    if (ended_) return;
    ended_ = true;
    batch_.abandon();
}

bool StoreUpdate::ReplaceStore(std::string_view bytes, std::string& error) {
    if (!Locked()) {
        Abandon();
        error = error_;
        return false;
    }
    const bool written = ini::ReplaceFile(path_, bytes, error);
    // The update ends whether or not the file was written.
    ended_ = true;
    // Whatever else the batch holds goes with it, as a Commit would.
    if (batch_.commit() || !written) return written;
    // Reached only when the file was written but the batch's commit failed; the batch's error is
    // reported instead.
    error = batch_.error();
    return false;
}

std::string StoreWriteFailure(std::string_view error) {
    std::string text = "Your change to the AI profile was not saved: ";
    text += MessageUtf8(error);
    return text;
}

std::string StoreNotWritable(std::string_view error) {
    std::string text = "The AI profile cannot be saved: ";
    text += MessageUtf8(error);
    text += "\r\nChanges you make in this session will not be kept.";
    return text;
}

}  // namespace common
