#include "modPropertyDialogs.h"

#include "document/clsCollDesigns.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "foundation/clsArrayList.h"
#include "foundation/modMisc.h"
#include "frmCounter.h"
#include "frmDBField.h"
#include "frmDBPicture.h"
#include "frmDate.h"
#include "frmEllipse.h"
#include "frmImage.h"
#include "frmLine.h"
#include "frmMagStripe.h"
#include "frmObjectGroup.h"
#include "frmPromptedImage.h"
#include "frmPromptedText.h"
#include "frmRectangle.h"
#include "frmSymbols.h"
#include "frmText.h"
#include "frmTime.h"
#include "lwdesigner/dialogs/data/modDialogsData.h"
#include "lwdesigner/editors/ucRTF.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "objects/clsPromptedData.h"

#include <QCoreApplication>
#include <QPointer>
#include <map>

namespace modPropertyDialogs {
namespace {
using modPropertyEditor::Editor;

std::map<Editor, Maker> &makers() {
    static std::map<Editor, Maker> table = {
        {Editor::Line, [] { return std::make_shared<frmLine>(); }},
        {Editor::Rectangle, [] { return std::make_shared<frmRectangle>(); }},
        {Editor::Ellipse, [] { return std::make_shared<frmEllipse>(); }},
        {Editor::Image, [] { return std::make_shared<frmImage>(); }},
        {Editor::ObjectGroup, [] { return std::make_shared<frmObjectGroup>(); }},
        {Editor::Text, [] { return std::make_shared<frmText>(); }},
        {Editor::Counter, [] { return std::make_shared<frmCounter>(); }},
        {Editor::Date, [] { return std::make_shared<frmDate>(); }},
        {Editor::Time, [] { return std::make_shared<frmTime>(); }},
        {Editor::PromptedText, [] { return std::make_shared<frmPromptedText>(); }},
        {Editor::PromptedImage, [] { return std::make_shared<frmPromptedImage>(); }},
        {Editor::DBPicture, [] { return std::make_shared<frmDBPicture>(); }},
        {Editor::DBField, [] { return std::make_shared<frmDBField>(); }},
    };
    return table;
}

std::map<Editor, std::shared_ptr<IPropertyEditor>> &instances() {
    static std::map<Editor, std::shared_ptr<IPropertyEditor>> held;
    return held;
}

// The records of the opener whose dialog is open, for Apply: Apply is pressed inside the dialog,
// which cannot name the caller above this library, so the caller's records are held here only
// while its call runs (a group's member dialogs open inside it and repaint through the same).
const Records *&openRecords() {
    static const Records *open = nullptr;
    return open;
}

class OpenRecords {
public:
    explicit OpenRecords(const Records &records) : m_previous(openRecords()) {
        openRecords() = &records;
    }
    ~OpenRecords() { openRecords() = m_previous; }
    OpenRecords(const OpenRecords &) = delete;
    OpenRecords &operator=(const OpenRecords &) = delete;

private:
    const Records *m_previous;
};

std::shared_ptr<IPropertyEditor> dialogOf(Editor editor) {
    auto &held = instances()[editor];
    if (!held) {
        const auto maker = makers().find(editor);
        if (maker != makers().end()) held = maker->second();
    }
    return held;
}

// The edited object takes the working copy; true when there was one to take.
bool writeBack(IPropertyEditor &dialog) {
    const auto edited = dialog.getOriginalObject();
    const auto current = dialog.fetchCurrentObject();
    if (!edited || !current) return false;
    edited->assignObject(*current);
    edited->setProperty(11, QString());
    return true;
}

std::shared_ptr<clsObject> copyOf(const clsObject &object) {
    auto copy = modClasses::createObject(object.getObjectType());
    if (copy) copy->assignObject(object);
    return copy;
}

} // namespace

void registerPropertyDialogs() {
    modPropertyEditor::setProvider(dialogOf);
    // The group lives below the label objects and asks for its dialog on its own.
    clsObjectGroup::setPropertyEditorSource(modPropertyEditor::getObjectGroupPropertyEditor);
    // A dialog asked for but never shown must not outlive the application: released when it
    // is about to quit (once per application; Qt makes no unique connection to a function).
    static QPointer<QCoreApplication> connected;
    if (auto *app = QCoreApplication::instance(); app && connected != app) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, releaseDialogs);
        connected = app;
    }
    frmImage::setWriteBacks(acceptPropertyEditorChanges, applyPropertyEditorChanges);
    ucRTF::setSymbolLauncher([](ucRTF &editor) { modDialogs::showInsertSymbolDialog(&editor); });
    ucSelectDBField::setInsertDBFieldLauncher(
        [](QWidget *owner, const std::shared_ptr<clsDocument> &document, bool imageFieldsOnly) {
            return modDialogs::showInsertDBFieldDialog(document, imageFieldsOnly, owner);
        });
    ucSelectDBField::setDBSettingsLauncher([](const std::shared_ptr<clsDocument> &document) {
        return modDialogs::showDBSettingsDialog(document);
    });
}

void addDialogMaker(Editor editor, Maker maker) {
    makers()[editor] = std::move(maker);
}

std::vector<Editor> registeredEditors() {
    std::vector<Editor> editors;
    for (const auto &entry : makers()) editors.push_back(entry.first);
    return editors;
}

void releaseDialogs() {
    instances().clear();
}

void forgetDialog(const IPropertyEditor *dialog) {
    for (auto &[editor, held] : instances())
        if (held.get() == dialog) held.reset();
}

void acceptPropertyEditorChanges(IPropertyEditor &dialog) {
    if (!writeBack(dialog)) {
        modMisc::reportError(QStringLiteral("acceptPropertyEditorChanges"), 91);
        return;
    }
    dialog.setAccepted(true);
}

void applyPropertyEditorChanges(IPropertyEditor &dialog) {
    const auto edited = dialog.getOriginalObject();
    if (!edited) {
        modMisc::reportError(QStringLiteral("applyPropertyEditorChanges"), 91);
        return;
    }
    const auto before = copyOf(*edited);
    writeBack(dialog);
    const Records *records = openRecords();
    if (records && records->repaint && before)
        records->repaint(dialog.getDocument(), *before, *edited);
}

bool editObjectProperties(const std::shared_ptr<clsDocument> &document,
                          const std::shared_ptr<clsObject> &object, const Records &records) {
    if (!object) return false;
    if (!object->getPropertyEditor()) return false;
    const auto snapshot = copyOf(*object);
    bool accepted = false;
    {
        const OpenRecords open(records);
        accepted = object->showPropertyEditor(document, false);
    }
    // An Apply followed by Cancel or the close box changed the object too: that change is
    // recorded as well, so it can be undone and is saved.
    const bool changed = snapshot && snapshot->writeObject() != object->writeObject();
    if (!accepted && !changed) return false;
    if (!snapshot || !records.changed) {
        modMisc::reportError(QStringLiteral("frmOUDoc.editObjectProperties"), 91);
        return accepted;
    }
    records.changed(document, *snapshot, object);
    return accepted;
}

bool insertObject(const std::shared_ptr<clsDocument> &document,
                  const std::shared_ptr<clsObject> &object, const Records &records) {
    if (!object || !document) return false;
    // A new prompt proposes a name no prompt of the document has yet.
    if (const auto prompt = std::dynamic_pointer_cast<clsPromptedData>(
            object->getObjectData() ? object->getObjectData()->getPromptedDataProperties()
                                    : nullptr))
        prompt->setFieldName(clsPromptedData::getFreeFieldName(*document->getPrompts()));
    {
        const OpenRecords open(records);
        if (!object->showPropertyEditor(document, true)) return false;
    }
    const auto designs = document->getDesigns();
    const auto design = designs ? designs->getCurrentDesign() : nullptr;
    const auto layers = design ? design->getCurrentLayers() : nullptr;
    const auto layer = layers ? layers->getCurrentLayer() : nullptr;
    const auto objects = layer ? layer->getObjects() : nullptr;
    auto added = object;
    if (!objects || !objects->addObjectAtPosition(1, added)) return false;
    if (records.added)
        records.added(document, object);
    else
        modMisc::reportError(QStringLiteral("insertObject"), 91);
    return true;
}
} // namespace modPropertyDialogs
