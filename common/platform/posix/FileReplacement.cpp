// Replacing a file in one step on a POSIX host: a rename over the target, which keeps
// either the old or the new file there.

#include "common/Platform.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace common::platform {

namespace fs = std::filesystem;

bool ReplaceFileAtomically(const std::string& replacement, const std::string& target,
                           std::string& error) {
    std::error_code ec;
    const fs::path from = ToPath(replacement), to = ToPath(target);
    // The new file takes the old one's permissions (a new file gets the usual ones).
    const fs::file_status existing = fs::status(to, ec);
    if (!ec && fs::is_regular_file(existing))
        fs::permissions(from, existing.permissions(), fs::perm_options::replace, ec);
    ec.clear();
    fs::rename(from, to, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace common::platform
