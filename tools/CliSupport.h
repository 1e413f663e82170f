#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/MessageText.h"
#include "common/Prompts.h"

// What both command-line tools (vuz-cli, kelvrin-cli) share: the argument list, choosing
// the subcommand, the one error line of a failed command, taking options out of the
// arguments, and the `set` commands' change of the store. Subcommands are functions of their
// arguments and the two output streams, so tests run them in-process and read what they printed.
namespace cli {

using Args = std::vector<std::string>;

// A subcommand, or a whole tool: arguments, standard output, standard error; exit status.
using CommandFunction = int (*)(const Args& args, std::ostream& out, std::ostream& err);

// A tool's subcommands by name.
using CommandTable = std::map<std::string, CommandFunction>;

// Runs the tool `tool` ("vuz-cli") on its arguments: without any, the usage on stderr and
// status 1; "--help" or "-h", the usage and where the tool keeps the program's files (the
// folder `homeVariable` may name) on stdout and status 0; an unknown command, its name and
// the usage on stderr and status 1; else the command with the arguments after its name.
int RunCommand(const Args& args, const CommandTable& commands, const std::string& tool,
               const std::string& usage, const std::string& homeVariable, std::ostream& out,
               std::ostream& err);

// Prints `file: reason` as the one error line of a failed command and returns 1.
int Fail(std::ostream& err, const std::string& file, const std::string& reason);

// Takes a flag out of `args`; whether it was there.
bool TakeFlag(Args& args, const std::string& flag);

// Takes `OPTION VALUE` out of `args` (the first one), setting `value`. True when the option
// is absent (value untouched) or complete; false when it is the last argument and has no
// value.
bool TakeOption(Args& args, const std::string& option, std::string& value);

// The values the `set` commands take: `--weight W`, `--limit L`, `--on` or `--off`, as the
// weights dialogs and the on/off toggle set them.
struct ValueOptions {
    bool HasWeight = false;
    std::string Weight;
    bool HasLimit = false;
    std::string Limit;  // as stored: the whole number in plain decimal
    enum class Switch { Keep, On, Off } State = Switch::Keep;
};

// Takes the value options out of `args`. False, with the error line printed, when one is
// refused as the dialogs refuse it (a weight that is no number, a limit that is no whole
// number from -32768 to 32767), --on comes with --off, an option lacks its value, or none
// is given.
bool TakeValueOptions(Args& args, ValueOptions& values, std::ostream& err);

// The units a `set` command changes: the units named (UNIT...) and every unit of each tree
// node given as `--node KEY`; both may be given, and then every unit either chooses is
// changed.
struct UnitChoice {
    std::vector<std::string> Names;
    std::vector<std::string> Nodes;
};

// Takes every `--node KEY` out of `args`; what is left are the names. Call it after the
// other options are taken. False, with `usage` printed, when a `--node` lacks its key or
// neither a name nor a node is given.
bool TakeUnitChoice(Args& args, UnitChoice& choice, const std::string& usage, std::ostream& err);

// The store sections of the units a `set` command changes, each once, in the order they
// were chosen. Names are looked up in the unit list's own spellings without regard to
// case, so a section keeps the spelling the list (and the store) gives it.
class ChosenSections {
public:
    // `listNames`: the unit names of the list's rows at the tree's root; of names that
    // differ only in case the first is the list's spelling.
    explicit ChosenSections(const std::vector<std::string>& listNames);

    // Adds the unit named `name`. False, with the error line printed, when the list has
    // no unit of that name.
    bool AddNamed(const std::string& name, std::ostream& err);
    // Adds the units of a node's rows, by their names.
    void AddNodeUnits(const std::vector<std::string>& rowNames);

    const std::vector<std::string>& Sections() const { return sections_; }

private:
    void Add(const std::string& spelling);

    std::map<std::string, std::string> spellings_;  // by lower-case name
    std::set<std::string> added_;                   // lower-case names already chosen
    std::vector<std::string> sections_;
};

// A program's store as the `set` commands write it: where it is, how the values go into
// one section, and how the user is told that a change was not written.
class SectionWriter {
public:
    virtual ~SectionWriter() = default;

    // The store's file.
    virtual std::string StorePath() = 0;
    // Writes the values into `section`; false when the store refused one (LastError says
    // why). Every value is tried even after a refusal.
    virtual bool WriteSection(const std::string& section, const ValueOptions& values) = 0;
    virtual std::string LastError() = 0;
    // Prints what the user is told when the change was refused (`error` names the file and
    // the reason).
    virtual void TellNotWritten(const std::string& error, std::ostream& err) = 0;
};

// A program's unit list as the `set` commands choose units from it, and its store.
class UnitSource {
public:
    virtual ~UnitSource() = default;

    // What is done before the store's lock is taken, as it reads no store (a scan of the
    // installation). False, with the error line printed, when it failed.
    virtual bool Prepare(std::ostream& err) = 0;
    // The store the values go into; asked after Prepare.
    virtual SectionWriter& Store() = 0;
    // The names of the list's rows at the tree's root, the list opened under the store's
    // lock (what the opening writes is part of the one write). False, with the error line
    // printed, when the list could not be opened.
    virtual bool ReadUnitNames(std::vector<std::string>& names, std::ostream& err) = 0;
    // The names of the rows a click on the tree node `node` lists (what the click writes is
    // part of the one write). False, with the error line printed, when there is no such
    // node.
    virtual bool NodeUnits(const std::string& node, std::vector<std::string>& names,
                           std::ostream& err) = 0;
};

// Writes the values into each section as one change of the store: under its lock, from
// the bytes on disk, every value tried before the one write; anything refused writes
// nothing. 0, or 1 with the error line printed.
int WriteSections(SectionWriter& store, const std::vector<std::string>& sections,
                  const ValueOptions& values, std::ostream& err);

// A `set` command on its arguments (UNIT... [--node KEY]... and the value options): the
// options taken (`usage` printed when no unit is chosen), the source prepared, then as one
// change of the store, under its lock from before the list is opened to the one write: the
// units chosen by name and by node, and the values written into each. Anything refused
// writes nothing. 0, or 1 with the error line printed.
int SetUnits(const Args& arguments, const std::string& usage, UnitSource& source,
             std::ostream& err);

// The answers of a user who names a file on the command line: file dialogs (save and open)
// are answered with that file exactly as given, Yes/No questions with `answerYes`, the
// input box with nothing; message boxes go to `err`, one line each.
class ArgumentPrompts : public common::Prompts {
public:
    ArgumentPrompts(std::string file, std::ostream& err, bool answerYes = false)
        : file_(std::move(file)), err_(err), answerYes_(answerYes) {}

    void Message(const std::string&, const std::string& text, common::MessageIcon) override {
        err_ << common::PlainMessage(text) << '\n';
    }
    bool AskYesNo(const std::string&, const std::string&) override { return answerYes_; }
    std::string SaveFileName(const common::FileDialogRequest&) override { return file_; }
    std::string OpenFileName(const common::FileDialogRequest&) override { return file_; }
    std::string InputText(const std::string&, const std::string&) override { return {}; }

private:
    std::string file_;
    std::ostream& err_;
    bool answerYes_;
};

}  // namespace cli
