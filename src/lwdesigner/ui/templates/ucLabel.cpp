/*
 * Lets the user pick a label product by category or through the Find dialog, and reports the
 * choice with labelSelectionChanged. Control runs from initializeUI, which loads the categories,
 * to fillProductBox, which loads the products, to raiseSelection, which stores the choice and
 * emits it. The boxes are filled with m_events locked, and the click handlers and fillProductBox
 * do nothing under that lock, so it has to be released before the next step is called.
 */
#include "ucLabel.h"
#include "text/modL10.h"

#include "foundation/clsEventLock.h"
#include "foundation/modMisc.h"
#include "modLibraryNames.h"
#include "modTemplateDialogs.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

namespace {
// The entry for every product of the library, as the list shows it.
QString allProducts() {
    return modL10::localizeString(QStringLiteral("All Products"));
}
const QString kCustomTemplates = QStringLiteral("Custom Templates");
} // namespace

ucLabel::ucLabel(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    connect(ui.cboCategory, &QComboBox::activated, this, [this] { cboCategory_Click(); });
    connect(ui.cboProduct, &QComboBox::activated, this, [this] { cboProduct_Click(); });
    connect(ui.cmdFind, &QPushButton::clicked, this, [this] { cmdFind_Click(); });
}

ucLabel::~ucLabel() = default;

QList<QWidget *> ucLabel::getControls() {
    return modL10::getControls(this);
}

void ucLabel::setControlsEnabled(bool enabled) {
    setEnabled(enabled);
    ui.cboCategory->setEnabled(enabled);
    ui.cboProduct->setEnabled(enabled);
}

void ucLabel::storeSelection(const QString &group, const QString &category,
                             const QString &product) {
    setDocumentGroup(group);
    setCategoryName(category);
    setProductName(product);
}

void ucLabel::initializeUI(const QString &group, const QString &category, const QString &product) {
    try {
        {
            // The lock must end with this inner block: fillProductBox returns at once while events
            // are locked, and the product box would stay unfilled.
            clsEventLock lock(m_events);
            setControlsEnabled(true);
            const bool custom = group == kCustomTemplates;
            m_manager.setTemplateBase(custom ? 1 : 0);
            storeSelection(group, category, product);
            QtListControl categories(ui.cboCategory);
            m_manager.fillBoxWithCategoriesInGroup(group, &categories, category, true);
            for (QWidget *w :
                 std::initializer_list<QWidget *>{ui.lblCategory, ui.cboCategory, ui.cmdFind})
                w->setVisible(!custom);
        }
        fillProductBox(product);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabel.initializeUI"), 5);
    }
}

void ucLabel::fillProductBox(const QString &product) {
    if (m_events->areEventsLocked()) return;
    try {
        {
            clsEventLock lock(m_events);
            QtListControl products(ui.cboProduct);
            // The box text is compared with the localized entry. When that entry is chosen the
            // products come from the whole group in m_group, so storeSelection has to run before
            // this.
            if (ui.cboCategory->currentText() != allProducts())
                m_manager.fillBoxWithProductsInCategory(ui.cboCategory->currentText(), &products,
                                                        product);
            else
                m_manager.fillBoxWithProductsInGroup(m_group, &products, product);
            modLibraryNames::showProductNames(ui.cboProduct);
        }
        // Raised after the lock is gone, so a slot that calls back into this widget is not
        // ignored.
        raiseSelection(ui.cboCategory->currentText(), modLibraryNames::currentName(ui.cboProduct));
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabel.fillProductBox"), 5);
    }
}

void ucLabel::raiseSelection(const QString &givenCategory, const QString &product) {
    try {
        // The localized "All Products" entry becomes an empty category here, so neither m_category
        // nor the signal carries its translated text.
        const QString category = givenCategory == allProducts() ? QString() : givenCategory;
        setCategoryName(category);
        setProductName(product);
        const clsTemplateInfoPtr info = m_manager.getLabelData(product);
        const bool editable = m_manager.isProductEditable(product);
        emit labelSelectionChanged(category, info, editable);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabel.raiseSelection"), 5);
    }
}

void ucLabel::cboCategory_Click() {
    if (m_events->areEventsLocked() || ui.cboCategory->currentIndex() < 0) return;
    // The stored product is passed on so that it stays selected if the new category holds it too.
    fillProductBox(getProductName());
}

void ucLabel::cboProduct_Click() {
    if (m_events->areEventsLocked() || ui.cboProduct->currentIndex() < 0) return;
    raiseSelection(ui.cboCategory->currentText(), modLibraryNames::currentName(ui.cboProduct));
}

void ucLabel::cmdFind_Click() {
    try {
        QString product = getProductName();
        QString category = getCategoryName();
        // The dialog works on local copies; the stored choice changes only after it is accepted.
        if (!modTemplateDialogs::showSearchTemplateDialog(product, category, false, window()))
            return;
        m_product = product;
        m_category = category;
        const QString group = m_manager.getGroupNameForCategoryAndProduct(category, product);
        setDocumentGroup(group);
        // This already reports the choice through raiseSelection. The call after groupChanged
        // reports it again, so listeners that reacted to the new group get the choice afterwards.
        initializeUI(group, category, product);
        emit groupChanged(group);
        raiseSelection(category, product);
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucLabel.cmdFind_Click"), 5);
    }
}
