// The compressed text container and the whole document reader on arbitrary file bytes: no crash,
// no hang, memory bounded by what the file holds; a text survives the container, and a document
// that was read writes a text that reads again. Every label object's record is read as a
// program reads it (line, rectangle, ellipse, image, stripe, the texts and variable objects,
// barcodes and 2D symbols), starting from the shipped sample documents.
#include "barcode/modBarcode.h"
#include "barcode/object/modBarcodeClasses.h"
#include "database/modDatabaseClasses.h"
#include "document/clsLBWFile.h"
#include "document/clsUnicodeData.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/ui/MessageService.h"
#include "print/modPrintClasses.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {
class SilentMessages : public ui::IMessageService {
public:
    int messageBox(const QString &, int style, const QString &) override {
        return ui::unattendedAnswer(style);
    }
    bool inputBox(const QString &, const QString &, const QString &, QString &text) override {
        text.clear();
        return false;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static const bool ready = [] {
        // Label objects measure their text with the fonts of a (headless) application.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
        // A print server that does not exist: documents propose the built-in PDF printer.
        qputenv("CUPS_SERVER",
                (QDir::tempPath() + "/labelwright-no-print-server/cups.sock").toLocal8Bit());
        ui::setMessageService(std::make_shared<SilentMessages>());
        modClassFactory::registerFoundationClasses();
        modDatabaseClasses::registerDatabaseClasses();
        modGraphicsClasses::registerGraphicsClasses();
        modDocumentClasses::registerDocumentClasses();
        modPrintClasses::registerPrintClasses();
        modVariableDataClasses::registerVariableDataClasses();
        modTextObjectClasses::registerTextObjectClasses();
        modLabelObjectClasses::registerLabelObjectClasses();
        modBarcodeClasses::registerBarcodeClasses();
        modColor::initializeReservedColors();
        modBarcode::initializeBarcodeEncodingTables();
        return true;
    }();
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    clsUnicodeData file;
    if (!file.fromFileBytes(bytes)) return 0;
    const QString text = file.getOriginalData();

    // What the container holds comes back whole.
    clsUnicodeData again;
    again.setOriginalData(text);
    clsUnicodeData reread;
    if (!reread.fromFileBytes(again.toFileBytes()) || reread.getOriginalData() != text)
        std::abort();

    clsLBWFile reader;
    const int16_t result = reader.readObject(text);
    if (result != 0 && result != -1) std::abort();
    if (result != 0) return 0;
    clsLBWFile writer;
    auto document = reader.getDocumentData();
    writer.setDocumentData(document);
    clsLBWFile second;
    if (second.readObject(writer.writeObject()) != 0) std::abort();
    return 0;
}
