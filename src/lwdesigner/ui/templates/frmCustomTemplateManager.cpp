/*
 * Lists the custom label products beside a page preview of the current one, and lets the user add,
 * edit, duplicate, delete, import and export them. The button handlers pass the work to a dialog
 * or to m_manager; whatever changes the products then refills the list and draws the preview
 * again. Refilling happens under a lock on m_events, which silences lstProducts_Click, so code
 * that refills must redraw the preview and refresh the buttons itself. Items may show a translated
 * name, so products are looked up by the name modLibraryNames reads from the item, not by its
 * text. initializeValues has to run before the dialog is shown.
 */
#include "frmCustomTemplateManager.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "foundation/modUtilities.h"
#include "frmExportTemplates.h"
#include "frmLabelProduct.h"
#include "modLibraryNames.h"
#include "modTemplateFiles.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modMSGTemplate.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

namespace {
// One spelling for adding, duplicating and importing, so that new products from all three are
// given the same name here.
const QString kCustomTemplates = QStringLiteral("Custom Templates");
} // namespace

frmCustomTemplateManager::frmCustomTemplateManager(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // This replaces the whole set of window flags, so a button not named here is gone. It is done
    // before the first show, because changing the flags of a visible window hides it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    connect(ui.cmdAddProduct, &QPushButton::clicked, this, [this] { cmdAddProduct_Click(); });
    connect(ui.cmdEditProduct, &QPushButton::clicked, this, [this] { cmdEditProduct_Click(); });
    connect(ui.cmdDuplicateProduct, &QPushButton::clicked, this,
            [this] { cmdDuplicateProduct_Click(); });
    connect(ui.cmdDeleteProduct, &QPushButton::clicked, this, [this] { cmdDeleteProduct_Click(); });
    connect(ui.cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
    connect(ui.cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(ui.cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.lstProducts, &QListWidget::itemClicked, this, [this] { lstProducts_Click(); });
    // Both signals are needed: the arrow keys move the current row without a click, and a
    // Ctrl+click can change the selection without moving the current row. A plain click on another
    // row runs the handler twice, which only repeats the same drawing.
    connect(ui.lstProducts, &QListWidget::currentRowChanged, this, [this] { lstProducts_Click(); });
    // Close is both the default and the cancel button.
    ui.cmdClose->setDefault(true);
    modL10::localizeForm(this);
}

frmCustomTemplateManager::~frmCustomTemplateManager() = default;

void frmCustomTemplateManager::initializeValues() {
    m_manager.setTemplateBase(1);
    fillBoxWithCustomProducts(QString());
    // The fill ran with events locked, so no signal has drawn the preview yet.
    previewCurrentProduct();
}

void frmCustomTemplateManager::fillBoxWithCustomProducts(const QString &productName) {
    try {
        clsMousePointer pointer;
        pointer.showWaitingState();
        // Clearing and filling moves the current row, and each move would otherwise load a product
        // and draw its preview. The lock lasts to the end of the try block, so the selection
        // change below is silent too.
        clsEventLock lock(m_events);
        QtListControl list(ui.lstProducts);
        m_manager.fillBoxWithAllProducts(&list, productName);
        // The library's own stock is shown in the language; every action reads the English
        // name each item keeps.
        modLibraryNames::showProductNames(ui.lstProducts);
        // The item made current is the one selected.
        if (QListWidgetItem *current = ui.lstProducts->currentItem()) {
            // Edit and Duplicate are enabled only when exactly one item is selected, so leftovers
            // are cleared before the current item is selected.
            ui.lstProducts->clearSelection();
            current->setSelected(true);
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmCustomTemplateManager.fillBoxWithCustomProducts"),
                             5);
    }
}

void frmCustomTemplateManager::previewLabelLayout(const clsTemplateInfo *templateInfo) {
    try {
        // A null description is drawn as a default-constructed one, so with no product the preview
        // shows the default page.
        const clsTemplateInfo defaults;
        const clsTemplateInfo &shown = templateInfo ? *templateInfo : defaults;
        const QImage picture = shown.generatePagePreview(false, -1, -1, false, false);
        if (picture.isNull()) {
            ui.imgPreview->clear();
            return;
        }
        // Leaves a border inside the frame: contents of 216 by 324 give an area of 200 by 300, and
        // a picture of 850 by 1100 is then scaled to about 200 by 258. If the frame is too small
        // for the border, the former picture stays.
        const QSize area = ui.fraPreview->contentsRect().size() - QSize(16, 24);
        if (area.width() > 0 && area.height() > 0)
            ui.imgPreview->setPixmap(QPixmap::fromImage(
                picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmCustomTemplateManager.previewLabelLayout"), 5);
    }
}

void frmCustomTemplateManager::previewCurrentProduct() {
    const QListWidgetItem *item = ui.lstProducts->currentItem();
    // With no current item this passes null on, and previewLabelLayout falls back to its defaults.
    const clsTemplateInfoPtr templateInfo =
        item ? m_manager.getLabelData(modLibraryNames::nameOf(item)) : clsTemplateInfoPtr();
    previewLabelLayout(templateInfo.get());
}

void frmCustomTemplateManager::lstProducts_Click() {
    try {
        // While a refill holds the lock the list is half built, so neither preview nor buttons
        // follow it.
        if (m_events->areEventsLocked()) return;
        QtListControl list(ui.lstProducts);
        if (!modUtilities::isListIndexValid(&list)) return;
        previewCurrentProduct();
        refreshProductUIButtons();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmCustomTemplateManager.lstProducts_Click"), 5);
    }
}

// Edit and Duplicate work on a single product, Delete and Export on one or more. An empty list
// turns all four off.
void frmCustomTemplateManager::refreshProductUIButtons() {
    const int n = ui.lstProducts->count();
    const int s = static_cast<int>(ui.lstProducts->selectedItems().size());
    ui.cmdEditProduct->setEnabled(n > 0 && s == 1);
    ui.cmdDuplicateProduct->setEnabled(n > 0 && s == 1);
    ui.cmdDeleteProduct->setEnabled(n > 0 && s > 0);
    ui.cmdExport->setEnabled(n > 0 && s > 0);
}

// The common course of add, edit and duplicate, which differ only in how prepare fills the dialog
// before it runs. procedure is the name an error is reported under, so a failure inside prepare or
// the dialog is put down to the action the user chose.
template <class Prepare>
void frmCustomTemplateManager::runLabelProduct(Prepare prepare, const char *procedure) {
    try {
        frmLabelProduct dialog(this);
        prepare(dialog);
        common::runDialog(dialog);
        // A dialog left without success changes neither the list nor the preview.
        if (!dialog.getExitStatus()) return;
        const QString name = dialog.getProductName();
        // The name is read back from the dialog, since the user may have typed a new one; the
        // refilled list then asks for that product as the current one.
        fillBoxWithCustomProducts(name);
        const clsTemplateInfoPtr templateInfo = m_manager.getLabelData(name);
        previewLabelLayout(templateInfo.get());
    } catch (const std::exception &) {
        modMisc::reportError(QString::fromLatin1(procedure), 5);
    }
}

void frmCustomTemplateManager::addProduct() {
    runLabelProduct([](frmLabelProduct &d) { d.initializeValuesForAdd(1, kCustomTemplates); },
                    "frmCustomTemplateManager.addProduct");
}

void frmCustomTemplateManager::editProduct() {
    // value(0) gives an empty name when nothing is selected, where indexing the list would fail.
    const QString product = modLibraryNames::selectedNames(ui.lstProducts).value(0);
    runLabelProduct([&](frmLabelProduct &d) { d.initializeValuesForEdit(product, 1); },
                    "frmCustomTemplateManager.editProduct");
}

void frmCustomTemplateManager::duplicateProduct() {
    const QString product = modLibraryNames::selectedNames(ui.lstProducts).value(0);
    // The lambda can hold product by reference because runLabelProduct calls it and finishes
    // before this method returns.
    runLabelProduct(
        [&](frmLabelProduct &d) { d.initializeValuesForDuplication(product, 1, kCustomTemplates); },
        "frmCustomTemplateManager.duplicateProduct");
}

void frmCustomTemplateManager::deleteProducts() {
    try {
        clsMousePointer pointer;
        pointer.showWaitingState();
        QtListControl list(ui.lstProducts);
        // The names are copied out before anything is deleted, so the loop below does not depend
        // on the list's selection.
        const QStringList names = modLibraryNames::selectedNames(ui.lstProducts);
        if (names.isEmpty()) return;
        // The waiting pointer is taken away while the question is on the screen and comes back for
        // the deleting itself.
        pointer.showNormalState();
        if (!modMSGTemplate::showDeleteCustomProductsMsg(QStringLiteral("Custom Template Manager")))
            return;
        pointer.showWaitingState();
        for (const QString &name : names) m_manager.deleteProduct(name);
        {
            clsEventLock lock(m_events);
            // The follow-up item has to be read before the refill: the list still holds the old
            // rows, deleted ones included, and the index counts in those rows.
            const QString next = modLibraryNames::nameOf(
                ui.lstProducts->item(modUtilities::getNextSelectionIndex(&list)));
            fillBoxWithCustomProducts(next);
        }
        // Outside the lock's block, and needed because the refill could not trigger the preview.
        previewCurrentProduct();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmCustomTemplateManager.deleteProducts"), 5);
    }
}

void frmCustomTemplateManager::exportSelectedProducts() {
    try {
        QStringList names = modLibraryNames::selectedNames(ui.lstProducts);
        if (names.isEmpty()) return;
        const auto files = showExportTemplatesDialog(names, this);
        // Names and files are matched by position, so a differing count means they cannot be
        // paired and nothing is exported.
        if (!files || files->size() != names.size()) return;
        modTemplateFiles::exportProducts(m_manager, names, *files);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmCustomTemplateManager.exportSelectedProducts"), 5);
    }
}

// A cancelled file choice and an error both come back as an empty list, so importProducts needs
// one test to stop. The list on the form is not touched here.
QStringList frmCustomTemplateManager::importTemplateFiles() {
    try {
        const QStringList files = modTemplateFiles::chooseImportFiles(this);
        if (files.isEmpty()) return {};
        return modTemplateFiles::importFiles(m_manager, files, kCustomTemplates, 0).imported;
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmCustomTemplateManager.importTemplateFiles"), 5);
        return {};
    }
}

void frmCustomTemplateManager::importProducts() {
    try {
        const QStringList imported = importTemplateFiles();
        if (imported.isEmpty()) return;
        {
            clsEventLock lock(m_events);
            // The list is refilled before the message, so the new products are already there when
            // the user reads it.
            fillBoxWithCustomProducts(imported.first());
            modMSGTemplate::showProductsImportedMsg(imported);
            QStringList shown;
            // The items now carry their shown names and are matched by that text, so the imported
            // names are turned into the same form first.
            for (const QString &name : imported) shown << modLibraryNames::shownProductName(name);
            QtListControl list(ui.lstProducts);
            modUtilities::selectListBoxItems(&list, shown);
        }
        // The preview shows the product now current, an imported one, not the one before.
        previewCurrentProduct();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmCustomTemplateManager.cmdImport_Click"), 5);
    }
}

void frmCustomTemplateManager::cmdAddProduct_Click() {
    addProduct();
    ui.lstProducts->setFocus();
    // The refill was silent, so the buttons still reflect the selection from before the action.
    // The other handlers that change the list end the same way.
    refreshProductUIButtons();
}
void frmCustomTemplateManager::cmdEditProduct_Click() {
    editProduct();
    ui.lstProducts->setFocus();
    refreshProductUIButtons();
}
void frmCustomTemplateManager::cmdDuplicateProduct_Click() {
    duplicateProduct();
    ui.lstProducts->setFocus();
    refreshProductUIButtons();
}
void frmCustomTemplateManager::cmdDeleteProduct_Click() {
    deleteProducts();
    ui.lstProducts->setFocus();
    // Deleting the last product leaves an empty list, and this is what turns the product buttons
    // off.
    refreshProductUIButtons();
}
void frmCustomTemplateManager::cmdImport_Click() {
    importProducts();
    ui.lstProducts->setFocus();
    refreshProductUIButtons();
}
void frmCustomTemplateManager::cmdExport_Click() {
    exportSelectedProducts();
    // Exporting changes neither the list nor its selection, so the buttons need no refresh.
    ui.lstProducts->setFocus();
}
void frmCustomTemplateManager::cmdClose_Click() {
    // Nothing waits for Close: deletions and imports were carried out when they were made, so
    // there is no state to save or undo.
    accept();
}

void showCustomTemplateManagerDialog(QWidget *parent) {
    try {
        frmCustomTemplateManager form(parent);
        // Fills the list and the preview before the dialog appears. An exception while the form is
        // built or run is reported here and does not reach the caller.
        form.initializeValues();
        common::runDialog(form);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showCustomTemplateManagerDialog"), 5);
    }
}
