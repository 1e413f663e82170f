#pragma once

#include <string>
#include <string_view>

#include "common/ini/IniFile.h"

namespace testsupport {

// Counts the writes of one store file through the INI component while the object lives.
class StoreWrites : public ini::WriteObserver {
public:
    explicit StoreWrites(std::string path) : path_(std::move(path)) { ini::AddWriteObserver(this); }
    ~StoreWrites() override { ini::RemoveWriteObserver(this); }
    StoreWrites(const StoreWrites&) = delete;
    StoreWrites& operator=(const StoreWrites&) = delete;

    void BeforeWrite(const std::string&) override {}
    void AfterWrite(const std::string& path, std::string_view) override {
        if (path == path_) ++count;
    }

    int count = 0;

private:
    std::string path_;
};

}  // namespace testsupport
