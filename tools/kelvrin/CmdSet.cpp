// kelvrin-cli set UNIT... [--weight W] [--limit L] [--on|--off]: what the weight and limit
// dialog's OK and the check box write, for every named unit of the unit list, as one store
// write. All or nothing: anything refused leaves the store as it was, byte for byte.

#include <map>
#include <vector>

#include "common/ProfileStore.h"
#include "common/Text.h"
#include "kelvrin/profile/Names.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

namespace {

constexpr const char* kUsage =
    "usage: kelvrin-cli set UNIT... [--weight W] [--limit L] [--on|--off]\n";

// Writes the values into each section; false, with `error` set, when the store refused one.
// The caller's StoreUpdate makes them one write.
bool WriteValues(ProfileStore& store, const std::vector<std::string>& sections,
                 const ::cli::ValueOptions& values, std::string& error) {
    using Switch = ::cli::ValueOptions::Switch;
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
    return written;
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
    // The opening's defaults and the values are one change of the store: under its lock,
    // from the bytes on disk, written once at the end; a refusal writes nothing.
    Opening opening;
    ProfileStore store(opening.ProgramFolder());
    common::StoreUpdate update(store.Path());
    if (!update.Locked()) return ::cli::Fail(err, store.Path(), update.Error());
    auto refuse = [&](const std::string& what, const std::string& reason) {
        update.Abandon();
        return ::cli::Fail(err, what, reason);
    };
    if (!opening.Open(err)) {
        update.Abandon();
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
    if (!update.Commit(error)) return ::cli::Fail(err, store.Path(), error);
    return 0;
}

}  // namespace kelvrin::cli
