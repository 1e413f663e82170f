// Vuz: the editor of Total Annihilation's computer player.

#include <QApplication>

#include "common/Platform.h"
#include "vuz/shell/Vuz.h"

int main(int argc, char** argv) {
    common::platform::PrepareHeapForManyRecords();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vuz"));
    return vuz::shell::RunVuz();
}
