#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
    size_t Lines = 0;    // non-empty lines read
    size_t Stored = 0;   // values stored
    size_t Skipped = 0;  // lines whose key or section would be empty, or that the store
                         // cannot hold (a name with "]" or "=", a line feed)
};

// Merges an AI text into the store: lines end at CR (a LF right after it belongs to the
// same line end; a lone LF does not end a line); for each non-empty line, word 1 is the
// key, word 2 the section (unit) and word 3 the value (GetField with " "), and the value
// is written under that key only. Keys and sections not named keep their values; no other
// key ("enabled" included) is touched. Lines with an empty key or section are skipped.
AiImportResult ImportAiText(ProfileStore& store, std::string_view text);

}  // namespace kelvrin
