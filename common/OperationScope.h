#pragma once

#include <string>

#include "common/StoreLock.h"
#include "common/ini/IniFile.h"

namespace common {

// One user operation on a row model: the store's lock (StoreLock) is held while it lives,
// so what it reads is what the disk holds and no other program writes in between, and the
// store accesses it makes form one ini::Batch, so the store file is written once; nested
// operations join the outermost one. The model hears when the outermost operation begins
// (BeginOperation) and when it ends (EndOperation, with why the store could not be
// written, empty when it was), which is where it tells its window, once, what changed.
// When another program held the lock for the whole wait, the operation still runs (reads
// and the rows' own state) but writes nothing, and ends with StoreBusyText as its error.
//
// Model keeps an `int operationDepth_`, a `store_` with Path(), and befriends this class.
template <typename Model>
class OperationScope {
public:
    explicit OperationScope(Model& model) : model_(model), lock_(model.store_.Path()) {
        if (model_.operationDepth_++ == 0) model_.BeginOperation();
    }
    ~OperationScope() {
        bool written = true;
        if (lock_.Refused()) {
            batch_.abandon();
            written = false;
        } else {
            written = batch_.commit();
        }
        // Given up before the model tells its window: a message about a failed write must
        // not keep other programs waiting.
        lock_.Release();
        if (--model_.operationDepth_ > 0) return;
        if (written) {
            model_.EndOperation(std::string());
        } else {
            model_.EndOperation(lock_.Refused() ? StoreBusyText() : batch_.error());
        }
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    Model& model_;
    StoreLock lock_;  // taken before the batch opens, given up after it is written
    ini::Batch batch_;
};

}  // namespace common
