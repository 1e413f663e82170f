#include "vuz/profile/AiTextImport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>

#include "common/Files.h"
#include "common/LineReader.h"
#include "common/ProfileStore.h"
#include "common/Text.h"
#include "common/ini/IniFile.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/Names.h"

namespace vuz {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The words of a line: the stretches between runs of blanks and tabs.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

bool IsWholeNumber(std::string_view text) {
    double value = 0;
    return common::ParseNumber(text, value) && std::isfinite(value) && std::floor(value) == value;
}

struct Values {
    std::string Section;
    std::string Weight;
    std::string Limit;
};

// Switches a section off unless it already reads as off.
void SwitchOff(ProfileStore& store, std::string_view section) {
    const std::string disabled = store.Read(section, kDisabledKey);
    if (disabled.empty() || disabled == kDisabledYes) return;
    store.Write(section, kDisabledKey, kDisabledYes);
}

void SwitchOn(ProfileStore& store, const Values& values) {
    if (!values.Weight.empty()) store.Write(values.Section, kWeightKey, values.Weight);
    if (!values.Limit.empty()) store.Write(values.Section, kLimitKey, values.Limit);
    store.ReadOrDefault(values.Section, kWeightKey);
    store.ReadOrDefault(values.Section, kLimitKey);
    store.Write(values.Section, kDisabledKey, kDisabledNo);
}

}  // namespace

AiTextLines ReadAiTextLines(std::string_view text) {
    AiTextLines lines;
    common::LineReader reader(text);
    std::string_view line;
    size_t number = 0;
    while (reader.Next(line)) {
        ++number;
        std::string_view content = line;
        const size_t comment = content.find("//");
        if (comment != std::string_view::npos) content = content.substr(0, comment);
        const std::vector<std::string_view> words = Words(content);
        if (words.empty()) continue;
        const std::string keyword = common::ToLower(words[0]);
        const bool weight = keyword == kWeightKey;
        const bool limit = keyword == kLimitKey;
        double value = 0;
        const bool readable = words.size() == 3 && (weight || limit) &&
                              (weight ? common::ParseNumber(words[2], value) && std::isfinite(value)
                                      : IsWholeNumber(words[2]));
        if (!readable) {
            lines.Skipped.push_back({number, std::string(line)});
            continue;
        }
        lines.Entries.push_back({number, weight, std::string(words[1]), std::string(words[2])});
    }
    return lines;
}

bool ApplyAiText(std::string_view text, const Catalogue& catalogue, ProfileStore& store,
                 AiTextImportReport& report, std::string& error) {
    report = {};
    AiTextLines lines = ReadAiTextLines(text);
    report.Skipped = std::move(lines.Skipped);

    // Sections by name without regard to case: units first, then categories.
    std::map<std::string, std::string> unitSections;
    const UnitList& units = catalogue.AllUnits;
    for (size_t position = 1; position <= units.Count(); ++position) {
        const UnitPtr& unit = units.Item(position);
        if (unit && !unit->Name.empty())
            unitSections.try_emplace(common::ToLower(unit->Name.view()), unit->Name.str());
    }
    std::map<std::string, std::string> categorySections;
    for (const Category& category : kCategories)
        categorySections.try_emplace(common::ToLower(category.Text), std::string(category.Text));

    std::map<std::string, Values> unitValues;
    std::map<std::string, Values> categoryValues;
    for (AiTextEntry& entry : lines.Entries) {
        const std::string name = common::ToLower(entry.Name);
        Values* values = nullptr;
        if (auto unit = unitSections.find(name); unit != unitSections.end()) {
            values = &unitValues[name];
            values->Section = unit->second;
        } else if (auto category = categorySections.find(name);
                   category != categorySections.end()) {
            values = &categoryValues[name];
            values->Section = category->second;
        } else {
            report.Skipped.push_back({entry.Line, ""});
            continue;
        }
        (entry.IsWeight ? values->Weight : values->Limit) = std::move(entry.Value);
        ++report.LinesRead;
    }
    // The skipped lines in the order of the text, each with its text.
    if (!report.Skipped.empty()) {
        std::vector<std::string_view> all;
        common::LineReader reader(text);
        std::string_view line;
        while (reader.Next(line)) all.push_back(line);
        for (SkippedLine& skipped : report.Skipped)
            if (skipped.Text.empty() && skipped.Line <= all.size())
                skipped.Text = std::string(all[skipped.Line - 1]);
        std::stable_sort(
            report.Skipped.begin(), report.Skipped.end(),
            [](const SkippedLine& a, const SkippedLine& b) { return a.Line < b.Line; });
    }
    if (report.LinesRead == 0) return true;

    // One change of the store: under its lock, from the bytes on disk, one write.
    common::StoreUpdate update(store.Path());
    if (!update.Locked()) {
        error = update.Error();
        return false;
    }
    for (const auto& [name, section] : unitSections) {
        auto named = unitValues.find(name);
        if (named != unitValues.end())
            SwitchOn(store, named->second);
        else
            SwitchOff(store, section);
    }
    for (const auto& [name, section] : categorySections) {
        auto named = categoryValues.find(name);
        if (named != categoryValues.end())
            SwitchOn(store, named->second);
        else
            SwitchOff(store, section);
    }
    return update.Commit(error);
}

bool ReadChosenAiText(const std::string& path, std::string& bytes, std::string& error) {
    // The one guarded reader of files the user chooses: a pipe or a device never blocks
    // the program and a huge file is not read.
    return common::ReadChosenFile(path, bytes, &error, kMaxAiTextSize);
}

common::FileDialogRequest ImportAiTextDialog() {
    common::FileDialogRequest request;
    request.title = "Import AI Text";
    request.filter = "*.txt";
    request.defaultExt = "txt";
    return request;
}

std::string AiTextImportSummary(const AiTextImportReport& report, size_t shown) {
    std::string text = std::to_string(report.LinesRead);
    text += report.LinesRead == 1 ? " line was imported." : " lines were imported.";
    if (report.LinesRead == 0) text += " The profile is unchanged.";
    if (report.Skipped.empty()) return text;
    text += "\r\n\r\n";
    text += std::to_string(report.Skipped.size());
    text += report.Skipped.size() == 1 ? " line was skipped:" : " lines were skipped:";
    for (size_t i = 0; i < report.Skipped.size() && i < shown; ++i) {
        text += "\r\nline ";
        text += std::to_string(report.Skipped[i].Line);
        text += ": ";
        text += report.Skipped[i].Text;
    }
    if (report.Skipped.size() > shown) text += "\r\n...";
    return text;
}

}  // namespace vuz
