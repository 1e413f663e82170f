#pragma once

#include <string>

#include "common/ini/IniFile.h"

namespace common {

// One user operation on a row model: the store accesses made while it lives form one
// ini::Batch, so the store file is written once, and nested operations join the outermost
// one. The model hears when the outermost operation begins (BeginOperation) and when it
// ends (EndOperation, with why the store could not be written, empty when it was), which
// is where it tells its window, once, what changed.
//
// Model keeps an `int operationDepth_` and befriends this class.
template <typename Model>
class OperationScope {
public:
    explicit OperationScope(Model& model) : model_(model) {
        if (model_.operationDepth_++ == 0) model_.BeginOperation();
    }
    ~OperationScope() {
        const bool written = batch_.commit();
        if (--model_.operationDepth_ > 0) return;
        model_.EndOperation(written ? std::string() : batch_.error());
    }
    OperationScope(const OperationScope&) = delete;
    OperationScope& operator=(const OperationScope&) = delete;

private:
    Model& model_;
    ini::Batch batch_;
};

}  // namespace common
