// The selection grips of one selected object: eight small squares at the corners and edge
// midpoints of its box, or two at the end points of a line (object type 0), loaded as run-time
// elements of an image control array and placed in the container's coordinates. The position
// of a grip in the list is its grip number.
#pragma once
#include "ImageControls.h"

#include <cstdint>
#include <memory>
#include <vector>

class clsSelectors {
public:
    struct Grip {
        std::weak_ptr<IImageControlArray> array;
        int index = 0;
        IImageControl *control() const;
    };
    using GripList = std::vector<Grip>;

    clsSelectors() : m_grips(std::make_shared<GripList>()) {}

    // Both then hold the same grip list.
    void assignObject(clsSelectors &other) { setSelectors(other.m_grips); }
    // No list given: a new empty one is made and handed back.
    void setSelectors(std::shared_ptr<GripList> &grips);
    std::shared_ptr<GripList> getSelectors() const { return m_grips; }

    // Unloads any grips, then loads two grips for a line and eight for any other type, each a
    // 7-pixel square filled with the inner colour and outlined with the outer one (RGB with red
    // in the low byte). False when a grip fails; those loaded so far stay listed.
    bool loadSelectors(const std::shared_ptr<IImageControlArray> &controls, int32_t outerColor,
                       int32_t innerColor, bool resizingCursors, int32_t objectType);
    // With visible, first places the grips on the box corners and edge midpoints (or a line's
    // end points); then shows or hides every grip. False without a list or when placing fails.
    bool showSelectors(bool visible, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                       int32_t objectType);
    // Hides and unloads every grip, last first, and drops the list. Always true.
    bool unloadSelectors();

    // Pointer code of a box grip: 8, 7, 6, 9 round the box from the top-left corner.
    static int getResizeCursor(int32_t gripNumber);

private:
    bool createSelector(const std::shared_ptr<IImageControlArray> &controls, int index,
                        int32_t outerColor, int32_t innerColor, bool resizingCursors,
                        int32_t objectType);
    bool positionBoxSelectors(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
    bool positionLineSelectors(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    std::shared_ptr<GripList> m_grips;
};
