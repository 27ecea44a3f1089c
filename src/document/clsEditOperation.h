// One undoable change of a document: its kind (1 add layer, 2 delete layer, 3 modify layer,
// 4 reposition layer, 5 add object, 6 delete object, 7 modify object, 8 reposition object,
// 9 rescale document), where it happened (design, side, 1-based layer and object positions)
// and deep copies of the states before and after. The record owns its copies; the document it
// belongs to owns the history, so the record refers to the document without owning it.
// Records live in memory only.
#pragma once
#include "IDocumentModel.h"
#include "clsCollLayers.h"
#include "clsLayer.h"
#include "clsObject.h"
#include "foundation/IPersistentObject.h"

#include <cstdint>
#include <memory>

class clsUpdateArea;

class clsEditOperation : public IPersistentObject {
public:
    using DocumentRef = std::shared_ptr<IDocumentModel>;
    using StatePtr = std::shared_ptr<IPersistentObject>;

    clsEditOperation() { initializeObject(); }

    // ---- The sixteen fields ----
    int32_t getOperationType() const { return m_type; }
    void setOperationType(int32_t type) { m_type = type; }
    DocumentRef getDocument() const { return m_document.lock(); }
    void setDocument(const DocumentRef &document) { m_document = document; }
    int32_t getDesignIndex() const { return m_designIndex; }
    void setDesignIndex(int32_t v) { m_designIndex = v; }
    int32_t getDesignSide() const { return m_designSide; }
    void setDesignSide(int32_t v) { m_designSide = v; }
    int32_t getOldLayerPosition() const { return m_oldLayerPosition; }
    void setOldLayerPosition(int32_t v) { m_oldLayerPosition = v; }
    int32_t getNewLayerPosition() const { return m_newLayerPosition; }
    void setNewLayerPosition(int32_t v) { m_newLayerPosition = v; }
    int32_t getOldObjectPosition() const { return m_oldObjectPosition; }
    void setOldObjectPosition(int32_t v) { m_oldObjectPosition = v; }
    int32_t getNewObjectPosition() const { return m_newObjectPosition; }
    void setNewObjectPosition(int32_t v) { m_newObjectPosition = v; }
    clsLayerPtr getOldLayerState() const { return m_oldLayer; }
    void setOldLayerState(clsLayerPtr v) { m_oldLayer = std::move(v); }
    clsLayerPtr getNewLayerState() const { return m_newLayer; }
    void setNewLayerState(clsLayerPtr v) { m_newLayer = std::move(v); }
    clsObjectPtr getOldObjectState() const { return m_oldObject; }
    void setOldObjectState(clsObjectPtr v) { m_oldObject = std::move(v); }
    clsObjectPtr getNewObjectState() const { return m_newObject; }
    void setNewObjectState(clsObjectPtr v) { m_newObject = std::move(v); }
    StatePtr getOldPageSettings() const { return m_oldPageSettings; }
    void setOldPageSettings(StatePtr v) { m_oldPageSettings = std::move(v); }
    StatePtr getNewPageSettings() const { return m_newPageSettings; }
    void setNewPageSettings(StatePtr v) { m_newPageSettings = std::move(v); }
    StatePtr getOldDesigns() const { return m_oldDesigns; }
    void setOldDesigns(StatePtr v) { m_oldDesigns = std::move(v); }
    StatePtr getNewDesigns() const { return m_newDesigns; }
    void setNewDesigns(StatePtr v) { m_newDesigns = std::move(v); }

    // ---- Defining: each stores copies of the states its type uses ----
    void defineOperationAddLayer(const DocumentRef &document, int32_t designIndex,
                                 int32_t designSide, const clsLayer *newLayer,
                                 int32_t newLayerPosition);
    void defineOperationDeleteLayer(const DocumentRef &document, int32_t designIndex,
                                    int32_t designSide, const clsLayer *oldLayer,
                                    int32_t oldLayerPosition);
    void defineOperationModifyLayer(const DocumentRef &document, int32_t designIndex,
                                    int32_t designSide, const clsLayer *oldLayer,
                                    const clsLayer *newLayer, int32_t layerPosition);
    void defineOperationRepositionLayer(const DocumentRef &document, int32_t designIndex,
                                        int32_t designSide, int32_t oldLayerPosition,
                                        int32_t newLayerPosition);
    // The command added the object at the front of the layer: object position 1.
    void defineOperationAddObject(const DocumentRef &document, int32_t designIndex,
                                  int32_t designSide, int32_t layerPosition,
                                  const clsObject *newObject);
    void defineOperationDeleteObject(const DocumentRef &document, int32_t designIndex,
                                     int32_t designSide, int32_t layerPosition,
                                     const clsObject *oldObject, int32_t oldObjectPosition);
    void defineOperationModifyObject(const DocumentRef &document, int32_t designIndex,
                                     int32_t designSide, int32_t layerPosition,
                                     const clsObject *oldObject, const clsObject *newObject,
                                     int32_t objectPosition);
    void defineOperationRepositionObject(const DocumentRef &document, int32_t designIndex,
                                         int32_t designSide, int32_t layerPosition,
                                         int32_t oldObjectPosition, int32_t newObjectPosition);
    // Copies of the page settings and design lists before and after (made by class name).
    void defineOperationRescaleDocument(const DocumentRef &document,
                                        const IPersistentObject *oldPageSettings,
                                        const IPersistentObject *newPageSettings,
                                        const IPersistentObject *oldDesigns,
                                        const IPersistentObject *newDesigns);

    // The area to repaint after the change (asked right after recording); document size in
    // mils for the whole-label kinds.
    std::shared_ptr<clsUpdateArea> getUpdatedArea(int32_t documentWidth,
                                                  int32_t documentHeight) const;
    // Each false when a step failed (steps done stay done, except that an object or layer
    // whose re-insertion fails goes back where it was); false for an undefined type.
    bool undoOperation();
    bool redoOperation();

    // All sixteen fields; the states and the document are shared with the other record.
    void assignObject(const clsEditOperation &other);
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsEditOperation"); }
    QString getSaveTag() const override { return QStringLiteral("EditOperation"); }
    // Records are never written or read.
    QString writeObject() const override { return QString(); }
    bool readObject(const QString &) override { return true; }
    // Empties the document reference and the eight states; type and positions stay.
    void initializeObject();

private:
    void defineCommon(int32_t type, const DocumentRef &document, int32_t designIndex,
                      int32_t designSide, int32_t oldLayer, int32_t newLayer, int32_t oldObject,
                      int32_t newObject);
    std::shared_ptr<clsCollLayers> sideLayers() const;
    std::shared_ptr<clsCollObj> layerObjects(int32_t layerPosition) const;
    bool insertLayer(const clsLayerPtr &state, int32_t position);
    bool removeLayer(int32_t position);
    bool replaceLayer(int32_t position, const clsLayerPtr &state);
    bool moveLayer(int32_t from, int32_t to);
    bool insertObject(int32_t layerPosition, int32_t objectPosition, const clsObjectPtr &state);
    bool removeObject(int32_t layerPosition, int32_t objectPosition);
    bool replaceObject(int32_t layerPosition, int32_t objectPosition, const clsObjectPtr &state);
    bool moveObject(int32_t fromLayer, int32_t fromObject, int32_t toLayer, int32_t toObject);
    bool rescale(const StatePtr &pageSettings, const StatePtr &designs);

    int32_t m_type = 0;
    std::weak_ptr<IDocumentModel> m_document;
    int32_t m_designIndex = 0;
    int32_t m_designSide = 0;
    int32_t m_oldLayerPosition = 0;
    int32_t m_newLayerPosition = 0;
    int32_t m_oldObjectPosition = 0;
    int32_t m_newObjectPosition = 0;
    clsLayerPtr m_oldLayer;
    clsLayerPtr m_newLayer;
    clsObjectPtr m_oldObject;
    clsObjectPtr m_newObject;
    StatePtr m_oldPageSettings;
    StatePtr m_newPageSettings;
    StatePtr m_oldDesigns;
    StatePtr m_newDesigns;
};

using clsEditOperationPtr = std::shared_ptr<clsEditOperation>;
