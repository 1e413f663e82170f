#pragma once

#include <cstddef>
#include <string_view>

#include "common/KeyedList.h"
#include "vuz/catalogue/Records.h"

// The old key-word groups of "unitgroups.dat" in the program folder. The file is read at
// startup into UnitGroups and never written; no command uses the groups.
//
// Layout (integers 32-bit signed little-endian, no header, padding or trailer):
//   group count N, then N times: name (bytes up to and including a 0 byte),
//   key-word count K, then K times: key word (bytes up to and including a 0 byte).
// Reading past the end yields 0 bytes: an open text ends there and a count reads as 0.
namespace vuz {

// A larger file is no group file; reading it is a failure.
inline constexpr size_t kMaxUnitGroupsFileSize = size_t{1} << 20;

// Appends the groups held in `bytes` to `groups`, each under its Name. False at the first
// failure, keeping the groups added before it: a group whose name is already present
// (without regard to case), or a key-word count larger than the bytes left, which no
// written file has (each key word takes at least its 0 byte). Negative counts read as
// no items.
bool ReadUnitGroups(std::string_view bytes, common::KeyedList<UnitGroupPtr>& groups);

// `LoadGroups`: reads the program folder's "unitgroups.dat" into `UnitGroups`. A missing
// file is created empty. A file that fails to read is deleted; the groups read before
// the failure stay. Nothing is reported.
void LoadGroups(std::string_view programFolder, common::KeyedList<UnitGroupPtr>& UnitGroups);

}  // namespace vuz
