/*
 * Edits a picture whose source is a text with database field tags, together with its image
 * settings. The field panel is filled from the edited object, while the image panel works on the
 * working copy's image. Ok and Apply go on to the base class only after isValidData has accepted
 * the field text; otherwise the dialog stays open with nothing written.
 */
#include "frmDBPicture.h"

#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "lwdesigner/controls/ucHyperlink.h"
#include "lwdesigner/editors/ucImageProperties.h"
#include "lwdesigner/editors/ucSelectDBField.h"
#include "objects/clsDBPicture.h"
#include "objects/clsImage.h"
#include "objects/modDBRTF.h"
#include "text/modMSGDB.h"

#include <QAbstractButton>

frmDBPicture::frmDBPicture(QWidget *parent) : PropertyDialog(kObjectType, kHelpContext, parent) {
    ui.setupUi(this);
    ui.ucSelectDBField1->setLbwSFDataCaption(QStringLiteral("image data or complete image path"));
    ui.ucSelectDBField1->setLbwMFDataCaption(QStringLiteral("complete image path"));
    ui.ucHyperlink1->setLbwContextID(151);
    ui.ucHyperlink2->setLbwContextID(152);
    // The two links under the options explain one option each.
    ui.ucHyperlink1->setCaptionControl(ui.ucSelectDBField1->fieldSourceOption(0));
    ui.ucHyperlink2->setCaptionControl(ui.ucSelectDBField1->fieldSourceOption(1));
    connectButtons(ui.cmdOK, ui.cmdCancel, ui.cmdApply, ui.cmdHelp, ui.SSTab1);
}

void frmDBPicture::writeValuesToUI(const std::shared_ptr<ILabelObject> &object) {
    const auto picture = std::dynamic_pointer_cast<clsDBPicture>(object);
    if (!picture) return;
    auto document = m_document;
    ui.ucSelectDBField1->setControlData(document, 1, picture->getDBText());
    // A document that comes back from the panel is taken over only if the dialog had none. This
    // has to precede displayUnit, which reads m_document and gives 0 without one.
    if (!m_document) m_document = document;
    ui.ucImageProperties1->setDisplayUnit(displayUnit());
    // The panel edits the image it is given: the working copy's, never the edited object's.
    const auto working =
        m_working ? std::dynamic_pointer_cast<clsDBPicture>(m_working->getObjectData()) : nullptr;
    auto *image = working ? dynamic_cast<clsImage *>(working->getImageProperties()) : nullptr;
    if (!image) return;
    // Shares ownership of the working copy's data while pointing at the image inside it, so the
    // image can't vanish while the panel holds it.
    std::shared_ptr<clsImage> held(working, image);
    ui.ucImageProperties1->setImageObject(held);
}

void frmDBPicture::readValuesFromUI(const std::shared_ptr<ILabelObject> &object) {
    const auto picture = std::dynamic_pointer_cast<clsDBPicture>(object);
    if (!picture) return;
    // Trimmed just as in isValidData, so the text stored is the text that was checked.
    picture->setDBText(modStringHandler::trimWhitespace(ui.ucSelectDBField1->getDBText()));
    // Without an image from the panel, the picture keeps its present image settings.
    if (const auto image = ui.ucImageProperties1->getImageObject())
        picture->setImageProperties(image.get());
}

// The text must contain a field tag, and a binary field must be the whole text. If Photo is binary
// and Name is not, "<<Photo>>" passes, "<<Name>>.jpg" passes and "<<Photo>>.jpg" is refused with a
// message.
bool frmDBPicture::isValidData() {
    try {
        const QString text = modStringHandler::trimWhitespace(ui.ucSelectDBField1->getDBText());
        const clsDBSettings *settings = clsDocumentDBSettings::settingsOf(m_document.get());
        const std::shared_ptr<IDBRecords> records =
            settings ? settings->getDBRecordsetForPrinting() : nullptr;
        // An empty tag names no field: "<<>>" alone is no field either.
        if (!modDBRTF::containsDBFieldTags(text)) {
            modMSGDB::showNoMergedFieldMsg();
            return false;
        }
        if (!modDBRTF::containsBinaryField(text, records.get())) return true;
        if (modDBRTF::isSingleDBFieldTag(text)) return true;
        modMSGDB::showBinaryMergedFieldMsg();
        return false;
    } catch (const std::exception &) {
        // A standard exception while the records are read counts as invalid, so it keeps the
        // dialog open and doesn't escape into Qt's event handling.
        modMisc::reportError(QStringLiteral("frmDBPicture.isValidData"), 5);
        return false;
    }
}

void frmDBPicture::cmdOk_Click() {
    if (isValidData()) PropertyDialog::cmdOk_Click();
}

// Apply needs the same check as Ok, because it writes to the edited object too.
void frmDBPicture::cmdApply_Click() {
    if (isValidData()) PropertyDialog::cmdApply_Click();
}
