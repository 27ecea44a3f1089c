/*
 * Edits the name and layout of one product and stores it in the template library when the mode
 * asks for it. One of the initializeValues methods must run first: it sets the library, remembers
 * the stored name or the category, loads the data and sets the OK button's caption. cmdOk_Click
 * reads that caption back to decide between adding, updating and merely accepting. The dialog
 * closes only when the chosen path succeeds; a refused name puts the focus back on the name box.
 */
#include "frmLabelProduct.h"
#include "text/modL10.h"

#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "frmItemList.h"
#include "modLibraryNames.h"
#include "platform/ui/HelpService.h"
#include "text/modCaptions.h"
#include "text/modMSGTemplate.h"
#include "text/widgets/modL10Forms.h"

namespace {
const QString kCustomTemplates = QStringLiteral("Custom Templates");

// The wait cursor while the library is asked or changed.
struct WaitCursor {
    WaitCursor() { pointer.showWaitingState(); }
    clsMousePointer pointer;
};
} // namespace

frmLabelProduct::frmLabelProduct(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    ui.chkAddToCustom->setVisible(false);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdCopyDataFrom, &QPushButton::clicked, this, [this] { cmdCopyDataFrom_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    ui.txtName->setFocus();
    modL10::localizeForm(this);
    modL10::localizeControls(ui.ucltProductData->getControls());
}

frmLabelProduct::~frmLabelProduct() = default;

// Converts what the box shows into the library's name, so the checks and the storing below compare
// library names and not translations.
QString frmLabelProduct::getProductName() const {
    return modLibraryNames::productNameOf(ui.txtName->text().trimmed());
}

void frmLabelProduct::focusName() {
    ui.txtName->setFocus();
    ui.txtName->selectAll();
}

void frmLabelProduct::initializeValuesForAdd(int32_t templateBase, const QString &categoryName) {
    WaitCursor wait;
    m_manager.setTemplateBase(templateBase);
    // A new product has no stored name, and the null description below loads the default layout.
    m_storedName.clear();
    m_categoryName = categoryName.trimmed();
    loadProductData(nullptr);
    setDialogMode(modCaptions::getAddCaption());
    setWindowTitle(modCaptions::getAddTemplateCaption());
}

void frmLabelProduct::initializeValuesForEdit(const QString &productName, int32_t templateBase) {
    WaitCursor wait;
    m_manager.setTemplateBase(templateBase);
    const clsTemplateInfoPtr stored = m_manager.getLabelData(productName);
    // A product the library does not return leaves the name, the layout and the mode as they were.
    if (!stored) return;
    m_storedName = stored->getProductName();
    setDialogMode(modCaptions::getUpdateCaption());
    loadProductData(stored.get());
    setWindowTitle(modCaptions::getEditCaption(modLibraryNames::shownProductName(m_storedName)));
}

// Loads the original as for an edit and then switches the mode to Add. The name box therefore
// starts with the original's name, and addNewProduct refuses it as long as a product of that name
// exists.
void frmLabelProduct::initializeValuesForDuplication(const QString &productName,
                                                     int32_t templateBase,
                                                     const QString &categoryName) {
    initializeValuesForEdit(productName, templateBase);
    m_categoryName = categoryName.trimmed();
    setDialogMode(modCaptions::getAddCaption());
    setWindowTitle(
        modCaptions::getDuplicateCaption(modLibraryNames::shownProductName(productName)));
}

void frmLabelProduct::initializeValuesForCustomize(const clsTemplateInfo *templateInfo,
                                                   int32_t templateBase) {
    if (!templateInfo) return;
    WaitCursor wait;
    m_manager.setTemplateBase(templateBase);
    m_storedName = templateInfo->getProductName();
    // The category matters only if the user ticks the box to keep the stock, as addNewProduct then
    // files the product there.
    m_categoryName = kCustomTemplates;
    setDialogMode(modCaptions::getOkCaption());
    setWindowTitle(
        modCaptions::getCustomizeCaption(modLibraryNames::shownProductName(m_storedName)));
    loadProductData(templateInfo);
}

void frmLabelProduct::loadProductData(const clsTemplateInfo *templateInfo) {
    if (!templateInfo) {
        ui.txtName->setText(modL10::localizeString(QStringLiteral("New Template")));
        const clsTemplateInfo defaults;
        ui.ucltProductData->setTemplateInfo(&defaults);
    } else {
        ui.txtName->setText(modLibraryNames::shownProductName(templateInfo->getProductName()));
        ui.ucltProductData->setTemplateInfo(templateInfo);
    }
    ui.ucltProductData->setDisplayUnit(1);
    ui.ucltProductData->resetUI();
    focusName();
}

// The caption is also the mode that cmdOk_Click compares, so it has to be one of the modCaptions
// texts and must not be reworded elsewhere.
void frmLabelProduct::setDialogMode(const QString &caption) {
    ui.cmdOk->setText(caption);
    const bool customise = caption == modCaptions::getOkCaption();
    ui.cmdCopyDataFrom->setVisible(!customise);
    ui.chkAddToCustom->setVisible(customise);
}

// Builds a fresh object on each call, so the caller can keep it after the dialog changes. On an
// error the result is a default description, not null.
clsTemplateInfoPtr frmLabelProduct::getProductInfo() const {
    auto info = std::make_shared<clsTemplateInfo>();
    try {
        info->assignObject(*ui.ucltProductData->getTemplateInfo());
        info->setProductName(getProductName());
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmLabelProduct.getProductInfo"), 5);
        return std::make_shared<clsTemplateInfo>();
    }
    return info;
}

void frmLabelProduct::cmdCopyDataFrom_Click() {
    QString product;
    if (!showItemListDialog(product, m_manager.getTemplateBase(), this)) return;
    // The picked product replaces the text in the name box as well as the layout. m_storedName is
    // untouched, so Update still changes the product the dialog was opened for.
    if (const clsTemplateInfoPtr info = m_manager.getLabelData(product))
        loadProductData(info.get());
}

void frmLabelProduct::cmdOk_Click() {
    if (getProductName().isEmpty()) {
        modMSGTemplate::showEnterProductNameMsg();
        focusName();
        return;
    }
    if (!ui.ucltProductData->validateLayout()) return;
    const QString caption = ui.cmdOk->text();
    // Stays true for "Ok" without the tick: nothing is stored, and the caller reads the layout
    // through getProductInfo.
    bool accepted = true;
    if (caption == modCaptions::getAddCaption() ||
        caption == modCaptions::getAddDuplicateCaption()) {
        accepted = addNewProduct();
    } else if (caption == modCaptions::getUpdateCaption()) {
        accepted = updateExistingProduct(m_storedName);
    } else if (caption == modCaptions::getOkCaption()) {
        if (ui.chkAddToCustom->isChecked()) {
            if (m_manager.isProductPresent(getProductName())) {
                // Declining the overwrite skips the update and keeps the dialog open. The product
                // is updated under its own name, so the rename check in updateExistingProduct does
                // not apply.
                accepted = modMSGTemplate::showOverwriteProductMsg(
                               modLibraryNames::shownProductName(getProductName())) &&
                           updateExistingProduct(getProductName());
            } else {
                accepted = addNewProduct();
            }
        }
    }
    if (!accepted) return;
    m_exitStatus = true;
    accept();
}

// Answers whether the name is free and tells the user why if it is not. An error counts as no, so
// nothing is added on a doubtful check.
bool frmLabelProduct::proceedToAddNewProduct(const QString &name) {
    try {
        if (m_manager.isReservedWord(name)) {
            modMSGTemplate::showCannotAddReservedWordMsg(name);
            return false;
        }
        if (m_manager.isProductPresent(name)) {
            modMSGTemplate::showProductExistsMsg();
            return false;
        }
        return true;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmLabelProduct.proceedToAddNewProduct"), 5);
        return false;
    }
}

bool frmLabelProduct::addNewProduct() {
    try {
        WaitCursor wait;
        if (!proceedToAddNewProduct(getProductName())) {
            focusName();
            return false;
        }
        const clsTemplateInfoPtr info = getProductInfo();
        if (!m_manager.addProduct(info.get())) {
            focusName();
            return false;
        }
        // These two names are compared in the user's language, so the category passed in must be
        // the localized text. No product is filed under them; the user is just told that it was
        // added.
        if (m_categoryName == modL10::localizeString(QStringLiteral("Unassigned Products")) ||
            m_categoryName == modL10::localizeString(QStringLiteral("All Products"))) {
            modMSGTemplate::showProductAddedMsg();
        } else if (!m_categoryName.isEmpty()) {
            // The product is already in the library at this point, so a failure to file it is
            // reported but the method still returns true.
            if (!m_manager.addProductInCategory(m_categoryName, info->getProductName()))
                modMSGTemplate::showProductAddedCategoryErrorMsg(info->getProductName(),
                                                                 m_categoryName);
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool frmLabelProduct::updateExistingProduct(const QString &storedName) {
    try {
        WaitCursor wait;
        const QString name = getProductName();
        if (m_manager.isReservedWord(name)) {
            modMSGTemplate::showReservedProductNameMsg(name);
            focusName();
            return false;
        }
        if (!m_manager.isProductPresent(storedName)) {
            modMSGTemplate::showProductNameNotFoundMsg();
            focusName();
            return false;
        }
        // The name may stay the same, but a new one must be free. With "A" stored, typing "A"
        // skips this test, while typing "B" is refused if "B" exists.
        if (name != storedName && m_manager.isProductPresent(name)) {
            modMSGTemplate::showProductNameExistsMsg();
            focusName();
            return false;
        }
        const clsTemplateInfoPtr info = getProductInfo();
        // The old name is passed along because the description already carries the new one.
        if (!m_manager.updateProduct(info.get(), storedName)) {
            focusName();
            return false;
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void frmLabelProduct::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}
