/*
 * Pure rectangle arithmetic for placing a main window. FirstStartPlace widens a window at its
 * first start. VisiblePlace picks the available area that a kept place overlaps most, then shrinks
 * and shifts the window onto it. Both rely on MoveInto to shift a span as little as needed, and
 * left-plus-width sums are done in long long so large coordinates cannot overflow int.
 */
#include "common/WindowPlace.h"

#include <algorithm>

namespace common {

namespace {

// The area of the overlap of two rectangles; 0 when they do not overlap.
long long Overlap(const ScreenRect& a, const ScreenRect& b) {
    // The overlap runs from the greater left edge to the lesser right edge: spans 0..100 and
    // 80..200 overlap by 20.
    const long long width = std::min<long long>(static_cast<long long>(a.Left) + a.Width,
                                                static_cast<long long>(b.Left) + b.Width) -
                            std::max(a.Left, b.Left);
    const long long height = std::min<long long>(static_cast<long long>(a.Top) + a.Height,
                                                 static_cast<long long>(b.Top) + b.Height) -
                             std::max(a.Top, b.Top);
    // Both sides must be positive; two negative sides would otherwise multiply to a positive area.
    return width > 0 && height > 0 ? width * height : 0;
}

// The start of a span of `length` moved as little as needed into the span of `room`
// starting at `roomStart` (at its start when it is longer).
int MoveInto(int start, int length, int roomStart, int room) {
    const long long end = static_cast<long long>(roomStart) + room;
    // A span of 100 at 950 in a room 0..1000 ends at 1050, so it moves to 900. A span longer than
    // the room would land before roomStart and is pinned there.
    if (static_cast<long long>(start) + length > end)
        start = static_cast<int>(std::max<long long>(roomStart, end - length));
    // This also moves a span that starts left of the room onto it.
    return std::max(start, roomStart);
}

}  // namespace

ScreenRect FirstStartPlace(const ScreenRect& design, int widthLacking,
                           const ScreenRect& available) {
    ScreenRect place = design;
    if (widthLacking <= 0) return place;
    // The room is never less than the design width, so the min below cannot shrink the window.
    const int room = std::max(available.Width, design.Width);
    place.Width = static_cast<int>(
        std::min<long long>(static_cast<long long>(design.Width) + widthLacking, room));
    // The window is moved only when it actually widened, and then just far enough to keep its
    // right edge on the area.
    if (place.Width > design.Width)
        place.Left = MoveInto(design.Left, place.Width, available.Left, available.Width);
    return place;
}

ScreenRect VisiblePlace(const ScreenRect& kept, const std::vector<ScreenRect>& available) {
    if (available.empty()) return kept;
    const ScreenRect* area = &available.front();
    // most starts at 0, so an area replaces the first (primary) one only when it truly overlaps.
    long long most = 0;
    for (const ScreenRect& candidate : available) {
        const long long overlap = Overlap(kept, candidate);
        if (overlap > most) {
            most = overlap;
            area = &candidate;
        }
    }
    ScreenRect place = kept;
    // At least 1 pixel and at most the area's size; an area with no width still allows 1.
    place.Width = std::clamp(place.Width, 1, std::max(area->Width, 1));
    place.Height = std::clamp(place.Height, 1, std::max(area->Height, 1));
    place.Left = MoveInto(place.Left, place.Width, area->Left, area->Width);
    place.Top = MoveInto(place.Top, place.Height, area->Top, area->Height);
    return place;
}

}  // namespace common
