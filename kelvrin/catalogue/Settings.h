#pragma once

#include <string>
#include <string_view>

// The settings file "ai.dat" of the program folder, kept through the INI component: section
// "TAKPath" with the TA:Kingdoms directory ("TAKDir") and the scan flag ("scandir").
namespace kelvrin {

inline constexpr std::string_view kSettingsSection = "TAKPath";
inline constexpr std::string_view kTakDirKey = "TAKDir";
inline constexpr std::string_view kScanDirKey = "scandir";

// The values "scandir" takes: "yes" when the directory chooser set a directory, "No" after
// a scan, "no" when the main window could not open with a list.
inline constexpr std::string_view kScanDue = "yes";
inline constexpr std::string_view kScanDone = "No";
inline constexpr std::string_view kScanFailed = "no";

// The values read; empty when the file, section or key is missing or cannot be read. The
// directory as common::PathFromStore reads it: a Windows-1252 one the original program
// wrote is found too.
std::string ReadTakDir(std::string_view programFolder);
std::string ReadScanDir(std::string_view programFolder);

// Stores a value; false (and `error` set) when it could not be stored.
bool WriteTakDir(std::string_view programFolder, std::string_view directory,
                 std::string* error = nullptr);
bool WriteScanDir(std::string_view programFolder, std::string_view value,
                  std::string* error = nullptr);

// What the user is told when the directory chooser could not store its values (`error`
// as WriteTakDir or WriteScanDir set it).
std::string ChooserNotStoredText(const std::string& error);

// Whether a scan is due: "scandir" is exactly "yes" (case matters: "Yes", "No", "no" and a
// missing key all mean no).
bool IsScanDue(std::string_view programFolder);
bool IsScanDueValue(std::string_view scanDirValue);

}  // namespace kelvrin
