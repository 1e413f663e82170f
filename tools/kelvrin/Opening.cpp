/*
 * Runs the main window's opening for command-line tools, lets them click tree nodes, and prints
 * the resulting unit list or tree. The model is bound to the tree, store and reader held here, so
 * all of them share one program folder. Open must run first. ClickNode and Report follow model
 * operations, and Report remembers which skipped files it has named, so repeated calls print each
 * one once.
 */
#include "tools/kelvrin/Opening.h"

#include "kelvrin/catalogue/ProgramFiles.h"
#include "kelvrin/profile/Names.h"

namespace kelvrin::cli {

// Members are built in declaration order, so store_, tree_ and reader_ exist before model_ takes
// them.
Opening::Opening()
    : programFolder_(kelvrin::ProgramFolder()),
      store_(programFolder_),
      model_(programFolder_, tree_, store_, reader_) {}

bool Opening::Open(std::ostream& err) {
    std::string error;
    if (!CreateExtractionTree(programFolder_, &error)) {
        ::cli::Fail(err, programFolder_, error);
        return false;
    }
    model_.OpenMainWindow(OpenMode::Tool);
    return Report(err);
}

bool Opening::ClickNode(const std::string& text, std::ostream& err) {
    for (size_t i = 0; i < tree_.Count(); ++i) {
        // Only the first node with matching text is clicked; any later node with the same text is
        // never reached.
        if (tree_.Node(i).Text != text) continue;
        tree_.Select(i);
        model_.ShowSelectedNode();
        return Report(err);
    }
    ::cli::Fail(err, text, "no node of the tree has this text");
    return false;
}

bool Opening::Report(std::ostream& err) {
    for (const SkippedUnitFile& skipped : model_.SkippedFiles())
        if (namedSkips_.insert(skipped.Path).second)
            err << skipped.Path << ": skipped: " << skipped.Reason << '\n';
    if (model_.LastWriteError().empty()) return true;
    ::cli::Fail(err, store_.Path(), model_.LastWriteError());
    return false;
}

void Opening::PrintUnits(std::ostream& out) const {
    for (const UnitRow& row : model_.Rows())
        out << row.Text << '\t' << row.Callname << '\t' << row.Side << '\t' << row.Category << '\t'
            << row.Weight << '\t' << row.Limit << '\t' << (row.Checked ? '1' : '0') << '\t'
            << row.BuildChance << '\n';
    out << "--\n" << model_.Caption() << '\n';
}

void Opening::PrintTree(std::ostream& out) const {
    for (size_t i = 0; i < tree_.Count(); ++i) {
        const TreeNode& node = tree_.Node(i);
        // Positions count from 1, and a Parent index past the end prints an empty key.
        out << i + 1 << '\t' << node.Key << '\t' << node.Image << '\t'
            << (node.Parent < tree_.Count() ? tree_.Node(node.Parent).Key : "") << '\n';
    }
}

bool TakeNodeOption(Args& args, std::string& node, std::ostream& err) {
    if (::cli::TakeOption(args, "--node", node)) return true;
    err << "kelvrin-cli: --node needs the text of a tree node\n";
    return false;
}

}  // namespace kelvrin::cli
