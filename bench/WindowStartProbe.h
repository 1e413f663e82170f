#pragma once

// What the window start benchmark runs in place of a program's main (bench/
// vuz_window_start.cpp, bench/kelvrin_window_start.cpp): the same startup, ended from the
// event loop as soon as the main window has shown its unit list holding every unit, so
// that the benchmark can time the whole process from outside, from its start to that
// moment. The programs themselves hold nothing of this.
//
// Usage: PROBE ROWS [ARGUMENTS...]: runs the program with ARGUMENTS as its own until its
// list named "unitList" has been painted holding ROWS rows; exit status 0 then, 2 when the
// program ended before that, 3 when it had not come that far after two minutes.
// PROBE --own-start: the process's own start, for the memory floor: the program's main up
// to its QApplication, then the end.
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace bench {

inline constexpr char kOwnStart[] = "--own-start";

// Takes the probe's own first argument out of `argc` and `argv`, so the toolkit and the
// program see only theirs; empty when there is none.
inline std::string TakeProbeArgument(int& argc, char** argv) {
    if (argc < 2) return {};
    std::string first = argv[1];
    for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
    --argc;
    argv[argc] = nullptr;
    return first;
}

// Watches every event of the application for the paint of the list view named
// `listName` while the window is shown and the list holds `rows` rows; the next pass of
// the event loop, once that paint is done, ends the process at once (no teardown: the
// benchmark times the start only).
class ListedRowsWatch : public QObject {
public:
    ListedRowsWatch(QString listName, int rows) : listName_(std::move(listName)), rows_(rows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !ending_ && ListsEveryRow(watched)) {
            ending_ = true;
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool ListsEveryRow(QObject* watched) const {
        const auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
        return view != nullptr && view->viewport() == watched && view->objectName() == listName_ &&
               view->window()->isVisible() && view->model() != nullptr &&
               view->model()->rowCount() == rows_;
    }

    QString listName_;
    int rows_;
    bool ending_ = false;
};

// Runs `run` (the program's startup and event loop, as its main runs them after making
// the QApplication) until its main window lists `probeArgument` rows; with kOwnStart, ends
// here instead. The process's exit status.
template <typename Run>
int RunUntilListed(const std::string& probeArgument, Run run) {
    if (probeArgument == kOwnStart) std::_Exit(0);
    const int rows = std::atoi(probeArgument.c_str());
    if (rows <= 0) {
        std::fprintf(stderr, "usage: PROBE ROWS [ARGUMENTS...] | PROBE %s\n", kOwnStart);
        return 1;
    }
    ListedRowsWatch watch(QStringLiteral("unitList"), rows);
    QCoreApplication::instance()->installEventFilter(&watch);
    // A start that never lists every unit (a question nobody answers) ends the benchmark
    // rather than holding it up.
    constexpr int kGiveUpMs = 120000;
    QTimer::singleShot(kGiveUpMs, [] {
        std::fprintf(stderr, "the main window did not list every unit in time\n");
        std::_Exit(3);
    });
    run();
    std::fprintf(stderr, "the program ended before its main window listed every unit\n");
    return 2;
}

}  // namespace bench
