#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/AiTextLines.h"
#include "common/Prompts.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/UnitListModel.h"
#include "vuz/profile/UnitTree.h"

// The AI text: the file the game's computer player reads, with a limit and a weight for
// each category and each unit that is switched on. "Save AI" writes it to a file the user
// picks; "Preview AI" shows a text of the same content, laid out a little differently, in
// the window AiPreviewWindow. Both go by the rows of the unit list and the category list and
// their marks, not by the store.
namespace vuz {

inline constexpr std::string_view kAiHeader = "//Dravik by Quellhart";
using common::AiWriteFailure;
using common::kAiLineEnd;
inline constexpr std::string_view kAiSpecialHeading = "//Special --->";
inline constexpr std::string_view kAiLimitsHeading = "//Limits --->";
inline constexpr std::string_view kAiWeightsHeading = "//--->Weights";
inline constexpr std::string_view kPreviewLimitsHeading = "//Limits--->";
inline constexpr std::string_view kPreviewWeightsHeading = "//Weights --->";

// Shown by "Save AI" when a unit that is off still carries a weight (spelling as shown).
inline constexpr std::string_view kOffUnitsWarning =
    "You have disabled units, but stll assigned them weights and limits. They will be set "
    "to 0 in the AI profile";

// The save dialog of "Save AI".
inline constexpr std::string_view kSaveAiTitle = "Save AI ";
inline constexpr std::string_view kSaveAiFilter = "*.txt";
inline constexpr std::string_view kSaveAiExtension = "txt";
inline constexpr std::string_view kSaveAiStartFolder = "c:\\";
inline constexpr std::string_view kSaveAiFirstName = "default.txt";

// Whether a row goes into the AI text: the on mark and non-empty weight and limit texts.
bool WrittenToAi(const UnitRow& row);
bool WrittenToAi(const CategoryRow& row);

// Whether "Save AI" warns: a unit row with the off mark whose weight text is not exactly
// "0" (an empty weight warns too). Only the weight counts.
bool HasOffUnitWithWeight(const std::vector<UnitRow>& units);

// The saved file's text: the header; then the sections Special (category limit and weight
// line pairs), Limits (unit limit lines, one blank after "limit") and Weights (unit weight
// lines), each as two line ends, its heading, two line ends and its entries each preceded
// by a line end; then a final line end. Names and values are the rows' texts, bytes as
// they are. Every line ends in CR LF.
std::string SavedAiText(const std::vector<UnitRow>& units,
                        const std::vector<CategoryRow>& categories);

// The preview's text: the same pieces in the order Limits ("//Limits--->", two blanks
// after "limit"), Special (left out when there are no category rows), Weights
// ("//Weights --->"), and no line end after the last line.
std::string PreviewAiText(const std::vector<UnitRow>& units,
                          const std::vector<CategoryRow>& categories);

// The save dialog's state for the life of the main window: it proposes "default.txt" at
// first and the name chosen last afterwards.
struct SaveAiDialog {
    std::string FileName{kSaveAiFirstName};
};

// Shows the busy (hourglass) pointer (true) or the normal one (false); may be empty.
using BusyPointer = std::function<void(bool busy)>;

enum class SaveAiResult {
    Saved,      // the file was written
    Cancelled,  // the user cancelled the save dialog: nothing written
    Failed,     // the file could not be written: a message named it; nothing else changed
};

// "Save AI" (F9): selects the tree's root and runs the list refresh, so the unit list
// holds every unit that passes the view filter with its stored values; warns once
// (message box, program title) when an off unit carries a weight; builds the saved text
// from the unit rows and the category rows as they stand; asks for the file ("Save AI "
// dialog, "*.txt", "txt", starting in c:\, proposing `dialog.FileName`, which then
// remembers the answer); writes the file atomically, so a failure leaves whatever was
// there. When it cannot be written, a message box names the file and the reason.
// `tree` is the tree the unit list was made with.
SaveAiResult SaveAI(common::Prompts& prompts, UnitTree& tree, UnitListModel& units,
                    const CategoryListModel& categories, SaveAiDialog& dialog,
                    const BusyPointer& busy = {});

// "Preview AI": selects the tree's root, runs the list refresh and builds the preview's
// text, which the window AiPreviewWindow shows. Writes no file; never warns.
std::string PreviewAI(UnitTree& tree, UnitListModel& units, const CategoryListModel& categories,
                      const BusyPointer& busy = {});

}  // namespace vuz
