#pragma once

#include <cstdint>
#include <string>

namespace vuz {

// What the installation scan needs of its surroundings: the progress window, the busy
// pointer, the question for the game directory. The windows implement it; tests and the
// command-line tool use the quiet defaults.
class ScanHost {
public:
    virtual ~ScanHost() = default;

    virtual void SetBusy(bool /*busy*/) {}
    virtual void ShowProgress(const std::string& /*caption*/) {}
    virtual void SetStatus(const std::string& /*text*/) {}
    // False for a host that shows no status at all, so the scan need not make the texts
    // (one per unit).
    virtual bool ShowsStatus() const { return true; }
    // Sets the bar to position / total on a 0 to 100 scale and lets pending events run.
    virtual void UpdateProgress(int64_t /*position*/, int64_t /*total*/) {}
    virtual void CloseProgress() {}
    // Lets pending window events run.
    virtual void DoEvents() {}

    // Tells the user the game directory could not be found and lets them choose one.
    // Returns the chosen folder with a trailing separator, or empty on Cancel.
    virtual std::string AskForGameDirectory() { return {}; }
};

// A host that shows nothing and asks nothing (the command-line tool).
class QuietScanHost : public ScanHost {
public:
    bool ShowsStatus() const override { return false; }
};

// The progress bar's value for `position` of `total`: position / total x 100 rounded to a
// whole number, halves to even; -1 when it cannot be computed (a total of 0).
int ProgressPercent(int64_t position, int64_t total);

}  // namespace vuz
