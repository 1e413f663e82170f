/*
 * Gives tests a temporary folder that deletes itself, whole-file reads and writes, folder
 * listings, CR LF and UTF-16 byte builders, and an environment variable restored on scope exit.
 * TempDir builds its paths through the platform helpers, and RemoveTree joins paths by text so an
 * odd file name cannot send it elsewhere.
 */
#include "tests/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "common/Platform.h"

namespace testsupport {

namespace fs = std::filesystem;

// Names each folder from a random number plus a process-wide counter. create_directory returns
// false when the name already exists, so a clash tries a new name, up to 100 times, then throws.
TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() /
                             ("vuz-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

namespace {

// Removes `folder` and everything in it. Unlike the standard library's remove_all it never
// loops on an entry: Windows under Wine lists a Linux file named "a:b.txt", which
// `folder / name` turns into a path on drive A:, so remove_all would find it again and
// again. The folder's text followed by the name names it.
void RemoveTree(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> names;
    // Collects every name before removing any, so the removals do not disturb the listing; errors
    // only end the listing early.
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        names.push_back(folder / it->path().filename() == it->path() ? it->path().filename()
                                                                     : it->path());
    for (const fs::path& name : names) {
        // Joins by text rather than with operator/, so a name such as "a:b.txt" stays inside the
        // folder.
        fs::path::string_type text = folder.native();
        text += fs::path::preferred_separator;
        text += name.native();
        const fs::path path(text);
        // symlink_status does not follow links, so a link to a folder is removed as a file, not
        // descended into.
        if (fs::is_directory(fs::symlink_status(path, ec)))
            RemoveTree(path);
        else
            fs::remove(path, ec);
    }
    fs::remove(folder, ec);
}

}  // namespace

TempDir::~TempDir() {
    RemoveTree(path_);
}

std::string TempDir::file(const std::string& name) const {
    return common::platform::PathText(path_ / common::platform::ToPath(name));
}

fs::path sourcePath(const std::string& relative) {
    return fs::path(VUZ_SOURCE_DIR) / relative;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Only regular files are read; for example root/a/b.txt gets the key "a/b.txt".
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // Keys with "/" on every host.
        const std::u8string key = fs::relative(entry.path(), root).generic_u8string();
        files[std::string(key.begin(), key.end())] = readFile(entry.path());
    }
    return files;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(common::platform::PathText(entry.path().filename()));
    return names;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // Creates missing parent folders first, then truncates any old content; the stream is checked
    // after writing, so an open or write failure throws.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Notes whether the variable existed, so the destructor restores the old value or unsets it: a
// variable absent before is absent after, not left empty.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (std::getenv(name) != nullptr) {
        hadOld_ = true;
        old_ = common::platform::GetEnv(name);
    }
    common::platform::SetEnv(name, value);
}

ScopedEnv::~ScopedEnv() {
    if (hadOld_)
        common::platform::SetEnv(name_.c_str(), old_);
    else
        common::platform::UnsetEnv(name_.c_str());
}

// {"a","b"} gives "a\r\nb", or "a\r\nb\r\n" when lastEnded; an empty list gives "".
std::string crLfLines(const std::vector<std::string>& lines, bool lastEnded) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        if (i + 1 < lines.size() || lastEnded) out += "\r\n";
    }
    return out;
}

std::string Utf16WithMark(std::u32string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    auto unit = [&](char16_t u) {
        const char high = static_cast<char>(u >> 8);
        const char low = static_cast<char>(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (const char32_t c : text) {
        if (c < 0x10000) {
            unit(static_cast<char16_t>(c));
            continue;
        }
        // U+1F600: c - 0x10000 = 0xF600, whose high bits give 0xD83D and low ten bits 0xDE00;
        // little endian bytes 3D D8 00 DE.
        unit(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        unit(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    }
    return out;
}

}  // namespace testsupport
