#pragma once

#include <QRect>

// What a timetable window needs from the scrolling view that hosts it. The
// windows lie at the top left of the view's scrollable area, so their own
// coordinates are the view's logical (scrolled) coordinates.
class IViewArea {
public:
    virtual ~IViewArea() = default;
    // The part of the scrollable area now visible, in logical coordinates.
    [[nodiscard]] virtual QRect VisibleArea() const = 0;
    // The visible client area in global screen coordinates: a dragged
    // lesson keeps the pointer inside it.
    [[nodiscard]] virtual QRect ClientRectOnScreen() const = 0;
    // Scrolls so that the area (logical coordinates) is in sight, as much
    // of it as the view can show; a host that does not scroll ignores it.
    virtual void ShowArea(const QRect& /*area*/) {}
};
