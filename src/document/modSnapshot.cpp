/*
 * Makes the small label picture stored in a document and reads such pictures back. Creating one
 * borrows a scratch picture box, draws the document into it through a draw context and wraps the
 * image as a tagged record; reading takes the SNAPSHOT block out of the file's text and decodes
 * that record. The text reader and the template preview maker are replaceable hooks shared by the
 * whole program.
 */
#include "modSnapshot.h"

#include "clsBlockReader.h"
#include "clsPictureData.h"
#include "foundation/modRegularFiles.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsClipControl.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsPictureBox.h"
#include "graphics/clsUpdateArea.h"
#include "modCompression.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/vb/VbNumber.h"

#include <QFile>
#include <utility>

namespace modSnapshot {
namespace {
constexpr int32_t kLightGrey = int32_t(gdi::rgb(192, 192, 192));

// A function-local static is built on first use, so a reader can be installed even during static
// initialisation.
DocumentTextReader &textReader() {
    static DocumentTextReader reader;
    return reader;
}

TemplatePreviewMaker &previewMaker() {
    static TemplatePreviewMaker maker;
    return maker;
}

QString readPlainText(const QString &path) {
    QByteArray bytes;
    // The size limit for unpacked documents also bounds a plain file; one that cannot be read
    // gives the empty text.
    if (!modFileOperations::readRegularFile(path.trimmed(), modCompression::kMaxUnpackedBytes,
                                            bytes))
        return QString();
    return modStringHandler::bytesToString(bytes);
}

QString snapshotElement(const QString &record) {
    return QStringLiteral("<Snapshot>") + record + QStringLiteral("</Snapshot>\r\n");
}
} // namespace

void setDocumentTextReader(DocumentTextReader reader) {
    textReader() = std::move(reader);
}

TemplatePreviewMaker setTemplatePreviewMaker(TemplatePreviewMaker maker) {
    return std::exchange(previewMaker(), std::move(maker));
}

QString emptySnapshotText() {
    return snapshotElement(QStringLiteral("<PictureData></PictureData>"));
}

QString createSnapshot(const std::shared_ptr<IDocumentModel> &document) {
    const auto geometry = document ? document->getPageGeometry() : nullptr;
    if (!geometry) return emptySnapshotText();
    const double width = geometry->getDocumentWidth();
    const double height = geometry->getDocumentHeight();
    bool overflow = false;
    // A label 4000 by 2000 mils gets a box of 1000 by 500 pixels; with the user scale set below, 4
    // mils fall on one pixel. A size that does not fit 32 bits ends in the empty snapshot.
    const int32_t boxWidth = vb::cLng(width / 4, &overflow);
    const int32_t boxHeight = vb::cLng(height / 4, &overflow);
    if (overflow) return emptySnapshotText();

    clsPictureBox holder; // gives the box back to the pool on every path
    if (!holder.reallocatePicBox(boxWidth, boxHeight, kLightGrey)) return emptySnapshotText();
    ScratchPictureBox *box = holder.getPicBox();
    // One unit of drawing is one mil of the label, and the whole label fills the box.
    box->setUserScale(0, 0, width, height);

    // Declared after holder and so destroyed before it: on an early return the clipping is
    // restored while the box is still held.
    clsClipControl clip; // puts the box's clipping back on every path
    gdi::RegionPtr shape = geometry->getClipWin32RegionInPixels(box);
    // Without a region the drawing is simply not clipped to a shape.
    if (shape) clip.setClipRegion(box, 0, shape, 5);

    clsDrawContext context;
    context.setDrawMode(0);
    // The deleter does nothing because holder keeps the box; the context only borrows it and must
    // not outlive it.
    context.getDeviceInfo()->setDrawDevice(
        0, std::shared_ptr<devices::Surface>(box, [](devices::Surface *) {}));
    context.setDocument(document->getContextDocument());

    std::shared_ptr<clsUpdateArea> wholeLabel;
    if (!document->translucentDraw(&context, wholeLabel)) return emptySnapshotText();
    // Clipping is put back and the image taken before freePicBox, since the box may not be used
    // once it is returned.
    clip.restoreClipRegion();
    clsPictureData record;
    record.setOriginalPicture(box->Image());
    holder.freePicBox();
    return snapshotElement(record.writeObject());
}

QImage getDocumentSnapshot(const QString &path) {
    // Both readers answer the empty text for an unreadable file, so a failure passes through the
    // block reader like a document without a snapshot.
    const QString text = textReader() ? textReader()(path) : readPlainText(path);
    clsBlockReader reader;
    reader.setBuffer(text);
    clsPictureData record;
    record.readObject(reader.getBlockData(QStringLiteral("SNAPSHOT")));
    return record.getOriginalPicture();
}

QImage getTemplateSnapshot(const QString &path) {
    // An empty std::function would throw when called, hence the test first.
    if (!previewMaker()) return QImage();
    const auto info = previewMaker()();
    if (!info || !info->readFromFile(path)) return QImage();
    return info->generatePagePreview(false, -1, -1, true, false);
}
} // namespace modSnapshot
