#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "common/ini/FileStamp.h"
#include "common/ini/IniDocument.h"

namespace initest {

// The value a file's bytes hold, parsed afresh, apart from the cache the instances share.
inline std::string ValueIn(std::string bytes, std::string_view section, std::string_view key) {
    ini::detail::IniDocument document;
    document.load(std::move(bytes));
    return document.value(section, key);
}

// Long enough for any fine-grained file stamp to be trusted without comparing content
// (FileStamp.h): what the cache knows is then taken as is until the stamp changes.
inline void WaitForStampToSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
}

// While it lives, files look as on a file system whose clock ticks every 20 ms and that
// keeps one time only: two same-size rewrites in place within one tick get one stamp, and
// only their content tells them apart. (This host's own clock is finer, and gives a
// rewrite right after a stat() a new time.)
class CoarseFileClock {
public:
    CoarseFileClock() : previous_(ini::detail::SetStampReader(&Read)) {}
    ~CoarseFileClock() { ini::detail::SetStampReader(previous_); }
    CoarseFileClock(const CoarseFileClock&) = delete;
    CoarseFileClock& operator=(const CoarseFileClock&) = delete;

private:
    static ini::detail::FileStamp Read(const std::string& path) {
        constexpr std::int64_t kTickNs = 20'000'000;
        ini::detail::FileStamp stamp = ini::detail::ReadHostStamp(path);
        stamp.modifiedNs -= stamp.modifiedNs % kTickNs;
        stamp.changedNs = stamp.modifiedNs;
        return stamp;
    }
    ini::detail::StampReader previous_;
};

}  // namespace initest
