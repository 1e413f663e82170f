// This process and the programs it runs on Windows: arguments from the UTF-16 command
// line, binary standard streams, child programs through CreateProcessW (with their peak
// memory where it is measured).

#include "common/Platform.h"

#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "common/platform/windows/WideText.h"

namespace common::platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i) arguments.push_back(Utf8(wide[i]));
        LocalFree(wide);
        return arguments;
    }
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The C runtime leaves output to a console or the null device unbuffered: every piece
    // a line is printed in became a write of its own, and the 30,000 lines of a catalogue
    // took seconds under Wine. Errors stay unbuffered.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
}

namespace {

// One argument of a command line as the C runtime splits it: quoted when it holds a space
// or a quote (or is empty), the backslashes before a quote doubled.
std::wstring CommandLineArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// Starts `program` with `arguments`, its standard output going to `outputFile` (the null
// device when empty) and its errors where ours go; false when it could not be started.
bool StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& outputFile, PROCESS_INFORMATION& process) {
    const std::wstring application = WidePath(program);
    std::wstring commandLine = CommandLineArgument(application);
    for (const std::string& arg : arguments) commandLine += L" " + CommandLineArgument(Wide(arg));
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE output = CreateFileW(outputFile.empty() ? L"NUL" : WidePath(outputFile).c_str(),
                                      GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE) return false;
    // The program's errors go where ours go.
    HANDLE errors = nullptr;
    const HANDLE ours = GetStdHandle(STD_ERROR_HANDLE);
    if (ours != nullptr && ours != INVALID_HANDLE_VALUE)
        DuplicateHandle(GetCurrentProcess(), ours, GetCurrentProcess(), &errors, 0, TRUE,
                        DUPLICATE_SAME_ACCESS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = errors;
    process = {};
    const BOOL started = CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr,
                                        TRUE, 0, nullptr, nullptr, &startup, &process);
    CloseHandle(output);
    if (errors != nullptr) CloseHandle(errors);
    return started != FALSE;
}

// Waits for the started program to end and closes its handles; its exit status, -1 when
// it cannot be told.
int WaitForProgram(PROCESS_INFORMATION& process) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    const BOOL known = GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return known ? static_cast<int>(status) : -1;
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& outputFile) {
    PROCESS_INFORMATION process;
    if (!StartProgram(program, arguments, outputFile, process)) return -1;
    return WaitForProgram(process);
}

int RunProgramMeasured(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& outputFile, ProgramUsage& usage) {
    usage = {};
    const auto start = std::chrono::steady_clock::now();
    PROCESS_INFORMATION process;
    if (!StartProgram(program, arguments, outputFile, process)) return -1;
    auto readPeak = [&] {
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (K32GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters))
            usage.peakResidentBytes =
                std::max<unsigned long long>(usage.peakResidentBytes, counters.PeakWorkingSetSize);
    };
    // Windows keeps an ended process's counters while a handle to it is open, and the read
    // after the end gives the whole peak. Wine forgets them at the end, so the peak so far
    // is also read while the program runs, every few milliseconds.
    constexpr DWORD kReadEveryMs = 5;
    while (WaitForSingleObject(process.hProcess, kReadEveryMs) == WAIT_TIMEOUT) readPeak();
    usage.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    readPeak();
    return WaitForProgram(process);
}

std::string ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        if (n < buffer.size()) return Utf8(std::wstring_view(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
}

void PrepareHeapForManyRecords() {
    // The C runtime's heap on Windows takes no such preparation: nothing to do.
}

}  // namespace common::platform
