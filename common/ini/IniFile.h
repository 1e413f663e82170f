#pragma once

#include <memory>
#include <string>
#include <string_view>

// Access to the INI files the programs keep their profiles in, and through which the
// game's unit definition files are read.
//
// An IniFile holds three names that stay set between uses (file path, section, key) and
// reads or writes the value they name. The rules of the file layout (sections, keys,
// blanks, line ends, duplicates, where new keys go) are described in IniDocument.h.
//
// Every file is parsed once and kept in a cache of the process, keyed by the path text,
// and shared by all instances: a write through one instance is seen at once by every
// other. Each access outside a batch first checks with one stat() of the file whether it
// changed on disk (another program, a copy over it) and reads it again when it did (see
// FileStamp.h for how a rewrite within the same clock tick is caught). That stat() is
// most of the cost of a read; a window that reads many values for one user operation
// does so inside a Batch, which checks each file once. Two spellings of one path are two
// cache entries; each still sees the other's writes through the check.
//
// A write outside a batch is in the file when it returns; the file is replaced through
// a temporary file and a rename, so it is never left half written. A value equal to the
// stored one changes nothing and does not touch the file.
//
// Use from one thread (the windows' thread): the cache and batches are not locked.
namespace ini {

namespace detail {
struct Store;
}

class IniFile {
public:
    IniFile();
    explicit IniFile(std::string_view fileName);
    ~IniFile();
    IniFile(const IniFile&);
    IniFile& operator=(const IniFile&);
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    void setFileName(std::string_view path);
    void setSection(std::string_view name);
    void setKey(std::string_view name);
    const std::string& fileName() const { return fileName_; }
    const std::string& section() const { return section_; }
    const std::string& key() const { return key_; }

    // The value named by the three names; empty when the file, section or key is
    // missing, or the file cannot be read (lastError() then says why).
    std::string value();

    // Stores the value named by the three names, creating file, section and key as
    // needed; a number is stored as its decimal text (30, 12.5). False when the value
    // cannot be stored (lastError() says why): the file and the cache then keep what
    // they had. Names and values that would not read back the same are refused: an empty
    // section or key name, "]" in a section name, "=" in a key name or "[" at its start,
    // a line break anywhere. Blanks at both ends of a value are written but not read back.
    bool setValue(std::string_view value);
    bool setValue(double value);

    // Set section and key, then read or write.
    std::string read(std::string_view section, std::string_view key);
    bool write(std::string_view section, std::string_view key, std::string_view value);
    bool write(std::string_view section, std::string_view key, double value);

    // Why the last read or write failed; empty after one that succeeded.
    const std::string& lastError() const { return lastError_; }

private:
    detail::Store& store();

    std::string fileName_;
    std::string section_;
    std::string key_;
    std::string lastError_;
    std::shared_ptr<detail::Store> store_;
};

// Groups the accesses of one user operation. While a batch is open, writes through any
// instance change only the cache (reads see them at once), and each changed file is
// written once when the outermost batch ends. Batches nest. While a batch is open a
// file is checked on disk at its first use only, so nothing else should write it
// meanwhile; should it have changed anyway, it is read again when the batch ends and
// the batch's writes are applied to the new content before it is written.
class Batch {
public:
    Batch();
    // Ends the batch as commit() does, if that was not done.
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Ends this batch. Ending the outermost one writes every file changed in it and
    // returns false when one could not be written (error() names the files and why);
    // the cache then forgets that file's changes, so reads show what the file holds.
    // Ending an inner batch writes nothing and returns true. Calling it again returns
    // the first result.
    bool commit();
    // Ends this batch writing nothing: every change made in the outermost batch it belongs
    // to is dropped (an inner batch's abandon drops the outer one's changes too, and the
    // outer commit then writes nothing and returns false). The cache forgets the files,
    // so reads show what they hold on disk. Ignored once the batch has ended.
    void abandon();
    const std::string& error() const { return error_; }

private:
    bool open_ = true;
    bool result_ = true;
    std::string error_;
};

// Hears every write of a file through this component (in or outside a batch), around the
// replacing of the file: BeforeWrite while the disk still holds what was there, AfterWrite
// with the bytes now in the file. A history of a store's changes watches its own file this
// way, so it tells the program's own writes from changes made by something else.
class WriteObserver {
public:
    virtual ~WriteObserver() = default;
    virtual void BeforeWrite(const std::string& path) = 0;
    virtual void AfterWrite(const std::string& path, std::string_view bytes) = 0;
};

// Replaces the whole file `path` with `bytes` in one atomic write, as a write through an
// instance does (observers hear it; the cache takes the new content): an imported profile
// copied over a store. Written at once, also in a batch, as long as the batch wrote no
// value to that file (refused then). False, with `error` set, when it cannot be
// written; the file is then unchanged.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);

// Adds or removes an observer; every observer hears the writes of every file.
void AddWriteObserver(WriteObserver* observer);
void RemoveWriteObserver(WriteObserver* observer);

}  // namespace ini
