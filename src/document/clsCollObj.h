// The ordered list of object holders of a layer (and of a selection, a group's members, the
// object clipboard and a label stock's clip shapes). Position 1 is the front: drawing walks
// from the back to the front, hit tests and queries from the front. One active object, the
// focus among the selected ones, is kept by reference and not saved. Members are shared: a
// selection handed out holds the same holders as the layer.
#pragma once
#include "clsNamedList.h"
#include "clsObject.h"
#include "foundation/IPersistentObject.h"
#include "platform/gdi/Region.h"

#include <QVariant>
#include <cstdint>
#include <memory>

namespace devices {
class Surface;
}
class clsArrayList;
class clsBoundingBox;
class clsDBSettings;
class clsDrawContext;
class clsPoint;
class IImageControlArray;

class clsCollObj : public IPersistentObject {
public:
    clsCollObj() = default;
    clsCollObj(const clsCollObj &) = delete;
    clsCollObj &operator=(const clsCollObj &) = delete;

    // ---- Members and the active object ----
    clsNamedList &getObjects() { return m_objects; }
    const clsNamedList &getObjects() const { return m_objects; }
    void setActiveObject(clsObjectPtr object) { m_activeObject = std::move(object); }
    clsObjectPtr getActiveObject() const { return m_activeObject; }
    // An out-of-range position leaves no active object.
    void setActiveObjectIndex(int32_t position);
    int32_t getActiveObjectIndex() const { return getObjectPosition(m_activeObject.get()); }
    void setActiveObjectToNext();
    void setActiveObjectToPrevious();
    bool isActiveObjectAtFront() const { return isObjectAtFront(m_activeObject.get()); }
    bool isActiveObjectAtBack() const { return isObjectAtBack(m_activeObject.get()); }
    // Keeps a selected active object; otherwise the front-most selected member, or none.
    void resetActiveObject();
    bool isObjectAtBack(const clsObject *object) const;
    bool isObjectAtFront(const clsObject *object) const;
    bool bringObjectToTop(int32_t position) { return m_objects.bringToTop(position); }
    bool sendObjectToBottom(int32_t position) { return m_objects.sendToBottom(position); }
    bool raiseObject(const QVariant &position);
    bool lowerObject(const QVariant &position);

    // ---- Selection, motion and grips ----
    // A new list of the selected members (the same holders) in stacking order, with this
    // list's active object; never none.
    std::shared_ptr<clsCollObj> getSelection() const;
    void deleteSelection();
    void unselectSelection();
    void selectAll();
    void move(int32_t xOffset, int32_t yOffset);
    // Moves the selection so that the box of all members gets its top-left corner at the point.
    void moveSelectionTo(int32_t newX, int32_t newY);
    void moveSelection(int32_t xOffset, int32_t yOffset);
    void resizeSelection(int32_t newWidth, int32_t newHeight);
    void reshapeSelection(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight);
    // Move activity 0 draws the ghosts at the new offsets only, 2 removes them at the previous
    // offsets only, any other value does both.
    void moveGhostImage(devices::Surface *canvas, int32_t prevLeft, int32_t prevTop,
                        int32_t prevRight, int32_t prevBottom, int32_t newLeft, int32_t newTop,
                        int32_t newRight, int32_t newBottom, int32_t moveActivity);
    // Where the cursor may go while dragging every member so that each still touches the
    // document box. None for an empty list.
    std::shared_ptr<clsBoundingBox> getMotionConstrainBox(const clsPoint *cursor,
                                                          const clsBoundingBox *documentBox) const;
    bool loadSelectors(const std::shared_ptr<IImageControlArray> &controls,
                       bool showResizingCursors);
    bool showSelectors(bool visible);
    bool unloadSelectors();
    void unHighlightObject();
    void highlightObject() {}

    // ---- Membership ----
    // Each names an unnamed holder after its object identifier ("rectangle3"), adds it (a new
    // empty holder when none is given, handed back through the argument) and answers true.
    bool addObject(clsObjectPtr &object);
    bool addObject(clsObjectPtr &&object) { return addObject(object); }
    bool addObjectToBottom(clsObjectPtr &object);
    bool addObjectToBottom(clsObjectPtr &&object) { return addObjectToBottom(object); }
    // Before the member at the position; past the end appends.
    bool addObjectAtPosition(int32_t position, clsObjectPtr &object);
    bool addObjectAtPosition(int32_t position, clsObjectPtr &&object) {
        return addObjectAtPosition(position, object);
    }
    // Compared without regard to letter case.
    bool doesObjectNameExists(const QString &name) const;
    // Copies of the copied members at the front, in their order, named anew where their name
    // is taken, each pulled towards the confinement box; the first copy becomes active.
    bool pasteObjects(const clsCollObj *copiedObjects, const clsBoundingBox *confinementBox);
    clsObjectPtr getObjectItem(int32_t position) const;
    int32_t getNumberOfObjects() const { return m_objects.getNumberOfItems(); }
    bool removeObject(int32_t position);
    void clearAllObjects();
    // A deep copy with the other's active position.
    void assignObject(const clsCollObj &other);
    bool assignObject(const IPersistentObject &other) override;
    clsObjectPtr getTopMostObject() const;
    clsObjectPtr getBottomMostObject() const;
    // The member itself, else the first member with exactly its name; 0 when none.
    int32_t getObjectPosition(const clsObject *object) const;

    // ---- Arrangement ----
    // Horizontal codes 1 left, 2 centre, 3 right; vertical 1 top, 2 middle, 3 bottom; 0 keeps
    // that direction. Reference 0 aligns to the document bounds, any other value to the
    // active object.
    bool alignObject(const clsBoundingBox *documentBounds, int32_t horizontalAlignment,
                     int32_t verticalAlignment, int32_t alignReference,
                     const clsBoundingBox *confinementBox);
    // Reference 0 width, 1 height, 2 both.
    bool sizeSelection(const clsBoundingBox *confinementBox, int32_t sizingReference);
    // Option 0 horizontal (by left edges), any other vertical (by top edges).
    bool setInterspacing(int32_t spacingOption, int32_t spacing,
                         const clsBoundingBox *confinementBox);
    bool makeSameWidth(const clsBoundingBox *confinementBox);
    bool makeSameHeight(const clsBoundingBox *confinementBox);
    bool makeSameBoth(const clsBoundingBox *confinementBox);

    // ---- Drawing, regions and questions for all members ----
    void draw(clsDrawContext *context);
    void correctColors(int32_t oldMaskColor, int32_t newMaskColor);
    void rescale(double widthRatio, double heightRatio);
    bool isPointOnAnyObject(int32_t x, int32_t y) const;
    // The union of the members' boxes; none when no member has one.
    std::shared_ptr<clsBoundingBox> getBoundingBox() const;
    bool isAutoGenerated() const;
    bool isSerialized() const;
    bool needsSerialUpdate(int32_t sequencePosition) const;
    bool isLinkedWithDB(const clsDBSettings *settings) const;
    bool containsDBField(const QString &fieldName) const;
    bool containsAnyDBField() const;
    bool requiresPrompting() const;
    bool isPropertyTrue(int32_t propertyId) const;
    int32_t getNumberOfPrompts() const;
    std::shared_ptr<clsArrayList> getPrompts() const;
    bool setProperty(int32_t propertyId, const QVariant &value);
    bool isPropertyEditable(int32_t propertyId) const;
    // The active object's value; empty without one.
    QVariant getProperty(int32_t propertyId) const;

    // The members' regions combined in list order from the first member's, each in its own
    // combine mode (5 starts over from a copy of the member's region). Null when the list is
    // empty or the first member gives none.
    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *device) const;
    gdi::RegionPtr getWin32Region() const;
    bool fillWin32Region(devices::Surface *device, int fillPattern, int32_t fillColor) const;
    // The combined region's outline within the first member's shape and the device's visible
    // area, one mil wide.
    bool drawWin32RegionOutline(devices::Surface *device, int fillPattern, int32_t fillColor) const;
    // Every member drawn as an unfilled outline in the given pattern and colour, front first.
    bool drawObjectsOutline(clsDrawContext *context, int32_t drawPattern, int32_t lineColor);

    // ---- Persistence ----
    QString getClassName() const override { return QStringLiteral("clsCollObj"); }
    QString getSaveTag() const override { return QStringLiteral("CollObj"); }
    QString writeObject() const override;
    // The "CollObj" record, or the older "<#OBJECTS:" form when there is no such element.
    bool readObject(const QString &buffer) override;
    void readObjectVerR5(const QString &buffer);

private:
    bool addNamed(int32_t where, clsObjectPtr &object);
    bool hasSelectedMember() const;
    bool isActive(const clsObject *member) const;
    bool alignAccordingToDocument(const clsBoundingBox *documentBounds, int32_t horizontalAlignment,
                                  int32_t verticalAlignment);
    bool alignAccordingToActiveObject(int32_t horizontalAlignment, int32_t verticalAlignment,
                                      const clsBoundingBox *confinementBox);
    bool makeSame(bool width, bool height, const clsBoundingBox *confinementBox,
                  const char *procedure);
    std::vector<clsObjectPtr> getOrderedObjectList(int32_t spacingOption) const;
    std::vector<clsObjectPtr> members() const;
    template <typename Region>
    gdi::RegionPtr combineRegions(Region regionOf, const char *procedure) const;

    clsNamedList m_objects;
    clsObjectPtr m_activeObject;
    std::unique_ptr<clsObject> m_outlineHolder; // reused by drawObjectsOutline
};

using clsCollObjPtr = std::shared_ptr<clsCollObj>;
