/*
 * Writes the files that the chooser tests select, into the temporary folder of each ChooserFolder
 * as it is constructed. The helpers nest the text of a document: block() wraps one named part,
 * documentText() puts the parts between head and tail, and writeBytes() stores the result. doc.lbw
 * carries the picture of snapshotPicture(), so a test can compare a preview with what that
 * function returns.
 */
#include "DialogFixtures.h"

#include "document/clsPictureData.h"
#include "document/clsTemplateInfo.h"
#include "foundation/modStringHandler.h"

#include <QDir>
#include <QFile>
#include <QPainter>

namespace dlgtest {
namespace {
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// SIZE counts the characters of the data without the line breaks around it: block("PAGESET",
// "page") says SIZE=4.
QString block(const QString &name, const QString &data) {
    return QStringLiteral("<BLOCK ID=%1 SIZE=%2>\r\n").arg(name).arg(data.size()) + data +
           QStringLiteral("\r\n</BLOCK>\r\n");
}

// A document file text of the given blocks, in the layout the document file writes.
QString documentText(const QString &blocks) {
    return QStringLiteral("<LBW><HEAD><VERSION>2.0</VERSION>\r\n</HEAD>\r\n\r\n<BLOCKS>\r\n") +
           blocks + QStringLiteral("</BLOCKS>\r\n\r\n</LBW>");
}
} // namespace

QImage snapshotPicture() {
    QImage picture(60, 30, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    // The temporary painter ends with this statement, so the drawing is finished before the
    // picture is returned.
    QPainter(&picture).fillRect(45, 8, 12, 12, QColor(0, 0, 255));
    return picture;
}

ChooserFolder::ChooserFolder() {
    clsPictureData record;
    record.setOriginalPicture(snapshotPicture());
    const QString snapshot =
        QStringLiteral("<Snapshot>") + record.writeObject() + QStringLiteral("</Snapshot>\r\n");
    writeBytes(path("doc.lbw"), modStringHandler::stringToBytes(documentText(
                                    block("SNAPSHOT", snapshot) + block("PAGESET", "page"))));
    writeBytes(path("bare.lbw"),
               modStringHandler::stringToBytes(documentText(block("PAGESET", "page"))));
    clsTemplateInfo stock;
    stock.setProductName(QStringLiteral("Test stock"));
    stock.writeToFile(path("stock.lbt"));
    writeBytes(path("broken.lbt"), QByteArray());
    QImage red(24, 12, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    red.save(path("red.png"), "PNG");
    QImage big(400, 100, QImage::Format_RGB32);
    big.fill(qRgb(0, 128, 0));
    big.save(path("big.png"), "PNG");
    red.save(path("photo.jpeg"), "PNG"); // a good picture whatever its name says
    writeBytes(path("broken.png"), "this is no picture");
    writeBytes(path("notes.txt"), "notes");
    QDir(folder()).mkdir(QStringLiteral("sub"));
    // QFile::copy creates no folders, so "sub" has to exist by now, and doc.lbw has to be written.
    QFile::copy(path("doc.lbw"), path("sub/other.lbw"));
}
} // namespace dlgtest
