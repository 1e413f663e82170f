/*
 * Opens the common store at the path StorePath derives from the folder.
 */
#include "kelvrin/profile/ProfileStore.h"

#include "kelvrin/catalogue/ProgramFiles.h"

namespace kelvrin {

ProfileStore::ProfileStore(std::string_view programFolder)
    : common::ProfileStore(StorePath(programFolder)) {}

}  // namespace kelvrin
