#include "vuz/profile/AiTextImport.h"

#include <map>
#include <optional>

#include "common/Files.h"
#include "common/ProfileStore.h"
#include "common/Text.h"
#include "common/ini/IniFile.h"
#include "vuz/profile/CategoryListModel.h"
#include "vuz/profile/Names.h"

namespace vuz {

namespace {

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

// A section the import may name, by its name in lower case.
struct Named {
    std::string Section;
    bool Shown = true;  // a unit the view shows, or a category
};

// Takes the lines of the text as they are read: each value goes to the unit or category
// it names; every other line is skipped, in the order of the text.
class ImportedValues : public common::AiImportLines {
public:
    ImportedValues(const Catalogue& catalogue, const ViewFilter& view, AiTextImportReport& report)
        : AiImportLines(report.Skipped), report_(report), catalogue_(catalogue) {
        const UnitList& units = catalogue.AllUnits;
        for (size_t position = 1; position <= units.Count(); ++position) {
            const UnitPtr& unit = units.Item(position);
            if (unit && !unit->Name.empty())
                units_.try_emplace(common::ToLower(unit->Name.view()),
                                   Named{unit->Name.str(), PassesViewFilter(*unit, view)});
        }
        for (const Category& category : kCategories)
            categories_.try_emplace(common::ToLower(category.Text),
                                    Named{std::string(category.Text), true});
    }

    void Entry(common::AiLine&& line, std::string_view text) override {
        const std::string name = common::ToLower(line.Name);
        // A unit first, then a category; a unit the view hides is passed over.
        Values* values = nullptr;
        if (auto unit = units_.find(name); unit != units_.end()) {
            if (!unit->second.Shown) {
                Skip(line, text, "not imported: the View menu hides " + line.Name);
                return;
            }
            values = &Of(unitValues_, name, unit->second);
        } else if (auto category = categories_.find(name); category != categories_.end()) {
            values = &Of(categoryValues_, name, category->second);
        }
        if (values == nullptr) {
            // The names for "did you mean" are gathered at the first unknown one.
            if (!names_) names_ = AiTextNames(catalogue_);
            Skip(line, text, common::UnknownWords(line.Name, *names_));
            return;
        }
        (line.Key == common::AiKey::Weight ? values->Weight : values->Limit) =
            std::move(line.Value);
        ++report_.LinesRead;
    }

    // Switches on every shown unit and category named, with its values, and off every
    // other shown one.
    void Store(ProfileStore& store) const {
        StoreNamed(store, units_, unitValues_);
        StoreNamed(store, categories_, categoryValues_);
    }

private:
    static Values& Of(std::map<std::string, Values>& all, const std::string& name,
                      const Named& section) {
        Values& values = all[name];
        values.Section = section.Section;
        return values;
    }

    static void StoreNamed(ProfileStore& store, const std::map<std::string, Named>& all,
                           const std::map<std::string, Values>& named) {
        for (const auto& [name, section] : all) {
            if (!section.Shown) continue;
            auto values = named.find(name);
            if (values != named.end())
                SwitchOn(store, values->second);
            else
                SwitchOff(store, section.Section);
        }
    }

    AiTextImportReport& report_;
    const Catalogue& catalogue_;
    std::optional<common::AiNames> names_;
    std::map<std::string, Named> units_;
    std::map<std::string, Named> categories_;
    std::map<std::string, Values> unitValues_;
    std::map<std::string, Values> categoryValues_;
};

}  // namespace

bool ApplyAiText(std::string_view text, const Catalogue& catalogue, const ViewFilter& view,
                 ProfileStore& store, AiTextImportReport& report, std::string& error) {
    report = {};
    ImportedValues values(catalogue, view, report);
    common::ReadAiLines(text, common::AiLineRules{}, values);
    if (report.LinesRead == 0) return true;

    // One change of the store: under its lock, from the bytes on disk, one write.
    common::StoreUpdate update(store.Path());
    if (!update.Locked()) {
        error = update.Error();
        return false;
    }
    values.Store(store);
    return update.Commit(error);
}

bool ReadChosenAiText(const std::string& path, std::string& bytes, std::string& error) {
    // The one guarded reader of files the user chooses: a pipe or a device never blocks
    // the program and a huge file is not read.
    return common::ReadChosenFile(path, bytes, &error, kMaxAiTextSize);
}

common::AiNames AiTextNames(const Catalogue& catalogue) {
    common::AiNames names;
    const UnitList& units = catalogue.AllUnits;
    for (size_t position = 1; position <= units.Count(); ++position) {
        const UnitPtr& unit = units.Item(position);
        if (unit && !unit->Name.empty()) names.AddUnit(unit->Name.view());
    }
    for (const Category& category : kCategories) names.AddCategory(category.Text);
    return names;
}

common::FileDialogRequest ImportAiTextDialog() {
    common::FileDialogRequest request;
    request.title = "Import AI Text";
    request.filter = "*.txt";
    request.defaultExt = "txt";
    return request;
}

std::string AiTextImportSummary(const AiTextImportReport& report) {
    std::string text = std::to_string(report.LinesRead);
    text += report.LinesRead == 1 ? " line was imported." : " lines were imported.";
    if (report.LinesRead == 0) text += " The profile is unchanged.";
    if (report.Skipped.Empty()) return text;
    text += "\r\n\r\n";
    text += report.Skipped.Summary();
    return text;
}

}  // namespace vuz
