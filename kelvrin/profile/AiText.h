#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/AiTextCheck.h"
#include "common/AiTextLines.h"
#include "kelvrin/profile/ProfileStore.h"

// The AI text that TA:Kingdoms reads: a "limit" and a "weight" line for every checked row
// of the unit list, and the importer that reads such a text back into the profile store.
namespace kelvrin {

struct UnitRow;

inline constexpr std::string_view kAiHeader = "//TA:Kingdoms Dravik by Quellhart";
inline constexpr std::string_view kAiLimitsHeading = "//Limits--->";
inline constexpr std::string_view kAiWeightsHeading = "//Weights --->";
using common::AiWriteFailure;
using common::kAiLineEnd;

// The text of the preview: the header, CR LF, CR LF, "//Limits--->", CR LF, CR LF; for each
// checked row in order CR LF "limit  ID LIMIT"; CR LF, CR LF, "//Weights --->", CR LF,
// CR LF; for each checked row CR LF "weight ID WEIGHT". Texts of the rows unchanged.
std::string AiText(const std::vector<UnitRow>& rows);
// The saved file: AiText followed by one CR LF.
std::string SavedAiText(const std::vector<UnitRow>& rows);

// Word `n` (from 1) of `line`: the words are the stretches between separators, a run of
// separators counting as one; word 1 is the text before the first separator (empty when
// the line starts with one, the whole line when it holds none). Empty when the line has
// fewer words or n is 0.
std::string GetField(size_t n, std::string_view line, std::string_view separator = " ");

// What ImportAiText did.
struct AiImportResult {
    size_t Stored = 0;  // values stored
    // Unreadable lines (common::ReadAiLines) and lines naming a unit the store cannot hold
    // (a "]" in the name), in the order of the text.
    common::SkippedLines Skipped;
};

// How Kelvrin reads an AI line: as Vuz does, but the words after the value are ignored.
inline constexpr common::AiLineRules kAiLineRules{.ignoreWordsAfterValue = true};

// How TA:Kingdoms reads an AI text, as the check tells it: the game stops at the first line
// it cannot read; a limit of -1 means no limit, one below it and a weight below 0 are out
// of range.
inline const common::AiCheckRules kAiCheckRules{.lines = kAiLineRules,
                                                .stopsAtUnreadable = true,
                                                .limitLeast = -1,
                                                .limitLeastMeaning = "no limit",
                                                .weightMost = std::nullopt,
                                                .limitMost = std::nullopt};

// Merges an AI text (the file's bytes, read by common::ReadAiLines with kAiLineRules) into
// the store: each line's value is written under its key ("limit" or "weight") in its
// unit's section, whether a unit of that identifier is listed or not. Keys and sections
// not named keep their values; no other key ("enabled" included) is touched. When no line
// could be read, nothing is written (Stored is 0).
AiImportResult ImportAiText(ProfileStore& store, std::string_view text);

}  // namespace kelvrin
