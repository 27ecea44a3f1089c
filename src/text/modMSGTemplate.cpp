/*
 * Puts notices and questions about label layouts, templates and cutouts to the user and hands back
 * any answer; it changes no template itself. Notices go to show and plain yes/no questions to ask,
 * with true where the text is still in English. Replacing a template on import or export takes a
 * longer path: text and question are built and localised here, then askOverwrite picks the box and
 * returns a REPLACE_ code. Whether a name is reserved or taken, or a size is wrong, is for the
 * caller to find out first.
 */
#include "modMSGTemplate.h"

#include "MessageCalls.h"
#include "modL10.h"

namespace modMSGTemplate {
using namespace ui;
using namespace modMessageCalls;

namespace {
// Both ways of asking end in a REPLACE_ code, so callers need not know which box was used. The
// text and question must arrive localised, the title in English.
int askOverwrite(const QString &text, const QString &question, const QString &title,
                 int furtherFiles) {
    // With no further files a Yes/No box is enough: IDYES becomes REPLACE_YES and every other
    // result REPLACE_NO, so nothing but Yes agrees to the overwrite. With 3 further files, say,
    // the dialog is used and its own code is returned unchanged.
    if (furtherFiles <= 0)
        return show(text + kCrLf + kCrLf + question, MB_YESNO, title, false) == IDYES ? REPLACE_YES
                                                                                      : REPLACE_NO;
    return showReplaceFilesDialog(text, question, modL10::localizeString(title));
}
} // namespace

void showLayoutSizeMsg(const QString &fieldName) {
    show(QStringLiteral("{%s} must be more than 0."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Invalid Layout"), true, {fieldName});
}
// The number is the limit the caller worked out, not the count the user entered: "Columns" and 4
// say that at most 4 labels fit.
void showLayoutCountMsg(const QString &fieldName, int labelsThatFit) {
    show(QStringLiteral("{%s}: at most {%s} labels fit on the page with these sizes, margins and "
                        "separations."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Invalid Layout"), true,
         {fieldName, labelsThatFit});
}
// The order carries the sense: "A", "B" and "C" read as "A must not be more than B less C".
void showLayoutLabelTooLargeMsg(const QString &labelSize, const QString &pageSize,
                                const QString &margin) {
    show(QStringLiteral("{%s} must not be more than {%s} less {%s}."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Invalid Layout"), true, {labelSize, pageSize, margin});
}
// The rule is about the sum, so it leaves room for a negative separation: 50 and -20 give 30,
// which is allowed, while 50 and -50 give 0, which is not.
void showLayoutPitchMsg(const QString &labelSize, const QString &separation) {
    show(QStringLiteral("{%s} and {%s} must add up to more than 0."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Invalid Layout"), true, {labelSize, separation});
}
bool showOverwriteProductMsg(const QString &productName) {
    return ask(QStringLiteral("The product already exists in the custom templates.\r\n\r\nWould "
                              "you like to overwrite the product \"{%s}\"?"),
               MB_YESNO, QStringLiteral("Overwrite Product"), true, {productName});
}
// The category and product versions below use this same text, so a change of wording should be
// made in all three.
void showReservedGroupNameMsg(const QString &groupName) {
    show(QStringLiteral("Cannot update: '{%s}' is a reserved word."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Reserved Word"), true, {groupName});
}
void showReservedCategoryNameMsg(const QString &categoryName) {
    show(QStringLiteral("Cannot update: '{%s}' is a reserved word."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Reserved Word"), true, {categoryName});
}
void showReservedProductNameMsg(const QString &productName) {
    show(QStringLiteral("Cannot update: '{%s}' is a reserved word."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Reserved Word"), true, {productName});
}
void showCannotAddReservedWordMsg(const QString &productName) {
    show(QStringLiteral("Cannot add!\r\n'{%s}' is a reserved word."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Reserved Word"), true, {productName});
}
// Only the answer is returned; moving the categories is left to the caller, as it is for products
// below.
bool showMoveCategoriesMsg(const QString &groupName) {
    return ask(
        QStringLiteral("Are you sure you want to move selected \r\ncategory(s) to group '{%s}' ?"),
        MB_YESNO, QStringLiteral("Move To .."), true, {groupName});
}
bool showMoveProductsMsg(const QString &categoryName) {
    return ask(QStringLiteral(
                   "Are you sure you want to move selected \r\nproduct(s) to category '{%s}' ?"),
               MB_YESNO, QStringLiteral("Move To .."), true, {categoryName});
}
void showNoDestinationCategoryMsg() {
    show(QStringLiteral("Please select a destination category!"), MB_OK,
         QStringLiteral("No Destination Category Selected!"), true);
}
void showNoDestinationGroupMsg() {
    show(QStringLiteral("Please select a destination group!"), MB_OK,
         QStringLiteral("No Destination Group Selected!"), true);
}
// MB_DEFBUTTON2 makes No the default button, so pressing Enter without reading deletes nothing.
// The other delete questions below, the one for cutouts included, do the same.
bool showDeleteGroupsMsg() {
    return ask(
        QStringLiteral(
            "The selected group(s) will be deleted permanently.\r\n\r\nDo yo want to continue?"),
        MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2, QStringLiteral("Delete Groups"), true);
}
bool showDeleteCategoriesMsg() {
    return ask(QStringLiteral("The selected category(ies) will be permanantly deleted.\r\n\r\nDo "
                              "you want to continue?"),
               MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2, QStringLiteral("Delete Category(ies)"),
               true);
}
bool showDeleteProductsMsg(const QString &standardTemplateManager) {
    return ask(
        QStringLiteral(
            "The selected product(s) will be permanantly deleted.\r\n\r\nDo you want to continue?"),
        MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2, QStringLiteral("Delete Product(s)"), true,
        {standardTemplateManager});
}
bool showDeleteCustomProductsMsg(const QString &customTemplateManager) {
    return ask(
        QStringLiteral(
            "The selected product(s) will be permanantly deleted.\r\n\r\nDo you want to continue?"),
        MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2, QStringLiteral("Delete Product(s)"), true,
        {customTemplateManager});
}
// Groups have three wordings: the group exists, the name to update is missing, or the changed name
// is taken. Categories follow the same pattern below, and the caller chooses by the cause it
// found.
void showGroupExistsMsg() {
    show(QStringLiteral("Cannot update: Group already exists."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Group Exists"), true);
}
void showGroupNameNotFoundMsg() {
    show(QStringLiteral("Cannot update: Group name does not exist."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Group name does not exist"), true);
}
void showGroupNameExistsMsg() {
    show(QStringLiteral("Cannot update: The changed group name already exists."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Group name already exists"), true);
}
void showCategoryExistsMsg() {
    show(QStringLiteral("Cannot update: Category name already exists."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Category Exists"), true);
}
void showCategoryNameNotFoundMsg() {
    show(QStringLiteral("Cannot update: Category name does not exist."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Category Name does not Exist"), true);
}
void showCategoryNameExistsMsg() {
    show(QStringLiteral("Cannot update: The changed category name already exists."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Category name already exists"), true);
}
void showEnterProductNameMsg() {
    show(QStringLiteral("Please enter a product name."), MB_OK + MB_ICONINFORMATION,
         QStringLiteral("Product Name"), true);
}
void showProductExistsMsg() {
    show(QStringLiteral(
             "A product by the same name already exists.\r\nPlease enter a unique product name."),
         MB_OK + MB_ICONINFORMATION, QStringLiteral("Product Exists"), true);
}
void showProductNameNotFoundMsg() {
    show(QStringLiteral("Cannot update: Product name does not exist."), MB_OK + MB_ICONEXCLAMATION,
         QStringLiteral("Product name does not exist"), true);
}
void showProductNameExistsMsg() {
    show(QStringLiteral("Cannot update: The changed product name already exists."),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Product name already exists"), true);
}
// The text says the product is already stored, so show it only after that has succeeded. If adding
// it to a category was tried and failed, showProductAddedCategoryErrorMsg fits instead.
void showProductAddedMsg() {
    show(QStringLiteral("The new product has been added to the database.\r\n\r\nBy default, the "
                        "newly added product is not added\r\nto any specific label category. Edit "
                        "the desired\r\ncategory to add this product to its product list."),
         MB_OK, QStringLiteral("New Product Added"), true);
}
bool showRemoveCutoutMsg(const QString &cutoutName) {
    return ask(QStringLiteral("Do you want to delete {%s}?"),
               MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2, QStringLiteral("Remove Cutout"), true,
               {cutoutName});
}
void showCutoutNamePresentMsg(const QString &cutoutName) {
    show(QStringLiteral("{%s} already exists."), MB_OK, QStringLiteral("Cutout Name Present"), true,
         {cutoutName});
}

// Reports a partial success: the product is stored and only its place in the category is missing,
// so the user is sent to edit the category and not to add the product again.
void showProductAddedCategoryErrorMsg(const QString &productName, const QString &categoryName) {
    show(QStringLiteral(
             "The new product '{%s}' has been added to the database.\r\n\r\nBut some errors "
             "occurred while adding the product to the category '{%s}'. Edit the desired "
             "category to add this product to its product list."),
         MB_OK, QStringLiteral("New Product Added"), true, {productName, categoryName});
}

// File and template names are shown as they are: an upper-cased name would name a file that
// does not exist on a case-sensitive file system.
int showOverwriteForImportMsg(const QString &fileName, const QString &templateName,
                              int furtherFiles) {
    const QString file = fileName.trimmed(), name = templateName.trimmed();
    // This returns before any box opens, so callers must keep the code apart from the answers a
    // user can give.
    if (file.isEmpty() || name.isEmpty()) return REPLACE_BLANK_ARGUMENT;
    const QString text = modL10::localizeText(
        QStringLiteral(
            "File {%s} contains the template \"{%s}\"  that already exists in the list."),
        file, name);
    const QString question = modL10::localizeString(QStringLiteral(
        "Would you like to replace the existing template with the one being imported?"));
    return askOverwrite(text, question, QStringLiteral("Replace Template..."), furtherFiles);
}

int showOverwriteForExportMsg(const QString &targetPath, const QString &templateName,
                              int furtherFiles) {
    const QString name = templateName.trimmed();
    // The path is only tested for being blank; the text names the file and not its folder.
    if (targetPath.trimmed().isEmpty() || name.isEmpty()) return REPLACE_BLANK_ARGUMENT;
    // The name is joined on after localising, so it stays out of the lookup. For the template
    // Shipping the line ends in "Shipping.lbt"; the space closing the fixed part is what separates
    // the two.
    const QString text =
        modL10::localizeString(QStringLiteral("This folder already contains the file named ")) +
        name + QStringLiteral(".lbt");
    const QString question =
        modL10::localizeString(QStringLiteral("Would you like to overwrite this file?"));
    return askOverwrite(text, question, QStringLiteral("Overwrite Template..."), furtherFiles);
}

void showProductsImportedMsg(const QStringList &productNames) {
    // The test is on the list, not on the names in it: a list holding one empty name still opens
    // the box.
    if (productNames.isEmpty()) return;
    QString text = modL10::localizeString(
        QStringLiteral("The following product(s) has been imported to the database:\r\n"));
    // Each name starts its own line, with a tab and a dash. As the heading already ends in a line
    // break, the first name adds a second one and leaves an empty line above the list.
    for (const QString &name : productNames)
        text += kCrLf + QLatin1Char('\t') + QStringLiteral("-  ") + name;
    show(text, MB_OK, QStringLiteral("Product(s) Imported"), false);
}

void showTemplateSaveErrorsMsg(const QString &templateNames) {
    // A blank list means there is no error to report, so the caller can pass what it gathered
    // without testing it.
    if (templateNames.trimmed().isEmpty()) return;
    // The pieces are still one English text with a place for the names, so it goes with true,
    // unlike the import list above, which is localised before the names are added.
    show(QStringLiteral("Error encountered while saving the following template(s):") + kCrLf +
             QStringLiteral("{%s}"),
         MB_OK + MB_ICONEXCLAMATION, QStringLiteral("Error while saving"), true, {templateNames});
}
} // namespace modMSGTemplate
