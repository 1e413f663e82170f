#include "vuz/shell/core/UnitViewer.h"

#include <array>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/Text.h"
#include "common/hpi/HpiArchive.h"
#include "common/hpi/HpiUtil.h"
#include "vuz/profile/Names.h"
#include "vuz/shell/core/Schemas.h"

namespace vuz::shell {

namespace {

// The busy pointer from construction to every way out.
class BusyWhile {
public:
    explicit BusyWhile(ProgramStarter& starter) : starter_(starter) { starter_.SetBusy(true); }
    ~BusyWhile() { starter_.SetBusy(false); }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    ProgramStarter& starter_;
};

// Copies the unit's model and script out of its archive into the scratch files.
bool ExtractModelAndScript(const UnitRecord& unit, const std::string& model,
                           const std::string& script) {
    if (!unit.HPI) return false;
    const int32_t handle = hpi::HPIOpen(unit.HPI->Filename.c_str());
    if (handle == 0) return false;
    const std::string modelEntry = "objects3d\\" + unit.Name + ".3do";
    const std::string scriptEntry = "scripts\\" + unit.Name + ".cob";
    const bool extracted = hpi::HPIExtractFile(handle, modelEntry.c_str(), model.c_str()) != 0 &&
                           hpi::HPIExtractFile(handle, scriptEntry.c_str(), script.c_str()) != 0;
    hpi::HPIClose(handle);
    return extracted;
}

// The viewer's folder. A bare or relative name is taken from the current directory, where
// it was found, so the archives never go to a root folder by accident.
std::string ViewerFolder(const std::string& viewerPath) {
    std::error_code ec;
    std::filesystem::path path =
        std::filesystem::absolute(common::platform::ToPath(viewerPath), ec);
    if (ec) path = common::platform::ToPath(viewerPath);
    return common::platform::PathText(path.parent_path());
}

}  // namespace

bool SaveTestHPI(const UnitRecord& unit, const std::string& Filename, const std::string& Prefix,
                 const std::string& programFolder) {
    const std::string model = common::JoinPath(programFolder, kScratchModel);
    const std::string script = common::JoinPath(programFolder, kScratchScript);
    if (!ExtractModelAndScript(unit, model, script)) return false;

    const bool arm = common::EqualsNoCase(Prefix, "arm");
    const std::string definition =
        common::JoinPath(programFolder, arm ? kArmTestUnitFile : kCorTestUnitFile);
    // The archive lists them in this order.
    const std::array<std::pair<std::string, std::string>, 3> entries{{
        {"units\\" + Prefix + "ZORV.fbi", definition},
        {"scripts\\" + Prefix + "ZORV.cob", script},
        {"objects3d\\" + Prefix + "ZORV.3do", model},
    }};
    // The writer keeps everything in memory and writes the file whole at the end, so a
    // failure leaves no half archive (and no builder handle behind).
    hpi::Writer writer(hpi::EntryOrder::AsAdded);
    for (const auto& [inner, source] : entries) {
        std::string bytes;
        std::string error;
        if (!common::ReadFileBytes(source, bytes)) return false;
        if (!writer.Add(inner, std::move(bytes), error)) return false;
    }
    std::string error;
    if (!writer.Write(Filename, hpi::Compression::Zlib, error)) return false;

    for (std::string_view scratch : {kScratchDefinition, kScratchScript, kScratchModel})
        common::DeleteFile(common::JoinPath(programFolder, scratch));
    return true;
}

common::FileDialogRequest ViewerDialogRequest() {
    common::FileDialogRequest request;
    const std::string extension = common::platform::kProgramExtension;
    request.filter = std::string(extension.empty() ? kViewerFilterAnyProgram : kViewerFilter);
    request.defaultExt = extension;
    request.programsOnly = true;
    return request;
}

ViewerExportResult ExportToViewer(const UnitPtr& unit, std::string& UnitViewPath,
                                  const std::string& programFolder, common::Prompts& prompts,
                                  ProgramStarter& starter) {
    if (!unit) return ViewerExportResult::NoUnit;
    if (UnitViewPath.empty() || !common::FileExists(UnitViewPath)) {
        prompts.Message(std::string(kProgramTitle), std::string(kSelectViewerText),
                        common::MessageIcon::Information);
        std::string chosen = prompts.OpenFileName(ViewerDialogRequest());
        if (chosen.empty()) return ViewerExportResult::NoViewer;
        UnitViewPath = std::move(chosen);
    }

    BusyWhile busy(starter);
    const std::string folder = ViewerFolder(UnitViewPath);
    if (!SaveTestHPI(*unit, common::JoinPath(folder, kArmTestArchive), "arm", programFolder))
        return ViewerExportResult::NotWritten;
    if (!SaveTestHPI(*unit, common::JoinPath(folder, kCorTestArchive), "cor", programFolder))
        return ViewerExportResult::NotWritten;
    // Later scratch files with bare names go to the viewer's folder from now on. A failure
    // here is ignored, as is one to start the viewer.
    common::platform::SetCurrentFolder(folder);
    return starter.Start(UnitViewPath, folder) ? ViewerExportResult::Started
                                               : ViewerExportResult::NotStarted;
}

bool SetUnitViewerLocation(common::Prompts& prompts, std::string& UnitViewPath) {
    std::string chosen = prompts.OpenFileName(ViewerDialogRequest());
    if (chosen.empty()) return false;
    UnitViewPath = std::move(chosen);
    return true;
}

bool EnableUnit(const UnitPtr& unit) {
    if (!unit || !unit->HPI) return false;
    const bool target = !unit->Enabled();
    if (SwitchBlocked(unit->HPI->Filename, target)) return false;
    const std::string before = unit->HPI->Filename;
    unit->SetEnabled(target);
    return unit->HPI->Filename != before;
}

}  // namespace vuz::shell
