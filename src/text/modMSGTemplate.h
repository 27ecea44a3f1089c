// The messages of the label-stock template library's windows: groups, categories and products,
// import and export of template files, and cutouts.
#pragma once
#include "ProcedureList.h"

#include <QString>
#include <QStringList>

namespace modMSGTemplate {
// Every procedure of the module, as X(result, name, (parameters)): the declarations below
// and the store check that calls each of them are made from this one list.
#define LW_MSGTEMPLATE_PROCEDURES(X)                                                               \
    X(bool, showOverwriteProductMsg, (const QString &productName))                                 \
    /* A label stock that cannot print, refused by Ok: the field as its label names it. */         \
    X(void, showLayoutSizeMsg, (const QString &fieldName))                                         \
    X(void, showLayoutCountMsg, (const QString &fieldName, int labelsThatFit))                     \
    X(void, showLayoutLabelTooLargeMsg,                                                            \
      (const QString &labelSize, const QString &pageSize, const QString &margin))                  \
    X(void, showLayoutPitchMsg, (const QString &labelSize, const QString &separation))             \
    X(void, showReservedGroupNameMsg, (const QString &groupName))                                  \
    X(void, showReservedCategoryNameMsg, (const QString &categoryName))                            \
    X(void, showReservedProductNameMsg, (const QString &productName))                              \
    X(void, showCannotAddReservedWordMsg, (const QString &productName))                            \
    X(bool, showMoveCategoriesMsg, (const QString &groupName))                                     \
    X(bool, showMoveProductsMsg, (const QString &categoryName))                                    \
    X(void, showNoDestinationCategoryMsg, ())                                                      \
    X(void, showNoDestinationGroupMsg, ())                                                         \
    X(bool, showDeleteGroupsMsg, ())                                                               \
    X(bool, showDeleteCategoriesMsg, ())                                                           \
    X(bool, showDeleteProductsMsg, (const QString &standardTemplateManager))                       \
    X(bool, showDeleteCustomProductsMsg, (const QString &customTemplateManager))                   \
    X(void, showGroupExistsMsg, ())                                                                \
    X(void, showGroupNameNotFoundMsg, ())                                                          \
    X(void, showGroupNameExistsMsg, ())                                                            \
    X(void, showCategoryExistsMsg, ())                                                             \
    X(void, showCategoryNameNotFoundMsg, ())                                                       \
    X(void, showCategoryNameExistsMsg, ())                                                         \
    X(void, showEnterProductNameMsg, ())                                                           \
    X(void, showProductExistsMsg, ())                                                              \
    X(void, showProductNameNotFoundMsg, ())                                                        \
    X(void, showProductNameExistsMsg, ())                                                          \
    X(void, showProductAddedMsg, ())                                                               \
    X(bool, showRemoveCutoutMsg, (const QString &cutoutName))                                      \
    X(void, showCutoutNamePresentMsg, (const QString &cutoutName))                                 \
    X(void, showProductAddedCategoryErrorMsg,                                                      \
      (const QString &productName, const QString &categoryName))                                   \
    /* The overwrite questions of import and export. They return a replace code (ui::REPLACE_YES   \
     * ... REPLACE_FAILED): a Yes/No box when no further files follow (REPLACE_YES or REPLACE_NO), \
     * the five-button replace question otherwise, REPLACE_BLANK_ARGUMENT when a name is blank. */ \
    X(int, showOverwriteForImportMsg,                                                              \
      (const QString &fileName, const QString &templateName, int furtherFiles))                    \
    X(int, showOverwriteForExportMsg,                                                              \
      (const QString &targetPath, const QString &templateName, int furtherFiles))                  \
    /* An empty list shows nothing. */                                                             \
    X(void, showProductsImportedMsg, (const QStringList &productNames))                            \
    /* A list that is blank after trimming shows nothing. */                                       \
    X(void, showTemplateSaveErrorsMsg, (const QString &templateNames))

LW_DECLARE_PROCEDURES(LW_MSGTEMPLATE_PROCEDURES)
} // namespace modMSGTemplate
