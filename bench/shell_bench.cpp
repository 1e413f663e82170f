// Speed of the main window on a large installation: 10,000 units in 200 archives and a
// profile store holding all of them. Prints the time from the end of the splash until the
// main window is shown and until the startup is complete, the list refresh through the
// tree widget (a refill of every row, the stored values and the build chances, with the
// list widget following), and "Select All Units" through its menu entry with the store
// write. Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Files.h"
#include "common/Platform.h"
#include "common/gui/QtPrompts.h"
#include "common/hpi/HpiArchive.h"
#include "vuz/shell/DirectoryChooser.h"
#include "vuz/shell/MainWindow.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArchives = 200;
constexpr int kUnitsPerArchive = 50;
constexpr int kRuns = 5;

std::string UnitName(int archive, int unit) {
    return "U" + std::to_string(archive) + "X" + std::to_string(unit);
}

std::string UnitFbi(int archive, int unit) {
    const std::string name = UnitName(archive, unit);
    return "[UNITINFO]\r\n{\r\n\tUnitName=" + name +
           ";\r\n\tSide=" + std::string(unit % 2 ? "ARM" : "CORE") + ";\r\n\tName=Generated unit " +
           std::to_string(unit) + ";\r\n\tDescription=A unit made for measuring;\r\n\tTEDClass=" +
           std::string(unit % 3 ? "KBOT" : "TANK") +
           ";\r\n\tUnitNumber=" + std::to_string(archive * 100 + unit) + ";\r\n}\r\n";
}

// A store as the program leaves it: every unit with a weight, a limit and a state.
bool WriteStore(const std::string& game, const std::string& program) {
    std::string store = "[tapath]\r\ntadir=" + common::WithTrailingSeparator(game) + "\r\n";
    for (int a = 0; a < kArchives; ++a)
        for (int u = 0; u < kUnitsPerArchive; ++u)
            store += "[" + UnitName(a, u) + "]\r\nweight=" + std::to_string(u % 5) +
                     "\r\nlimit=" + std::to_string(u % 9) +
                     "\r\ndisabled=" + (u % 2 ? "yes" : "no") + "\r\n";
    return common::WriteFileAtomic(common::JoinPath(program, "ov.ini"), store);
}

bool WriteArchives(const std::string& game) {
    for (int a = 0; a < kArchives; ++a) {
        hpi::Writer writer;
        std::string error;
        for (int u = 0; u < kUnitsPerArchive; ++u)
            writer.Add("units\\A" + std::to_string(a) + "U" + std::to_string(u) + ".FBI",
                       UnitFbi(a, u), error);
        const char* const kinds[] = {".hpi", ".ccx", ".ufo"};
        const std::string path = common::JoinPath(game, "arch" + std::to_string(a) + kinds[a % 3]);
        if (!writer.Write(path, hpi::Compression::Zlib, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            return false;
        }
    }
    return true;
}

struct Figures {
    std::vector<double> runs;
    double Median() {
        std::sort(runs.begin(), runs.end());
        return runs[runs.size() / 2];
    }
};

// Notes when a window is first shown.
class ShownWatch : public QObject {
public:
    explicit ShownWatch(QElapsedTimer& clock) : clock_(clock) {}
    double shownAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && shownAt < 0)
            shownAt = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& clock_;
};

double Ms(const QElapsedTimer& clock) {
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VUZ_SPLASH_MS", "0");
    // The offscreen platform's notes on what it cannot do would bury the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtWarningMsg && type != QtInfoMsg && type != QtDebugMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);

    const fs::path folder = fs::temp_directory_path() / "vuz-shell-bench";
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder / "TA");
    fs::create_directories(folder / "vuz");
    const std::string program = (folder / "vuz").string();
    const std::string game = (folder / "TA").string();
    if (!WriteArchives(game)) return 1;
    qputenv("VUZ_HOME", QByteArray::fromStdString(program));

    common::gui::QtPrompts prompts;
    vuz::shell::DialogFolderAsker chooser(prompts);
    Figures shown;
    Figures started;
    Figures refresh;
    Figures enableAll;
    size_t rows = 0;
    for (int run = 0; run < kRuns; ++run) {
        if (!WriteStore(game, program)) return 1;
        vuz::shell::MainWindow window(prompts, chooser);
        QElapsedTimer clock;
        ShownWatch watch(clock);
        window.installEventFilter(&watch);
        // The splash takes no time here, so the clock starts where it ends.
        clock.start();
        if (!window.Load()) return 1;
        started.runs.push_back(Ms(clock));
        shown.runs.push_back(watch.shownAt);
        rows = window.Rows().RowCount();

        // A side, then the root again: the second click refills every row.
        auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("unitTree"));
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        clock.restart();
        tree->setCurrentItem(tree->topLevelItem(0));
        app.processEvents();
        refresh.runs.push_back(Ms(clock));

        auto* selectAll = window.findChild<QAction*>(QStringLiteral("switchAllOnAction"));
        clock.restart();
        selectAll->trigger();
        app.processEvents();
        enableAll.runs.push_back(Ms(clock));
    }
    fs::remove_all(folder, ec);

    std::printf("main window, %zu units listed, median of %d runs:\n", rows, kRuns);
    std::printf("  end of splash to window shown   %8.1f ms  (aim 1500)\n", shown.Median());
    std::printf("  end of splash to startup done   %8.1f ms\n", started.Median());
    std::printf("  list refresh, refill (tree)     %8.1f ms  (aim 50)\n", refresh.Median());
    std::printf("  Select All Units with the write %8.1f ms  (aim 100)\n", enableAll.Median());
    return 0;
}
