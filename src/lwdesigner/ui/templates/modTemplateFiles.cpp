/*
 * Moves label products between the library and template files, one at a time, and gathers what
 * went wrong into a single message at the end. Both loops keep the last replace answer in a
 * variable that outlives the iteration: a Yes or No is asked anew at the next clash, while the two
 * "to all" answers carry on silently. Cancel stops the loop but keeps what was already done, and
 * the result lists exactly that.
 */
#include "modTemplateFiles.h"

#include "document/clsTemplateInfo.h"
#include "foundation/modFileOperations.h"
#include "foundation/modMisc.h"
#include "foundation/widgets/modCommonDialog.h"
#include "modLibraryNames.h"
#include "platform/ui/MessageService.h"
#include "templates/clsTemplateDBManager.h"
#include "text/modMSGFile.h"
#include "text/modMSGTemplate.h"

namespace modTemplateFiles {
namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Yes and No cover one clash only, so the next one needs a new question; any other answer is
// reused as it stands.
bool asksAgain(int answer) {
    return answer == ui::REPLACE_YES || answer == ui::REPLACE_NO;
}

// The template file is written beside the destination and renamed over it in one step
// (clsUnicodeData): the file at the path is either the old one or the whole new one.
bool writeTemplateFile(const clsTemplateInfo &templateInfo, const QString &path) {
    return templateInfo.writeToFile(path);
}
} // namespace

ExportResult exportProducts(clsTemplateDBManager &manager, const QStringList &names,
                            const QStringList &files) {
    ExportResult result;
    try {
        const int count = static_cast<int>(names.size());
        // Names and paths are paired by position, so lists of different length are refused before
        // anything is written, and no message is shown.
        if (count == 0 || count != files.size()) return result;
        // Starting from No makes the first clash ask; nothing is skipped by this value, since it
        // is replaced before it is tested.
        int answer = ui::REPLACE_NO;
        for (int i = 0; i < count; ++i) {
            const QString &name = names[i];
            const QString &file = files[i];
            const clsTemplateInfoPtr templateInfo = manager.getLabelData(name);
            if (!templateInfo) {
                // Gone from the library since it was listed: nothing to write, the others go on.
                result.failures += kCrLf + name;
                continue;
            }
            if (modFileOperations::doesFileExist(file)) {
                if (asksAgain(answer))
                    answer = modMSGTemplate::showOverwriteForExportMsg(file, name, count - i - 1);
                // Files written before the Cancel stay on disk and in the result.
                if (answer == ui::REPLACE_CANCEL) {
                    result.cancelled = true;
                    break;
                }
                if (answer == ui::REPLACE_NO || answer == ui::REPLACE_NO_TO_ALL) continue;
                if (answer == ui::REPLACE_BLANK_ARGUMENT || answer == ui::REPLACE_FAILED) {
                    result.failures += kCrLf + name;
                    // Back to No, so the next clash is asked. Left as it was, the failed answer
                    // would not count as asking again, and every later clash would fail without a
                    // question.
                    answer = ui::REPLACE_NO;
                    continue;
                }
            }
            if (writeTemplateFile(*templateInfo, file))
                result.written << file;
            else
                result.failures += kCrLf + name;
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("exportSelectedProducts"), 5);
    }
    // Placed after the try block so that failures gathered before a Cancel or an exception are
    // still passed on.
    modMSGTemplate::showTemplateSaveErrorsMsg(result.failures);
    return result;
}

ImportResult importFiles(clsTemplateDBManager &manager, const QStringList &files,
                         const QString &category, int firstAnswer) {
    ImportResult result;
    try {
        const int count = static_cast<int>(files.size());
        // The caller can settle clashes in advance: a Yes to all here replaces every stored
        // product unasked, and a No to all skips each one.
        int answer = firstAnswer;
        for (int i = 0; i < count; ++i) {
            const QString &file = files[i];
            // A new object for each file, so no values of the previous template carry over into
            // the next.
            clsTemplateInfo templateInfo;
            if (!templateInfo.readFromFile(file)) {
                result.failures += kCrLf + file;
                continue;
            }
            const QString name = templateInfo.getProductName().trimmed();
            bool stored = false;
            // The library is asked anew for each file, so two files with the same product name in
            // one run clash at the second, once the first has been stored.
            if (!manager.isProductPresent(name)) {
                stored = manager.addProduct(&templateInfo);
            } else {
                // The last argument is the number of files still to come: with 5 files and i = 1
                // it is 5 - 1 - 1 = 3.
                if (asksAgain(answer))
                    answer = modMSGTemplate::showOverwriteForImportMsg(
                        file, modLibraryNames::shownProductName(name), count - i - 1);
                if (answer == ui::REPLACE_CANCEL) {
                    result.cancelled = true;
                    break;
                }
                // A skipped file is neither a failure nor an import, and its stored product is not
                // linked to the category.
                if (answer == ui::REPLACE_NO || answer == ui::REPLACE_NO_TO_ALL) continue;
                if (answer == ui::REPLACE_BLANK_ARGUMENT || answer == ui::REPLACE_FAILED) {
                    result.failures += kCrLf + file;
                    answer = ui::REPLACE_NO;
                    continue;
                }
                // Replaced in place: a refused update leaves the stored product as it was.
                stored = manager.isProductPresent(name) ? manager.updateProduct(&templateInfo, name)
                                                        : manager.addProduct(&templateInfo);
            }
            if (!stored) {
                result.failures += kCrLf + file;
                continue;
            }
            // Reached only for a product the library has just taken, whether added or updated, so
            // a replaced product is linked to the chosen category too.
            if (!category.isEmpty()) manager.addProductInCategory(category, name);
            result.imported << name;
        }
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("importTemplateFiles"), 5);
    }
    modMSGFile::showInvalidTemplateFilesMsg(result.failures);
    return result;
}

QStringList chooseImportFiles(QWidget *owner) {
    const auto chosen = modCommonDialog::showImportTemplatesDialog(QString(), owner);
    return chosen ? *chosen : QStringList();
}
} // namespace modTemplateFiles
