// Kelvrin: the editor of TA:Kingdoms' computer player.

#include <QApplication>

#include "kelvrin/shell/Kelvrin.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvrin"));
    return kelvrin::shell::RunKelvrin();
}
