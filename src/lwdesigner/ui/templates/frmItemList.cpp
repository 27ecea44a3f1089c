/*
 * Shows the products of one template library in a list and returns the one picked, with
 * showItemListDialog running the whole exchange from setting the library to reading the choice.
 */
#include "frmItemList.h"

#include "foundation/modMisc.h"
#include "modLibraryNames.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modL10.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

frmItemList::frmItemList(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.lstList, &QListWidget::itemDoubleClicked, this, [this] { cmdOk_Click(); });
    modL10::localizeForm(this);
    ui.lstList->setFocus();
}

frmItemList::~frmItemList() = default;

// Yields the library's name for the current row, which can differ from the text shown. The
// launcher treats an empty result as no choice, even after OK.
QString frmItemList::getListItemName() const {
    if (ui.lstList->count() == 0) return QString();
    return modLibraryNames::currentName(ui.lstList);
}

void frmItemList::initializeUIForProducts(const QString &caption) {
    setWindowTitle(modL10::localizeString(caption));
    QtListControl list(ui.lstList);
    m_manager.fillBoxWithAllProducts(&list, QString());
    // Works on the rows just added, so it has to follow the fill.
    modLibraryNames::showProductNames(ui.lstList);
}

void frmItemList::cmdOk_Click() {
    m_exitStatus = true;
    accept();
}

void frmItemList::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}

bool showItemListDialog(QString &productName, int32_t templateBase, QWidget *parent) {
    try {
        frmItemList form(parent);
        // The library must be set before the list is filled, because the fill asks m_manager for
        // its products.
        form.setTemplateBase(templateBase);
        form.initializeUIForProducts(QStringLiteral("Copy Data From..."));
        common::runDialog(form);
        if (!form.getExitStatus()) return false;
        // After OK the caller's string is overwritten even when the result is empty and false is
        // returned.
        productName = form.getListItemName();
        return !productName.isEmpty();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("showItemListDialog"), 5);
        return false;
    }
}
