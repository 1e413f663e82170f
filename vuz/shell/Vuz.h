#pragma once

// Runs Vuz: the main window's startup, then the window's events until it closes. Takes a
// QApplication that exists already. The process's exit code.
namespace vuz::shell {

int RunVuz();

}  // namespace vuz::shell
