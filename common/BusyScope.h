#pragma once

namespace common {

// The busy (hourglass) pointer while a long step of a row model runs: on when the
// outermost step begins, off when it ends; nested steps keep it on.
//
// Model keeps an `int busy_` and an `events_` pointer (null for nobody) whose
// SetBusy(bool) turns the pointer on and off, and befriends this class.
template <typename Model>
class BusyScope {
public:
    explicit BusyScope(Model& model) : model_(model) {
        if (model_.busy_++ == 0 && model_.events_) model_.events_->SetBusy(true);
    }
    ~BusyScope() {
        if (--model_.busy_ == 0 && model_.events_) model_.events_->SetBusy(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Model& model_;
};

}  // namespace common
