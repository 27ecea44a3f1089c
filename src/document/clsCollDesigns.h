// The designs of a document in their order, with one current design; created holding one design
// ("Design 1"), never left empty. Questions go to every design in order and stop at the first
// true answer; moves and rescaling go to every design, colour correction from the last to the
// first; drawing and properties go to the current design. Save tag "Designs".
#pragma once
#include "clsDesign.h"
#include "clsNamedList.h"
#include "foundation/IPersistentObject.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

class clsArrayList;
class clsDBSettings;
class clsDrawContext;
class clsUpdateArea;

class clsCollDesigns : public IPersistentObject {
public:
    clsCollDesigns();
    clsCollDesigns(const clsCollDesigns &) = delete;
    clsCollDesigns &operator=(const clsCollDesigns &) = delete;

    // ---- The list and its current design (positions from 1) ----
    int32_t getCurrentDesignIndex() const { return m_designs.getCurrentItemIndex(); }
    void setCurrentDesignIndex(int32_t position) { m_designs.setCurrentItemIndex(position); }
    clsDesignPtr getCurrentDesign() const;
    void setCurrentDesign(clsDesignPtr design) { m_designs.setCurrentItem(std::move(design)); }
    void setCurrentDesignToNext() { m_designs.setCurrentItemToNext(); }
    void setCurrentDesignToPrevious() { m_designs.setCurrentItemToPrevious(); }
    bool isCurrentDesignAtFront() const { return m_designs.isCurrentItemAtFront(); }
    bool isCurrentDesignAtBack() const { return m_designs.isCurrentItemAtBack(); }
    // Named "Design <n>" when unnamed, added and made current; false for no design.
    bool addDesign(clsDesignPtr design) { return m_designs.addToBottom(std::move(design)); }
    bool addDesignAtPosition(int32_t position, clsDesignPtr design) {
        return m_designs.addItemAtPosition(position, std::move(design));
    }
    clsDesignPtr getDesign(int32_t position) const;
    int32_t getNumberOfDesigns() const { return m_designs.getNumberOfItems(); }
    clsNamedList &getDesignList() { return m_designs; }
    const clsNamedList &getDesignList() const { return m_designs; }
    // False, removing nothing, while fewer than two designs are held.
    bool removeDesign(int32_t position);
    int32_t getDesignPosition(const clsDesign *design) const {
        return m_designs.getItemPosition(design);
    }

    // Deep copy of the other's designs and its current position.
    void assignObject(const clsCollDesigns &other);
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsCollDesigns"); }
    QString getSaveTag() const override { return QStringLiteral("Designs"); }
    // "Designs" holding the design list's "NamedList" record.
    QString writeObject() const override;
    // The list's record, with or without the "Designs" element around it. A record that leaves
    // no design gets one new design.
    bool readObject(const QString &buffer) override;

    // ---- Passed to every design ----
    void move(int32_t xOffset, int32_t yOffset);
    bool rescale(double horizontalFactor, double verticalFactor); // always true
    bool isSerialized() const;
    bool needsSerialUpdate(int32_t sequencePosition) const;
    bool isLinkedWithDB(const clsDBSettings *settings) const;
    bool containsDBField(const QString &fieldName) const;
    bool containsAnyDBField() const;
    bool requiresPrompting() const;
    int32_t getNumberOfPrompts() const;
    // A new list of every design's prompts in design order, duplicates kept.
    std::shared_ptr<clsArrayList> getPrompts() const;
    void correctColors(int32_t oldColor, int32_t newColor);

    // ---- The current design only (neutral answers without one) ----
    bool isTranslucent() const;
    void draw(clsDrawContext *context);
    bool translucentDraw(clsDrawContext *context, std::shared_ptr<clsUpdateArea> &updateArea);
    bool setProperty(int32_t propertyId, const QVariant &value);
    bool isPropertyEditable(int32_t propertyId) const;
    QVariant getProperty(int32_t propertyId) const;
    bool isPropertyTrue(int32_t propertyId) const;

private:
    std::vector<clsDesignPtr> designs() const;
    template <typename Ask> bool anyDesign(Ask ask) const;

    clsNamedList m_designs;
};

using clsCollDesignsPtr = std::shared_ptr<clsCollDesigns>;
