// Vuz's main (vuz/shell/main.cpp) for the window start benchmark: the same startup, ended
// once the main window lists every unit (bench/WindowStartProbe.h says how).

#include <QApplication>

#include "bench/WindowStartProbe.h"
#include "common/Platform.h"
#include "vuz/shell/Vuz.h"

int main(int argc, char** argv) {
    common::platform::PrepareHeapForManyRecords();
    const std::string probe = bench::TakeProbeArgument(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vuz"));
    return bench::RunUntilListed(probe, vuz::shell::RunVuz);
}
