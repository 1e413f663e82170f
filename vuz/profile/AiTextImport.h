#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/AiTextCheck.h"
#include "common/AiTextLines.h"
#include "common/Prompts.h"
#include "vuz/catalogue/Catalogue.h"
#include "vuz/profile/ProfileStore.h"
#include "vuz/profile/UnitTree.h"

// Reading an AI text (one the program saved, or one a player wrote) back into the profile:
// "Import AI Text..." and `vuz-cli import-ai`.
namespace vuz {

// The largest AI text read: anything larger is no AI text.
inline constexpr size_t kMaxAiTextSize = 16u * 1024u * 1024u;

// What an import did.
struct AiTextImportReport {
    size_t LinesRead = 0;  // lines whose value went into the profile
    // Unreadable lines (common::ReadAiLines), lines naming nothing listed and lines naming
    // a unit the view hides, in the order of the text.
    common::SkippedLines Skipped;
};

// Puts an AI text (the file's bytes, read by common::ReadAiLines) into the store as one
// operation. Only the units the view `view` shows take part, as "Save AI" writes only
// those: each one the text names (matched by name first) is switched on with the text's
// weight and limit ("0" for one the text does not give and the store lacks), every other
// one is switched off with its values kept; units the view hides keep everything. Every
// category the text names (matched next) is switched on likewise and every other one
// switched off. Names match without regard to case. When no line names a unit shown or a
// category, nothing is written. False when the store could not be written (`error` says
// why); the store is then unchanged. The import's one store write.
bool ApplyAiText(std::string_view text, const Catalogue& catalogue, const ViewFilter& view,
                 ProfileStore& store, AiTextImportReport& report, std::string& error);

// Reads a file the user chose: refused (false, `error` set) when it is not an ordinary
// file (a pipe, a device, a folder) or is larger than kMaxAiTextSize.
bool ReadChosenAiText(const std::string& path, std::string& bytes, std::string& error);

// How Total Annihilation reads an AI text, as the check tells it: every line the program
// cannot read is passed over, weights and limits below 0 are out of range.
inline const common::AiCheckRules kAiCheckRules{};

// The names an AI text may give: every unit of the catalogue and the fifteen categories.
common::AiNames AiTextNames(const Catalogue& catalogue);

// The open dialog of "Import AI Text...".
common::FileDialogRequest ImportAiTextDialog();

// What the window tells after an import: how many lines were imported, and the skipped
// lines as common::SkippedLines tells them.
std::string AiTextImportSummary(const AiTextImportReport& report);

}  // namespace vuz
