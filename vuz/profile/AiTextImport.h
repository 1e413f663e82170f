#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/Prompts.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/profile/ProfileStore.h"

// Reading an AI text (one the program saved, or one a player wrote) back into the profile:
// "Import AI Text..." and `vuz-cli import-ai`.
namespace vuz {

// The largest AI text read: anything larger is no AI text.
inline constexpr size_t kMaxAiTextSize = 16u * 1024u * 1024u;

// One line of an AI text that sets a value.
struct AiTextEntry {
    size_t Line = 0;        // from 1
    bool IsWeight = false;  // else a limit
    std::string Name;
    std::string Value;
};

// A line that could not be read, with its number (from 1) and its text.
struct SkippedLine {
    size_t Line = 0;
    std::string Text;
};

struct AiTextLines {
    std::vector<AiTextEntry> Entries;
    std::vector<SkippedLine> Skipped;
};

// The lines of an AI text as the game reads them: lines end at CR LF, LF or CR; "//"
// starts a comment to the end of the line; a line left empty (or only blanks and tabs) is
// passed over; every other line must be `weight NAME N` or `limit NAME N`, the parts
// separated by any run of blanks or tabs, the key word in any case, N a number (a whole
// number for a limit). Anything else is skipped.
AiTextLines ReadAiTextLines(std::string_view text);

// What an import did.
struct AiTextImportReport {
    size_t LinesRead = 0;              // lines whose value went into the profile
    std::vector<SkippedLine> Skipped;  // unreadable lines and lines naming nothing listed
};

// Puts an AI text into the store as one operation: every unit (of `catalogue`, matched by
// name first) and every category (matched next) that the text names is switched on with
// the text's weight and limit ("0" for one the text does not give and the store lacks);
// every other unit and category is switched off, its values kept. Names match without
// regard to case. When no line names a unit or category, nothing is written. False when
// the store could not be written (`error` says why); the store is then unchanged.
bool ApplyAiText(std::string_view text, const Catalogue& catalogue, ProfileStore& store,
                 AiTextImportReport& report, std::string& error);

// Reads a file the user chose: refused (false, `error` set) when it is not an ordinary
// file (a pipe, a device, a folder) or is larger than kMaxAiTextSize.
bool ReadChosenAiText(const std::string& path, std::string& bytes, std::string& error);

// The open dialog of "Import AI Text...".
common::FileDialogRequest ImportAiTextDialog();

// What the window tells after an import: how many lines were imported, and the first
// skipped lines (at most `shown`) with their numbers.
std::string AiTextImportSummary(const AiTextImportReport& report, size_t shown = 10);

}  // namespace vuz
