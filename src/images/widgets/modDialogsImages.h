// The launchers of the picture dialogs: each makes a new dialog, primes it, shows it through the
// designer's dialog runner and hands back what it produced. The Save As of the Acquire Image
// dialog hands its bitmap file to the main window's save flow, which the shell installs.
#pragma once
#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWidget;
class clsDocument;

namespace modDialogs {
// The Acquire Image dialog started on the picture (none: empty); the transferred picture, or a
// null image when the dialog was not ended with Transfer.
QImage showAcquireImageDialog(const QImage &picture, QWidget *owner = nullptr);

// File > Acquire Image: the Acquire Image dialog; a transferred picture is kept as a bitmap in a
// temporary file and handed to the save flow (saveImageAs), which asks for the name and format.
// The path written; "" when the dialog was cancelled, the picture was not valid, the save was
// cancelled or anything failed. The temporary file is gone when this returns.
QString acquireImageToFile(QWidget *owner = nullptr);

// The Image Preview dialog on the bytes of a picture value: true with the new bytes when the user
// chose another picture and pressed Ok; false (bytes untouched) otherwise.
bool showImagePreviewDialog(QVariant &bytes, QWidget *owner = nullptr);

// The Save Options dialog for the document's page: the chosen resolution; 0 without a document
// or when cancelled, -1 on a failure.
int32_t showSaveDPIDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner = nullptr);

// The main window's save flow for acquired pictures (modFileSave.saveImageAs): asks for a
// target and writes the bitmap file there as JPEG or bitmap; the chosen path, "" when cancelled.
// Until the shell installs it, Save As has nowhere to go and writes nothing.
using SaveImageAsRoutine = std::function<QString(QWidget *owner, const QString &bitmapPath)>;
void setSaveImageAsRoutine(SaveImageAsRoutine routine);
bool hasSaveImageAsRoutine();
QString saveImageAs(QWidget *owner, const QString &bitmapPath);
} // namespace modDialogs
