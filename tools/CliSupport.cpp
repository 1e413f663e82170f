/*
 * Shared plumbing for the command-line tools. RunCommand routes error text through a filter that
 * drops the UTF-8 marks and then dispatches to the chosen command. Small helpers take flags and
 * options out of the argument list and parse the value and unit choices of set-style commands.
 * ChosenSections turns unit names and tree nodes into store sections without duplicates.
 * WriteSections and SetUnits write those sections under one store lock, committing or abandoning
 * the update as a whole.
 */
#include "tools/CliSupport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/Files.h"
#include "common/MessageText.h"
#include "common/ProfileStore.h"
#include "common/ProgramHome.h"
#include "common/Text.h"
#include "common/WeightBoxes.h"

namespace cli {

namespace {

// Passes what is written on to `target` without the marks that set a message's UTF-8
// parts apart (MessageText.h): the tools print paths and game text as their bytes.
class WithoutMessageMarks : public std::streambuf {
public:
    // `target` must outlive this buffer; no put area is ever set, so every character arrives
    // through overflow one at a time.
    explicit WithoutMessageMarks(std::streambuf* target) : target_(target) {}

protected:
    int_type overflow(int_type c) override {
        // EOF here is a flush request and is answered with a non-EOF value, so the stream sees no
        // failure.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        // A dropped mark is reported as written, so the outer stream stays good.
        if (ch == common::kUtf8Start || ch == common::kUtf8End) return c;
        return target_->sputc(ch);
    }
    int sync() override { return target_->pubsync(); }

private:
    std::streambuf* target_;
};

int RunChosen(const Args& args, const CommandTable& commands, const std::string& tool,
              const std::string& usage, const std::string& homeVariable, std::ostream& out,
              std::ostream& err);

}  // namespace

int RunCommand(const Args& args, const CommandTable& commands, const std::string& tool,
               const std::string& usage, const std::string& homeVariable, std::ostream& out,
               std::ostream& err) {
    // Only `err` is filtered; `out` is passed on as it is.
    WithoutMessageMarks errors(err.rdbuf());
    std::ostream plainErr(&errors);
    const int status = RunChosen(args, commands, tool, usage, homeVariable, out, plainErr);
    // Flushing calls sync, which passes the flush on to err's own buffer before this local stream
    // is destroyed.
    plainErr.flush();
    return status;
}

namespace {

int RunChosen(const Args& args, const CommandTable& commands, const std::string& tool,
              const std::string& usage, const std::string& homeVariable, std::ostream& out,
              std::ostream& err) {
    if (args.empty()) {
        err << usage;
        return 1;
    }
    // Help is recognised only as the first argument, so `hpi --help` goes to the hpi command; it
    // prints on `out` with status 0, unlike the usage shown for errors.
    if (args[0] == "--help" || args[0] == "-h") {
        const common::HomeProgram program = common::HomeProgramFor(homeVariable);
        const common::ProgramHome home = common::CurrentProgramHome(homeVariable.c_str());
        out << usage << common::DescribeProgramHome(home, program) << '\n';
        return 0;
    }
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err << tool << ": unknown command '" << args[0] << "'\n" << usage;
        return 1;
    }
    return it->second(Args(args.begin() + 1, args.end()), out, err);
}

}  // namespace

// Always returns 1, so callers can return it directly; `Fail(...) == 0` turns it into false in
// bool functions.
int Fail(std::ostream& err, const std::string& file, const std::string& reason) {
    err << file << ": " << reason << '\n';
    return 1;
}

bool TakeFlag(Args& args, const std::string& flag) {
    const auto it = std::find(args.begin(), args.end(), flag);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

// A missing option is not an error: the result is true and `value` is left unchanged. It is false
// only when the option is the last argument. Only the first occurrence is taken.
bool TakeOption(Args& args, const std::string& option, std::string& value) {
    const auto it = std::find(args.begin(), args.end(), option);
    if (it == args.end()) return true;
    if (it + 1 == args.end()) return false;
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

bool TakeValueOptions(Args& args, ValueOptions& values, std::ostream& err) {
    const bool on = TakeFlag(args, "--on");
    const bool off = TakeFlag(args, "--off");
    if (on && off) {
        err << "--on and --off cannot both be given\n";
        return false;
    }
    values.State = on ? ValueOptions::Switch::On
                      : (off ? ValueOptions::Switch::Off : ValueOptions::Switch::Keep);
    // Presence is checked before TakeOption removes the options, because TakeOption returns true
    // whether or not the option was there.
    values.HasWeight = std::find(args.begin(), args.end(), "--weight") != args.end();
    values.HasLimit = std::find(args.begin(), args.end(), "--limit") != args.end();
    if (!TakeOption(args, "--weight", values.Weight) ||
        !TakeOption(args, "--limit", values.Limit)) {
        err << "--weight and --limit need a value\n";
        return false;
    }
    double number = 0;
    if (values.HasWeight && !common::ParseNumber(values.Weight, number))
        return Fail(err, values.Weight, "the weight is no number") == 0;
    if (values.HasLimit) {
        // The limit box's rule: a whole number from -32768 to 32767.
        if (!common::ParseNumber(values.Limit, number) || number != std::floor(number))
            return Fail(err, values.Limit, "the limit is no whole number") == 0;
        if (number < -32768 || number > 32767)
            return Fail(err, values.Limit, "the limit is no whole number from -32768 to 32767") ==
                   0;
        const std::string normal = common::NormaliseLimitText(values.Limit);
        values.Limit = normal;
    }
    // At least one of the three must be asked for; `--off` alone is enough.
    if (!values.HasWeight && !values.HasLimit && values.State == ValueOptions::Switch::Keep) {
        err << "nothing to set: give --weight, --limit, --on or --off\n";
        return false;
    }
    return true;
}

bool TakeUnitChoice(Args& args, UnitChoice& choice, const std::string& usage, std::ostream& err) {
    // Every --node is taken, in order; a --node with nothing after it fails the whole choice.
    while (std::find(args.begin(), args.end(), "--node") != args.end()) {
        std::string key;
        if (!TakeOption(args, "--node", key)) {
            err << "--node needs a node of the unit tree\n" << usage;
            return false;
        }
        choice.Nodes.push_back(key);
    }
    // Everything still left, any unknown flag included, counts as a unit name, so callers take
    // their own options first.
    choice.Names = args;
    args.clear();
    if (choice.Names.empty() && choice.Nodes.empty()) {
        err << usage;
        return false;
    }
    return true;
}

// Keys are lowercased list names; try_emplace keeps the first spelling when two names differ only
// in case.
ChosenSections::ChosenSections(const std::vector<std::string>& listNames) {
    for (const std::string& name : listNames)
        if (!name.empty()) spellings_.try_emplace(common::ToLower(name), name);
}

bool ChosenSections::AddNamed(const std::string& name, std::ostream& err) {
    const auto found = spellings_.find(common::ToLower(name));
    // Matching ignores case, and the section added uses the list's spelling.
    if (found == spellings_.end())
        return Fail(err, name, "no unit of that name in the unit list") == 0;
    Add(found->second);
    return true;
}

void ChosenSections::AddNodeUnits(const std::vector<std::string>& rowNames) {
    for (const std::string& name : rowNames) {
        // A row without a name has no section of its own.
        if (name.empty()) continue;
        const auto found = spellings_.find(common::ToLower(name));
        // A row whose name is not in the list is still added, under its own spelling.
        Add(found != spellings_.end() ? found->second : name);
    }
}

void ChosenSections::Add(const std::string& spelling) {
    // Duplicates are detected without regard to case, and the order of first addition is kept.
    if (added_.insert(common::ToLower(spelling)).second) sections_.push_back(spelling);
}

namespace {

// The values written into each section within `update`, then the one write; on a refusal
// the update is abandoned.
int WriteWithin(common::StoreUpdate& update, SectionWriter& store,
                const std::vector<std::string>& sections, const ValueOptions& values,
                std::ostream& err) {
    bool written = true;
    std::string error;
    for (const std::string& section : sections) {
        // Every section is still tried after a failure, because `&& written` comes after the call;
        // only the first error is kept.
        written = store.WriteSection(section, values) && written;
        if (!written && error.empty()) error = store.LastError();
    }
    // Commit is reached only when every section was written; a failed write and a failed commit
    // both abandon the update and report `error`.
    if (written && update.Commit(error)) return 0;
    update.Abandon();
    store.TellNotWritten(error, err);
    return 1;
}

}  // namespace

int WriteSections(SectionWriter& store, const std::vector<std::string>& sections,
                  const ValueOptions& values, std::ostream& err) {
    // The update locks the store; if the lock cannot be taken, the function ends with the update's
    // error before anything is written.
    common::StoreUpdate update(store.StorePath());
    if (!update.Locked()) return Fail(err, store.StorePath(), update.Error());
    return WriteWithin(update, store, sections, values, err);
}

int SetUnits(const Args& arguments, const std::string& usage, UnitSource& source,
             std::ostream& err) {
    Args args = arguments;
    ValueOptions values;
    if (!TakeValueOptions(args, values, err)) return 1;
    UnitChoice choice;
    if (!TakeUnitChoice(args, choice, usage, err)) return 1;
    if (!source.Prepare(err)) return 1;
    // The list's opening may read the store and write defaults: the lock is taken before
    // it, so what it reads is what the disk holds, and what it writes goes with the values
    // in the one write, or with them not at all.
    SectionWriter& store = source.Store();
    common::StoreUpdate update(store.StorePath());
    if (!update.Locked()) return Fail(err, store.StorePath(), update.Error());
    std::vector<std::string> listNames;
    if (!source.ReadUnitNames(listNames, err)) return 1;
    ChosenSections chosen(listNames);
    // The first unknown name ends the command with status 1 before anything is committed.
    for (const std::string& name : choice.Names)
        if (!chosen.AddNamed(name, err)) return 1;
    for (const std::string& node : choice.Nodes) {
        std::vector<std::string> rowNames;
        if (!source.NodeUnits(node, rowNames, err)) return 1;
        chosen.AddNodeUnits(rowNames);
    }
    return WriteWithin(update, store, chosen.Sections(), values, err);
}

}  // namespace cli
