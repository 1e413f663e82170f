// kelvrin-cli set UNIT... [--weight W] [--limit L] [--on|--off]: what the weight and limit
// dialog's OK and the check box write, for every named unit of the unit list, as one store
// write. All or nothing: anything refused leaves the store as it was, byte for byte.

#include <map>
#include <vector>

#include "common/Text.h"
#include "common/ini/IniFile.h"
#include "kelvrin/profile/Names.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

namespace {

constexpr const char* kUsage =
    "usage: kelvrin-cli set UNIT... [--weight W] [--limit L] [--on|--off]\n";

// Writes the values into each section in one batch; false when anything was refused.
bool WriteValues(ProfileStore& store, const std::vector<std::string>& sections,
                 const ::cli::ValueOptions& values, std::string& error) {
    using Switch = ::cli::ValueOptions::Switch;
    ini::Batch batch;
    bool written = true;
    for (const std::string& section : sections) {
        if (values.HasWeight) written = store.Write(section, kWeightKey, values.Weight) && written;
        if (values.HasLimit) written = store.Write(section, kLimitKey, values.Limit) && written;
        if (values.State != Switch::Keep)
            written = store.Write(section, kEnabledKey,
                                  values.State == Switch::On ? kEnabledYes : kEnabledNo) &&
                      written;
        if (!written && error.empty()) error = store.LastError();
    }
    if (!batch.commit() && error.empty()) error = batch.error();
    return written && error.empty();
}

}  // namespace

int CmdSet(const Args& arguments, std::ostream&, std::ostream& err) {
    Args args = arguments;
    ::cli::ValueOptions values;
    if (!::cli::TakeValueOptions(args, values, err)) return 1;
    if (args.empty()) {
        err << kUsage;
        return 1;
    }
    // The opening writes the store's defaults; a refused command puts the store back.
    Opening opening;
    ProfileStore store(opening.ProgramFolder());
    const ::cli::StoreSnapshot snapshot(store.Path());
    auto refuse = [&](const std::string& what, const std::string& reason) {
        snapshot.Restore();
        return ::cli::Fail(err, what, reason);
    };
    if (!opening.Open(err)) {
        snapshot.Restore();
        return 1;
    }
    std::map<std::string, std::string> names;
    for (const UnitRow& row : opening.Model().Rows())
        names.try_emplace(common::ToLower(row.Text), row.Text);
    std::vector<std::string> sections;
    for (const std::string& name : args) {
        const auto found = names.find(common::ToLower(name));
        if (found == names.end()) return refuse(name, "no unit of that name in the unit list");
        sections.push_back(found->second);
    }
    std::string error;
    if (!WriteValues(store, sections, values, error)) return refuse(store.Path(), error);
    return 0;
}

}  // namespace kelvrin::cli
