// Kelvrin's main (kelvrin/shell/main.cpp) for the window start benchmark: the same
// startup, ended once the main window lists every unit (bench/WindowStartProbe.h says how).

#include <QApplication>

#include "bench/WindowStartProbe.h"
#include "kelvrin/shell/Kelvrin.h"

int main(int argc, char** argv) {
    const std::string probe = bench::TakeProbeArgument(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvrin"));
    return bench::RunUntilListed(probe, kelvrin::shell::RunKelvrin);
}
