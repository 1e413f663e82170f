// The volumes a directory chooser offers on Linux: the mounts of /proc/self/mounts that
// hold the user's files and can be read now.

#include "common/Platform.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace common::platform {

namespace {

// A mount that holds no files of the user's: kernel and device file systems.
bool IsPseudoMount(const std::string& folder, const std::string& type) {
    static const std::set<std::string> kTypes = {
        "autofs", "binfmt_misc", "bpf",      "cgroup",     "cgroup2",   "configfs", "debugfs",
        "devpts", "devtmpfs",    "efivarfs", "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
        "proc",   "pstore",      "rootfs",   "securityfs", "selinuxfs", "sysfs",    "tracefs"};
    if (kTypes.count(type) > 0) return true;
    for (const char* prefix : {"/proc", "/sys", "/dev", "/run", "/var/run", "/var/lock"}) {
        const std::string_view p(prefix);
        if (folder.compare(0, p.size(), p) == 0 &&
            (folder.size() == p.size() || folder[p.size()] == '/'))
            // Removable media mount below /run/media.
            return folder.compare(0, 10, "/run/media") != 0;
    }
    return false;
}

// A mount point as /proc/self/mounts writes it: blanks and backslashes as octal escapes.
std::string UnescapeMount(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7') {
            out.push_back(static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 +
                                            (text[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> DriveRoots() {
    std::vector<std::string> roots;
    std::ifstream mounts("/proc/self/mounts");
    std::string device, folder, type, rest;
    std::set<std::string> seen;
    while (mounts >> device >> folder >> type && std::getline(mounts, rest)) {
        folder = UnescapeMount(folder);
        if (IsPseudoMount(folder, type) || !seen.insert(folder).second) continue;
        struct statvfs info {};
        if (statvfs(folder.c_str(), &info) == 0) roots.push_back(folder);
    }
    if (roots.empty()) roots.push_back("/");
    std::sort(roots.begin(), roots.end());
    return roots;
}

}  // namespace common::platform
