// kelvrin-cli set [UNIT...] [--node TEXT]... [--weight W] [--limit L] [--on|--off]: what the
// weight and limit dialog's OK and the check box write, for every named unit of the unit list
// and every unit a click on a tree node lists, as one store write. All or nothing: anything refused
// leaves the store as it was, byte for byte.

#include <vector>

#include "common/ProfileStore.h"
#include "common/Text.h"
#include "kelvrin/profile/Names.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

namespace {

constexpr const char* kUsage =
    "usage: kelvrin-cli set [UNIT...] [--node TEXT]... [--weight W] [--limit L] [--on|--off]\n";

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

int SetCommand(const Args& arguments, std::ostream&, std::ostream& err) {
    Args args = arguments;
    ::cli::ValueOptions values;
    if (!::cli::TakeValueOptions(args, values, err)) return 1;
    ::cli::UnitChoice choice;
    if (!::cli::TakeUnitChoice(args, choice, kUsage, err)) return 1;
    // The opening's defaults and the values are one change of the store: under its lock,
    // from the bytes on disk, written once at the end; a refusal writes nothing.
    Opening opening;
    ProfileStore store(opening.ProgramFolder());
    common::StoreUpdate update(store.Path());
    if (!update.Locked()) return ::cli::Fail(err, store.Path(), update.Error());
    // The error line is printed already.
    auto refuse = [&] {
        update.Abandon();
        return 1;
    };
    if (!opening.Open(err)) return refuse();
    std::vector<std::string> listNames;
    for (const UnitRow& row : opening.Model().Rows()) listNames.push_back(row.Text);
    ::cli::ChosenSections chosen(listNames);
    for (const std::string& name : choice.Names)
        if (!chosen.AddNamed(name, err)) return refuse();
    // A click on each node lists its units; what the clicks write (the defaults of units
    // not stored yet) is part of the one write.
    for (const std::string& node : choice.Nodes) {
        if (!opening.ClickNode(node, err)) return refuse();
        std::vector<std::string> rowNames;
        for (const UnitRow& row : opening.Model().Rows()) rowNames.push_back(row.Text);
        chosen.AddNodeUnits(rowNames);
    }
    std::string error;
    if (!WriteValues(store, chosen.Sections(), values, error)) {
        update.Abandon();
        return ::cli::Fail(err, store.Path(), error);
    }
    if (!update.Commit(error)) return ::cli::Fail(err, store.Path(), error);
    return 0;
}

}  // namespace kelvrin::cli
