/*
 * Builds a new label object of one kind, places it by the label's centred half-size box, shows its
 * property dialog and hands it to the paste routine. The insert commands share insertObject and
 * differ in the type number, the name used in error reports and the Prepare function that
 * positions the object's data. The two commands that start from a picture build their object first
 * and pass it in ready-made. The handlers set up by install look up the active editor at each
 * click and pass it to the command.
 */
#include "modInsertObjects.h"

#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "foundation/clsArrayList.h"
#include "foundation/clsPreferences.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/modCommonDialog.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsDrawProperties.h"
#include "graphics/clsFillProperties.h"
#include "graphics/modPictureBox.h"
#include "images/widgets/modDialogsImages.h"
#include "lwdesigner/docwindow/DocumentEditor.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/shell/modCommands.h"
#include "modEditOperations.h"
#include "objects/clsDBPicture.h"
#include "objects/clsEllipse.h"
#include "objects/clsImage.h"
#include "objects/clsLine.h"
#include "objects/clsPromptedData.h"
#include "objects/clsPromptedImage.h"
#include "objects/clsPromptedText.h"
#include "objects/clsRectangle.h"

#include <QFileInfo>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <functional>

namespace {
using Prepare = std::function<void(clsObject &holder, const clsBoundingBox &box)>;

// Steps 1 to 7 of every command: the default box, the object prepared, its dialog, the paste.
void insertObject(DocumentEditor *editor, int32_t type, const char *name, const Prepare &prepare,
                  clsObjectPtr holder = nullptr) {
    // The menu handlers pass on whatever activeEditor returns, so a null editor has to end here
    // quietly.
    if (!editor || !editor->document()) return;
    try {
        const auto document = editor->document();
        const auto box = modInsertObjects::defaultBox(*document);
        // An object passed in already carries its picture, so a new one is made only when none was
        // given.
        if (!holder) holder = modClasses::createObject(type);
        if (!holder || !holder->getObjectData()) return;
        // Preparing comes before the dialog, so that the dialog opens on an object that already
        // has its place and size.
        prepare(*holder, *box);
        // A new prompt proposes a name no prompt of the document has yet.
        if (const auto prompt = std::dynamic_pointer_cast<clsPromptedData>(
                holder->getObjectData()->getPromptedDataProperties()))
            prompt->setFieldName(clsPromptedData::getFreeFieldName(*document->getPrompts()));
        holder->setObjectName(QString());
        holder->setSelected(true);
        // A false result ends the command before the list is built, so nothing is pasted and the
        // object is released with its last shared pointer.
        if (!holder->showPropertyEditor(document, true)) return;
        // The paste takes a list, so the single object is wrapped in one and also made that list's
        // active object.
        auto list = std::make_shared<clsCollObj>();
        list->addObject(holder);
        list->setActiveObject(holder);
        modEditOperations::pasteObjects(editor, list);
    } catch (...) {
        // The caller's name goes into the report, which tells apart the many commands that run
        // through this one function.
        modMisc::reportError(QString::fromLatin1(name), 5);
    }
}

// The result is a plain pointer into data the holder keeps, so it must not outlive the holder. It
// is null when the data is of another class, and callers test for that before they use it.
template <typename T> T *dataOf(clsObject &holder) {
    return dynamic_cast<T *>(holder.getObjectData().get());
}

// Lines, rectangles and ellipses take the preferred patterns, width and foreground colour.
void preferredOutline(clsDrawProperties &draw) {
    // Without preferences the object keeps the outline values it was created with.
    if (const auto preferences = modMisc::getPreferences()) {
        draw.setDrawPattern(preferences->getDrawPattern());
        draw.setDrawWidth(preferences->getDrawWidth());
        draw.setDrawColor(preferences->getForegroundColor());
    }
}

// A template serves both rectangle and ellipse, as the two offer the same setters without the code
// needing a common base. Fill and outline both take the preferred foreground colour, and the box
// is written straight into the shape's position and size.
template <typename Shape> void prepareShape(clsObject &holder, const clsBoundingBox &box) {
    auto *shape = dataOf<Shape>(holder);
    if (!shape) return;
    if (const auto preferences = modMisc::getPreferences()) {
        shape->getFillProperties()->setFillPattern(preferences->getFillPattern());
        shape->getFillProperties()->setFillColor(preferences->getForegroundColor());
    }
    preferredOutline(*shape->getDrawProperties());
    shape->setLeft(box.getX());
    shape->setTop(box.getY());
    shape->setWidth(box.getWidth());
    shape->setHeight(box.getHeight());
}

// Text kinds: moved so that their top-left corner lands on the box's.
void moveToCorner(clsObject &holder, const clsBoundingBox &box) {
    // The move is relative, so the object's present corner is subtracted from the box's. With the
    // box at 500 and the object at 20, it moves by 480. In the default rounding mode a distance of
    // 2.5 becomes 2 and one of 3.5 becomes 4.
    const auto bounds = holder.getBoundingBox();
    holder.move(int32_t(std::nearbyint(double(box.getX()) - bounds->getX())),
                int32_t(std::nearbyint(double(box.getY()) - bounds->getY())));
}

// Sets the corner and leaves width and height alone, so a barcode keeps the size it was created
// with and an image the size taken from its picture.
template <typename T> void placeCorner(clsObject &holder, const clsBoundingBox &box) {
    if (auto *data = dataOf<T>(holder)) {
        data->setLeft(box.getX());
        data->setTop(box.getY());
    }
}
} // namespace

namespace modInsertObjects {
// Scaling is done on a new box filled from the document's, so the document's own bounds stay as
// they are. A label of 1000 by 600 at 0, 0 gives a box of 500 by 300 at 250, 150.
std::shared_ptr<clsBoundingBox> defaultBox(const clsDocument &document) {
    auto box = std::make_shared<clsBoundingBox>();
    if (const auto bounds = document.getBoundingBox()) box->assignObject(*bounds);
    box->scaleCentered(1, 2);
    return box;
}

void insertLineObject(DocumentEditor *editor) {
    // The line runs along the box's diagonal, from the minimum corner to the maximum one. On a
    // label of 1000 by 600 at 0, 0 that is from 250, 150 to 750, 450.
    insertObject(editor, 0, "insertLineObject", [](clsObject &holder, const clsBoundingBox &box) {
        auto *line = dataOf<clsLine>(holder);
        if (!line) return;
        preferredOutline(*line->getDrawProperties());
        line->setX1(box.getXMin());
        line->setX2(box.getXMax());
        line->setY1(box.getYMin());
        line->setY2(box.getYMax());
    });
}

void insertRectangleObject(DocumentEditor *editor) {
    // The type number and the template argument must name the same kind. If they differ, dataOf
    // returns null and the object reaches its dialog without place, size or preferred colours.
    insertObject(editor, 1, "insertRectangleObject", prepareShape<clsRectangle>);
}

void insertEllipseObject(DocumentEditor *editor) {
    insertObject(editor, 2, "insertEllipseObject", prepareShape<clsEllipse>);
}

void insertBarcodeObject(DocumentEditor *editor) {
    // Only the corner comes from the box here; its width and height are not used.
    insertObject(editor, 7, "insertBarcodeObject", placeCorner<clsBarcode>);
}

void insertBarcode2dObject(DocumentEditor *editor) {
    insertObject(editor, 16, "insertBarcode2dObject", placeCorner<clsBarcode2d>);
}

void insertTextObject(DocumentEditor *editor) {
    // Text kinds are moved as whole objects by their bounding box, where the barcodes have left
    // and top written into their data.
    insertObject(editor, 5, "insertTextObject", moveToCorner);
}
// This command and the three after it differ from the text command only in type number and
// reported name.
void insertDateObject(DocumentEditor *editor) {
    insertObject(editor, 12, "insertDateObject", moveToCorner);
}
void insertTimeObject(DocumentEditor *editor) {
    insertObject(editor, 13, "insertTimeObject", moveToCorner);
}
void insertCounterObject(DocumentEditor *editor) {
    insertObject(editor, 6, "insertCounterObject", moveToCorner);
}
void insertDatabaseFieldObject(DocumentEditor *editor) {
    insertObject(editor, 8, "insertDatabaseFieldObject", moveToCorner);
}

void insertPromptedTextObject(DocumentEditor *editor) {
    insertObject(
        editor, 10, "insertPromptedTextObject", [](clsObject &holder, const clsBoundingBox &box) {
            // The whole box is passed, width and height included, where the other text kinds take
            // only its corner.
            if (auto *text = dataOf<clsPromptedText>(holder))
                text->setInitialBounds(box.getX(), box.getY(), box.getWidth(), box.getHeight());
        });
}

void insertDatabaseImageObject(DocumentEditor *editor) {
    insertObject(editor, 9, "insertDatabaseImageObject",
                 [](clsObject &holder, const clsBoundingBox &box) {
                     auto *picture = dataOf<clsDBPicture>(holder);
                     // The position lies in a separate image properties object. If that is absent,
                     // the object still goes on to its dialog, at the place it was created with.
                     if (!picture || !picture->getImageProperties()) return;
                     picture->getImageProperties()->setLeft(box.getX());
                     picture->getImageProperties()->setTop(box.getY());
                 });
}

void insertPromptedImageObject(DocumentEditor *editor) {
    insertObject(
        editor, 15, "insertPromptedImageObject", [](clsObject &holder, const clsBoundingBox &box) {
            if (auto *image = dataOf<clsPromptedImage>(holder))
                image->setInitialBounds(box.getX(), box.getY(), box.getWidth(), box.getHeight());
        });
}

void insertImageObjectFromPath(const QString &path, DocumentEditor *editor) {
    // An empty path is the normal result of a chooser closed without a choice, so it gives no
    // message.
    if (path.isEmpty() || !editor) return;
    try {
        // The program's one picture loader: every format the chooser offers, at the screen's
        // resolution, a damaged or too large file told by its own message.
        const QImage picture = modPictureBox::loadPictureFromPath(path);
        // The check comes before an object is created, so an unusable picture never opens a
        // property dialog.
        if (!modPictureBox::isValidPicture(picture)) {
            modMisc::reportError(QStringLiteral("insertImageObjectFromPath"), 481);
            return;
        }
        // The object is made here and not in insertObject because the picture must be in it before
        // the dialog opens. If creation fails, image is null as well and the command ends.
        auto holder = modClasses::createObject(4);
        auto *image = holder ? dataOf<clsImage>(*holder) : nullptr;
        if (!image) return;
        // The original picture has to be set before restoreToOriginal, which takes the object's
        // state from it.
        image->setOriginalImage(picture);
        image->setOriginalPath(path);
        image->restoreToOriginal();
        // As a holder is given, insertObject creates no second object, and placeCorner leaves the
        // picture's size as it was restored.
        insertObject(editor, 4, "insertImageObjectFromPath", placeCorner<clsImage>, holder);
    } catch (...) {
        modMisc::reportError(QStringLiteral("insertImageObjectFromPath"), 5);
    }
}

void insertAcquiredImage(DocumentEditor *editor) {
    if (!editor) return;
    try {
        const QImage picture =
            modDialogs::showAcquireImageDialog(QImage(), &editor->host().hostWidget());
        // No picture is the ordinary outcome of a cancelled dialog, so this returns silently,
        // unlike the same check for a file.
        if (!modPictureBox::isValidPicture(picture)) return;
        auto holder = modClasses::createObject(4);
        auto *image = holder ? dataOf<clsImage>(*holder) : nullptr;
        if (!image) return;
        image->setOriginalImage(picture);
        // An acquired picture has no file behind it, so the path is left empty.
        image->setOriginalPath(QString());
        image->restoreToOriginal();
        insertObject(editor, 4, "insertAcquiredImage", placeCorner<clsImage>, holder);
    } catch (...) {
        modMisc::reportError(QStringLiteral("insertAcquiredImage"), 5);
    }
}

namespace {
// From File, Clip Art and Symbol: the chooser in its start folder, then the chosen picture.
void insertImageFromFolder(DocumentEditor *editor, const QString &folder) {
    if (!editor) return;
    QString path;
    try {
        path = modCommonDialog::showSelectImageDialog(QString(), QImage(), folder,
                                                      &editor->host().hostWidget());
    } catch (...) {
        // A chooser that throws is treated like a cancelled one: the empty path makes the insert
        // below do nothing.
        path.clear();
    }
    // The chosen file's folder is stored before the picture is loaded, so it is remembered even
    // when loading then fails.
    if (!path.isEmpty())
        if (const auto preferences = modMisc::getPreferences())
            preferences->setWorkingDirectory(QFileInfo(path).absolutePath());
    insertImageObjectFromPath(path, editor);
}

// Both install and uninstall walk this table, so a command added here is registered and removed
// without further changes.
const std::pair<const char *, void (*)(DocumentEditor *)> kSingle[] = {
    {"ObjectsLine_Click", insertLineObject},
    {"ObjectsRect_Click", insertRectangleObject},
    {"ObjectsEllipse_Click", insertEllipseObject},
    {"ObjectsBarcode_Click", insertBarcodeObject},
    {"ObjectsBarcode2d_Click", insertBarcode2dObject}};
// The Text submenu's entries by index (1 and 5 are separators).
void (*const kText[])(DocumentEditor *) = {
    insertTextObject,    nullptr, insertDateObject,          insertTimeObject,
    insertCounterObject, nullptr, insertDatabaseFieldObject, insertPromptedTextObject};
} // namespace

void install() {
    for (const auto &[name, command] : kSingle)
        modCommands::installHandler(QString::fromLatin1(name), [command](int) {
            // The editor is looked up at the click and not at installation, because the active
            // window changes while the handler stays.
            command(modDocumentManagement::activeEditor());
        });
    modCommands::installHandler(QStringLiteral("ObjectsText_Click"), [](int index) {
        // The table is indexed directly by the menu index, so its order must match the submenu.
        // Index 4 runs the counter command, 1 and 5 hit null entries, and 8 lies past the end; the
        // last three do nothing.
        if (index >= 0 && index < int(std::size(kText)) && kText[index])
            kText[index](modDocumentManagement::activeEditor());
    });
    modCommands::installHandler(QStringLiteral("ObjectsImage_Click"), [](int index) {
        DocumentEditor *editor = modDocumentManagement::activeEditor();
        // The three folder entries differ only in where the chooser starts. Index 4 matches none
        // of these tests and does nothing.
        if (index == 0) insertImageFromFolder(editor, QString());
        if (index == 1) insertImageFromFolder(editor, modFilePaths::getClipArtFolder());
        if (index == 2) insertImageFromFolder(editor, modFilePaths::getSymbolsFolder());
        if (index == 3) insertAcquiredImage(editor);
        if (index == 5) insertDatabaseImageObject(editor);
        if (index == 6) insertPromptedImageObject(editor);
    });
}

void uninstall() {
    // The names must equal those used in install, or a handler would stay registered.
    for (const auto &[name, command] : kSingle)
        modCommands::removeHandler(QString::fromLatin1(name));
    modCommands::removeHandler(QStringLiteral("ObjectsText_Click"));
    modCommands::removeHandler(QStringLiteral("ObjectsImage_Click"));
}
} // namespace modInsertObjects
