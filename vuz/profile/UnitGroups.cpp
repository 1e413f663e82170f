#include "vuz/profile/UnitGroups.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "common/Files.h"
#include "common/Platform.h"
#include "vuz/profile/Names.h"

namespace vuz {

namespace {

// A little-endian 32-bit signed count; bytes past the end read as 0.
int32_t ReadCount(std::string_view bytes, size_t& pos) {
    uint32_t value = 0;
    for (unsigned i = 0; i < 4; ++i, ++pos) {
        if (pos < bytes.size())
            value |= uint32_t{static_cast<unsigned char>(bytes[pos])} << (8 * i);
    }
    return static_cast<int32_t>(value);
}

size_t BytesLeft(std::string_view bytes, size_t pos) {
    return pos < bytes.size() ? bytes.size() - pos : 0;
}

}  // namespace

bool ReadUnitGroups(std::string_view bytes, common::KeyedList<UnitGroupPtr>& groups) {
    size_t pos = 0;
    const int32_t groupCount = ReadCount(bytes, pos);
    // Past the end every group reads as an empty name without key words, so the second
    // such group repeats the first one's name and fails: the loop ends by itself.
    for (int32_t g = 0; g < groupCount; ++g) {
        auto group = std::make_shared<UnitGroupRecord>();
        group->Name = common::ReadNulString(bytes, pos);
        const int32_t keywordCount = ReadCount(bytes, pos);
        if (keywordCount > 0 && static_cast<size_t>(keywordCount) > BytesLeft(bytes, pos))
            return false;
        for (int32_t k = 0; k < keywordCount; ++k)
            group->Keywords.Add(common::ReadNulString(bytes, pos));
        const std::string name = group->Name;
        if (!groups.Add(std::move(group), name)) return false;
    }
    return true;
}

void LoadGroups(std::string_view programFolder, common::KeyedList<UnitGroupPtr>& UnitGroups) {
    const std::string path = common::JoinPath(programFolder, kUnitGroupsFileName);
    std::error_code ec;
    const std::filesystem::path file = common::platform::ToPath(path);
    if (!std::filesystem::exists(file, ec) && !ec) {
        common::WriteFileAtomic(path, "");
        return;
    }
    std::string bytes;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    const bool read = !ec && size <= kMaxUnitGroupsFileSize && common::ReadFileBytes(path, bytes);
    if (!read || !ReadUnitGroups(bytes, UnitGroups)) common::DeleteFile(path);
}

}  // namespace vuz
