// kelvrin-cli set [UNIT...] [--node TEXT]... [--weight W] [--limit L] [--on|--off]: what the
// weight and limit dialog's OK and the check box write, for every named unit of the unit list
// and every unit a click on a tree node lists, as one store write. All or nothing: anything refused
// leaves the store as it was, byte for byte.

#include <optional>
#include <vector>

#include "common/ProfileStore.h"
#include "common/Text.h"
#include "kelvrin/profile/Names.h"
#include "tools/kelvrin/Cli.h"
#include "tools/kelvrin/Opening.h"

namespace kelvrin::cli {

namespace {

constexpr const char* kUsage =
    "usage: kelvrin-cli set [UNIT...] [--node TEXT]... [--weight W] [--limit L] [--on|--off]\n";

// Kelvrin's store: the weight, limit and check box of a unit's section.
class KelvrinStore : public ::cli::SectionWriter {
public:
    explicit KelvrinStore(const std::string& programFolder) : store_(programFolder) {}

    std::string StorePath() override { return store_.Path(); }
    bool WriteSection(const std::string& section, const ::cli::ValueOptions& values) override {
        using Switch = ::cli::ValueOptions::Switch;
        bool written = true;
        if (values.HasWeight) written = store_.Write(section, kWeightKey, values.Weight) && written;
        if (values.HasLimit) written = store_.Write(section, kLimitKey, values.Limit) && written;
        if (values.State != Switch::Keep)
            written = store_.Write(section, kEnabledKey,
                                   values.State == Switch::On ? kEnabledYes : kEnabledNo) &&
                      written;
        return written;
    }
    std::string LastError() override { return store_.LastError(); }
    void TellNotWritten(const std::string& error, std::ostream& err) override {
        ::cli::Fail(err, store_.Path(), error);
    }

private:
    ProfileStore store_;
};

// The unit list as the main window opens it, and the rows a click on a tree node lists.
// The opening and the clicks write the defaults of units not stored yet: part of the one
// write.
class KelvrinUnits : public ::cli::UnitSource {
public:
    bool Prepare(std::ostream&) override {
        opening_.emplace();
        store_.emplace(opening_->ProgramFolder());
        return true;
    }
    ::cli::SectionWriter& Store() override { return *store_; }
    bool ReadUnitNames(std::vector<std::string>& names, std::ostream& err) override {
        if (!opening_->Open(err)) return false;
        names = RowNames();
        return true;
    }
    bool NodeUnits(const std::string& node, std::vector<std::string>& names,
                   std::ostream& err) override {
        if (!opening_->ClickNode(node, err)) return false;
        names = RowNames();
        return true;
    }

private:
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (const UnitRow& row : opening_->Model().Rows()) names.push_back(row.Text);
        return names;
    }

    std::optional<Opening> opening_;
    std::optional<KelvrinStore> store_;
};

}  // namespace

int SetCommand(const Args& arguments, std::ostream&, std::ostream& err) {
    KelvrinUnits units;
    return ::cli::SetUnits(arguments, kUsage, units, err);
}

}  // namespace kelvrin::cli
