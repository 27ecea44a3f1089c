/*
 * Makes and keeps the property dialogs, at most one held per kind. registerPropertyDialogs
 * installs dialogOf as the provider; a lookup returns the held dialog or makes one from the maker
 * table. A held dialog is dropped when it unloads, when the application is about to quit, or on an
 * explicit release.
 */
#include "modPropertyDialogs.h"

#include "PropertyDialog.h"
#include "document/clsObjectGroup.h"
#include "frmCounter.h"
#include "frmDBField.h"
#include "frmDBPicture.h"
#include "frmDate.h"
#include "frmEllipse.h"
#include "frmImage.h"
#include "frmLine.h"
#include "frmObjectGroup.h"
#include "frmPromptedImage.h"
#include "frmPromptedText.h"
#include "frmRectangle.h"
#include "frmText.h"
#include "frmTime.h"
#include "modEditorLaunchers.h"

#include <QCoreApplication>
#include <QPointer>
#include <map>

namespace modPropertyDialogs {
namespace {
using modPropertyEditor::Editor;

// Built on first use, so makers can be added from another library before or after registration.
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

// Shared ownership: an entry keeps its dialog alive until reset, and may be null after an unload.
std::map<Editor, std::shared_ptr<PropertyDialog>> &instances() {
    static std::map<Editor, std::shared_ptr<PropertyDialog>> held;
    return held;
}

std::shared_ptr<IPropertyEditor> dialogOf(Editor editor) {
    auto &held = instances()[editor];
    if (!held) {
        const auto maker = makers().find(editor);
        // A kind without a maker gives null; its slot stays empty, so a maker added later is still
        // found.
        if (maker == makers().end()) return nullptr;
        held = maker->second();
        // The dialog unloads as its opening ends: the next lookup of its kind makes a new one.
        if (PropertyDialog *made = held.get())
            QObject::connect(made, &PropertyDialog::unloaded, [editor, made] {
                // The slot is looked up afresh because the map may have been cleared since. The
                // comparison keeps a late signal from an old dialog from dropping its successor.
                auto &kept = instances()[editor];
                if (kept.get() == made) kept.reset();
            });
    }
    return held;
}
} // namespace

void registerPropertyDialogs() {
    modPropertyEditor::setProvider(dialogOf);
    // The group lives below the label objects and asks for its dialog on its own.
    clsObjectGroup::setPropertyEditorSource(modPropertyEditor::getObjectGroupPropertyEditor);
    // A dialog asked for but never shown must not outlive the application: released when it
    // is about to quit (once per application; Qt makes no unique connection to a function).
    static QPointer<QCoreApplication> connected;
    // The QPointer turns null when its application is destroyed, so a later application is
    // connected again while a repeated call for the same one is not.
    if (auto *app = QCoreApplication::instance(); app && connected != app) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, releaseDialogs);
        connected = app;
    }
    modEditorLaunchers::install();
}

void addDialogMaker(Editor editor, Maker maker) {
    // Replaces an existing maker; a dialog already held stays until it unloads or is released.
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

// The maker table is kept, so registering again brings back the added kinds too.
void unregisterPropertyDialogs() {
    releaseDialogs();
    modPropertyEditor::setProvider(nullptr);
    clsObjectGroup::setPropertyEditorSource(nullptr);
    modEditorLaunchers::uninstall();
}
} // namespace modPropertyDialogs
