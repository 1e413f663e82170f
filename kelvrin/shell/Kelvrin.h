#pragma once

// Runs Kelvrin: the hidden worker window's load (splash, directory, main window), then the
// windows' events until the program ends. Takes a QApplication that exists already. The
// process's exit code.
namespace kelvrin::shell {

int RunKelvrin();

}  // namespace kelvrin::shell
