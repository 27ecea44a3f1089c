// The Arrange commands on whole objects of a document window's current layer: stacking order
// (RepositionObject undo record), Group and Ungroup (ModifyLayer), Make Symmetric and Stretch To
// (ModifyObject). Position 1 of the layer's list is the front.
#pragma once
#include <cstdint>
#include <memory>

class clsObject;
class clsPageSettings;
class DocumentEditor;

namespace modObjectArrangement {
// Each only with exactly one selected object that can move that way.
void raiseSelectedObject(DocumentEditor *editor);
void lowerSelectedObject(DocumentEditor *editor);
void sendSelectedObjectToBottom(DocumentEditor *editor);
void bringSelectedObjectToTop(DocumentEditor *editor);
// Two or more selected objects become one selected group at the front, named "objectgroupN".
void groupSelectedObjects(DocumentEditor *editor);
// The one selected group's members take its place in the stacking order, selected, the first
// one active.
void ungroupSelectedObject(DocumentEditor *editor);
// heightFromWidth true: the height becomes the width; false: the width becomes the height. The
// top-left corner stays.
void makeSelectedObjectSymmetric(DocumentEditor *editor, bool heightFromWidth);
// Mode 0 the label's width, 1 its height, 2 both.
void stretchSelectedObject(DocumentEditor *editor, int32_t mode);
// A line's end points go to the label's edges, keeping its direction.
void stretchLine(const clsPageSettings &page, clsObject &object, int32_t mode);
// A rectangle (type 1) or an ellipse keeps its whole outline on the label: inset by half its
// line width.
void stretchShape(const clsPageSettings &page, clsObject &object, int32_t mode);
// Every other object fills the label edge to edge.
void stretchBox(const clsPageSettings &page, clsObject &object, int32_t mode);
} // namespace modObjectArrangement
