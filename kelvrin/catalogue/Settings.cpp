/*
 * Reads and writes the two values of the settings file's section through an ini::IniFile opened
 * afresh for each call, so every read sees what is on disk at that moment and every write stores
 * one key at once. ReadTakDir passes the stored text through common::PathFromStore, while the scan
 * flag comes back raw and only IsScanDueValue's exact comparison turns it into a decision. A
 * failed write returns false and, when asked, the file name and the INI component's last error,
 * which ChooserNotStoredText wraps for the user.
 */
#include "kelvrin/catalogue/Settings.h"

#include "common/MessageText.h"
#include "common/StoredPaths.h"
#include "common/ini/IniFile.h"
#include "kelvrin/catalogue/ProgramFiles.h"

namespace kelvrin {

namespace {

std::string ReadSetting(std::string_view programFolder, std::string_view key) {
    ini::IniFile file(SettingsPath(programFolder));
    return file.read(kSettingsSection, key);
}

bool WriteSetting(std::string_view programFolder, std::string_view key, std::string_view value,
                  std::string* error) {
    ini::IniFile file(SettingsPath(programFolder));
    if (file.write(kSettingsSection, key, value)) return true;
    // The error reads as the settings file's name, a colon and the reason, the form
    // ChooserNotStoredText expects.
    if (error) *error = file.fileName() + ": " + file.lastError();
    return false;
}

}  // namespace

std::string ReadTakDir(std::string_view programFolder) {
    return common::PathFromStore(ReadSetting(programFolder, kTakDirKey));
}

std::string ReadScanDir(std::string_view programFolder) {
    return ReadSetting(programFolder, kScanDirKey);
}

bool WriteTakDir(std::string_view programFolder, std::string_view directory, std::string* error) {
    return WriteSetting(programFolder, kTakDirKey, directory, error);
}

bool WriteScanDir(std::string_view programFolder, std::string_view value, std::string* error) {
    return WriteSetting(programFolder, kScanDirKey, value, error);
}

std::string ChooserNotStoredText(const std::string& error) {
    return "The TA:Kingdoms directory could not be stored in " + common::MessageUtf8(error) +
           ". Choose a directory again, or close this window.";
}

// Compared with its case: only the chooser's "yes" starts a scan, never "Yes".
bool IsScanDueValue(std::string_view scanDirValue) {
    return scanDirValue == kScanDue;
}

bool IsScanDue(std::string_view programFolder) {
    return IsScanDueValue(ReadScanDir(programFolder));
}

}  // namespace kelvrin
