/*
 * Holds the unit list model's plumbing: construction, the events target, and the change flags each
 * operation collects and sends once at its end. BeginOperation clears the flags and notes the
 * tree's selection. The setters raise a flag only when the value really changes. EndOperation
 * records any write error, then Flush sends the tree, tree selection, row, caption, status,
 * picture and preview events in that order, with WriteFailed last.
 */
#include "kelvrin/profile/UnitListModel.h"

#include <utility>

namespace kelvrin {

UnitListModel::UnitListModel(std::string_view programFolder, UnitTree& tree, ProfileStore& store,
                             UnitFileReader& reader)
    : programFolder_(programFolder), tree_(tree), store_(store), reader_(reader) {}

void UnitListModel::SetEvents(UnitListEvents* events) {
    events_ = events;
}

void UnitListModel::BeginOperation() {
    BeginRowChanges(selected_);
    captionChanged_ = false;
    statusChanged_ = false;
    pictureChanged_ = false;
    treeChanged_ = false;
    previewChanged_ = false;
    // Noted so Flush can tell whether the tree's selection moved during the operation.
    treeSelectedAtStart_ = tree_.Selected();
}

void UnitListModel::EndOperation(std::string writeError) {
    lastWriteError_ = std::move(writeError);
    // Each failed operation raises the count once; callers compare it before and after a call.
    if (!lastWriteError_.empty()) ++writeFailures_;
    Flush();
    if (!lastWriteError_.empty() && events_) events_->WriteFailed(lastWriteError_);
}

void UnitListModel::Flush() {
    const Taken rows = TakeRowChanges(selected_);
    // A changed tree is reported as a selection change too.
    const bool treeSelection = treeChanged_ || tree_.Selected() != treeSelectedAtStart_;
    const bool caption = captionChanged_;
    const bool status = statusChanged_;
    const bool picture = pictureChanged_;
    const bool tree = treeChanged_;
    const bool preview = previewChanged_;
    // The flags are cleared before any event is sent, so a handler that changes the model starts
    // from clear flags.
    captionChanged_ = statusChanged_ = pictureChanged_ = treeChanged_ = previewChanged_ = false;
    if (events_ && tree) events_->TreeChanged();
    if (events_ && treeSelection) events_->TreeSelectionChanged();
    // Row changes are passed on even when no events target is set.
    TellRowChanges(rows);
    if (!events_) return;
    if (caption) events_->CaptionChanged();
    if (status) events_->StatusChanged();
    if (picture) events_->PictureChanged();
    if (preview) events_->PreviewChanged();
}

void UnitListModel::SetSelected(size_t row) {
    // An index past the last row selects nothing.
    selected_ = row < rows_.size() ? row : kNoRow;
}

void UnitListModel::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    captionChanged_ = true;
}

void UnitListModel::SetStatus(std::string first, std::string second) {
    if (first == statusText_ && second == countText_) return;
    statusText_ = std::move(first);
    countText_ = std::move(second);
    statusChanged_ = true;
}

void UnitListModel::SetPicture(UnitPicture picture) {
    // Only path, NotFound and caption are compared; an equal picture raises no event.
    if (picture.Path == picture_.Path && picture.NotFound == picture_.NotFound &&
        picture.Caption == picture_.Caption)
        return;
    picture_ = std::move(picture);
    pictureChanged_ = true;
}

}  // namespace kelvrin
