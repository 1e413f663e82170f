#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The fixed texts of Kelvrin's AI profile: the program's title, the profile store's keys and
// values, the unit list's columns, the unit tree's root and pictures, and the captions and
// messages of the main window that the profile commands set.
namespace kelvrin {

// The title of the message boxes that name no title of their own.
inline constexpr std::string_view kProgramTitle = "TAK Dravik";

// The main window's caption is this text, the total weight, kCaptionMiddle, the total of
// the shown chances and kCaptionEnd.
inline constexpr std::string_view kCaptionStart = "TA:Kingdoms Dravik Beta-- (Total Weight= ";
inline constexpr std::string_view kCaptionMiddle = " , Total Percent = ";
inline constexpr std::string_view kCaptionEnd = "% )";

// The profile store: one section per unit identifier.
inline constexpr std::string_view kWeightKey = "weight";
inline constexpr std::string_view kLimitKey = "limit";
inline constexpr std::string_view kEnabledKey = "enabled";
// The spelling "Select All" and "Deselect All" write; keys match without regard to case.
inline constexpr std::string_view kEnabledKeyAll = "Enabled";
// "enabled" is compared exactly: any other spelling leaves the check box as it is.
inline constexpr std::string_view kEnabledYes = "Yes";
inline constexpr std::string_view kEnabledNo = "No";
inline constexpr std::string_view kDefaultNumber = "0";

// The section of a unit file that holds the unit's keys.
inline constexpr std::string_view kUnitInfoSection = "UNITINFO";

// The unit tree's root node: key and text.
inline constexpr std::string_view kRootNode = "TA:Kingdoms";

// Pictures of the tree's image list (1-based, as the tree shows them).
inline constexpr int kTreeImageSide = 1;
inline constexpr int kTreeImageCategory = 2;
inline constexpr int kTreeImageRoot = 4;
inline constexpr int kTreeImageAramon = 5;
inline constexpr int kTreeImageTaros = 6;
inline constexpr int kTreeImageVeruna = 7;
inline constexpr int kTreeImageZhon = 8;

// The picture area's texts.
inline constexpr std::string_view kPictureNotFound = "Unit Pic Not Found!";
inline constexpr std::string_view kNoPictureCaption = "No Picture to Display";
// Both status bar panels before anything set them.
inline constexpr std::string_view kStatusReady = "Ready";

// Columns of the unit list, in order; the row text is column 0.
inline constexpr std::array<std::string_view, 7> kListColumns{
    "Unit Name", "Unit Callname", "Side", "Category", "Weight", "Limit", "Build Chance",
};

enum ListColumnIndex : size_t {
    kColumnName = 0,
    kColumnCallname = 1,
    kColumnSide = 2,
    kColumnCategory = 3,
    kColumnWeight = 4,
    kColumnLimit = 5,
    kColumnBuildChance = 6,
};

// "Save AI": its save dialog, and the message box text when the dialog is cancelled.
inline constexpr std::string_view kSaveAiTitle = "Save AI";
inline constexpr std::string_view kSaveAiFilter = "Text (*.txt)|*.txt";
inline constexpr std::string_view kSaveAiExtension = "txt";
inline constexpr std::string_view kSaveAiCancelled = "";

// "&Import AI": the question (Yes/No) and the open dialog.
inline constexpr std::string_view kImportAiQuestionTitle = "Load AI";
inline constexpr std::string_view kImportAiQuestion =
    "\r\nThis will reset your current profile, do you want to continue";
inline constexpr std::string_view kImportAiTitle = "Import AI TXT file";
inline constexpr std::string_view kImportAiFilter = "Text Files (*.txt)|*.txt";

// Profile files: a byte-for-byte copy of the store.
inline constexpr std::string_view kProfileExtension = "vuz";
inline constexpr std::string_view kExportProfileTitle = "Export Profile";
inline constexpr std::string_view kExportProfileFilter = "AI Profile (*.vuz)|*.vuz";
inline constexpr std::string_view kImportProfileTitle = "Import AI Profile";
inline constexpr std::string_view kImportProfileFilter = "Profiles (*.vuz)|*.vuz";
// Told when a chosen file could not be read or written; followed by the file and the
// reason. A store that could not be written is told as common::StoreWriteFailure.
inline constexpr std::string_view kNotExported = "The profile was not exported: ";
inline constexpr std::string_view kNotImported = "Nothing was imported: ";
// Why an AI text was refused: after the file's name and ": ".
inline constexpr std::string_view kNoAiLineRead = "no line could be read; the profile is unchanged";

}  // namespace kelvrin
