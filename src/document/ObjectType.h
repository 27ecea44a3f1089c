// The object type codes of the label objects (clsObject::getObjectType), as documents store them
// in their "ObjectType" element: the values never change.
#pragma once
#include <cstdint>

namespace ObjectType {
enum : int32_t {
    Line = 0,
    Rectangle = 1,
    Ellipse = 2,
    RectangleAlias = 3, // read as a rectangle too
    Image = 4,
    Text = 5,
    Counter = 6,
    Barcode = 7,
    DatabaseText = 8,
    DatabasePicture = 9,
    PromptedText = 10,
    ObjectGroup = 11,
    Date = 12,
    Time = 13,
    None = 14, // creates no object
    PromptedPicture = 15,
    Barcode2d = 16,
};
} // namespace ObjectType
