#pragma once

#include <string_view>

#include "common/ProfileStore.h"

namespace kelvrin {

// The profile store "tmpai.dat" in the program folder: one section per unit identifier
// with "weight", "limit" and "enabled".
class ProfileStore : public common::ProfileStore {
public:
    // The store of the program folder `programFolder`.
    explicit ProfileStore(std::string_view programFolder);
};

}  // namespace kelvrin
