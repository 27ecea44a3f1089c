// The messages of the label-stock template library's windows: groups, categories and products,
// import and export of template files, and cutouts.
#pragma once
#include <QString>
#include <QStringList>

namespace modMSGTemplate {
bool showOverwriteProductMsg(const QString &productName);
void showReservedGroupNameMsg(const QString &groupName);
void showReservedCategoryNameMsg(const QString &categoryName);
void showReservedProductNameMsg(const QString &productName);
void showCannotAddReservedWordMsg(const QString &productName);
bool showMoveCategoriesMsg(const QString &groupName);
bool showMoveProductsMsg(const QString &categoryName);
void showNoDestinationCategoryMsg();
void showNoDestinationGroupMsg();
bool showDeleteGroupsMsg();
bool showDeleteCategoriesMsg();
bool showDeleteProductsMsg(const QString &standardTemplateManager);
bool showDeleteCustomProductsMsg(const QString &customTemplateManager);
void showGroupExistsMsg();
void showGroupNameNotFoundMsg();
void showGroupNameExistsMsg();
void showCategoryExistsMsg();
void showCategoryNameNotFoundMsg();
void showCategoryNameExistsMsg();
void showEnterProductNameMsg();
void showProductExistsMsg();
void showProductNameNotFoundMsg();
void showProductNameExistsMsg();
void showProductAddedMsg();
bool showRemoveCutoutMsg(const QString &cutoutName);
void showCutoutNamePresentMsg(const QString &cutoutName);

void showProductAddedCategoryErrorMsg(const QString &productName, const QString &categoryName);

// The overwrite questions of import and export. They return a replace code (ui::REPLACE_YES ...
// REPLACE_FAILED): a Yes/No box when no further files follow (REPLACE_YES or REPLACE_NO), the
// five-button replace question otherwise, REPLACE_BLANK_ARGUMENT when a name is blank.
int showOverwriteForImportMsg(const QString &fileName, const QString &templateName,
                              int furtherFiles);
int showOverwriteForExportMsg(const QString &targetPath, const QString &templateName,
                              int furtherFiles);
// An empty list shows nothing.
void showProductsImportedMsg(const QStringList &productNames);
// A list that is blank after trimming shows nothing.
void showTemplateSaveErrorsMsg(const QString &templateNames);
} // namespace modMSGTemplate
