// Writes a document of N text objects on one label, made through the document model and saved
// as the designer saves it, for measuring what opening and printing a large document costs
// (`/usr/bin/time -v lwprint file.lbw`, heaptrack, massif). Each text is named as the designer
// would name it ("text1", "text2", ...), given here so that adding it asks no name of the others.
//   make_text_document N path.lbw
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/modClasses.h"
#include "objects/clsText.h"
#include "samples/modSampleDocuments.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_text_document N path.lbw\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    modSampleDocuments::registerClasses();
    const int count = std::atoi(argv[1]);
    modSampleDocuments::Stock stock;
    stock.rows = stock.columns = 1;
    stock.labelWidth = stock.pageWidth = 8500;
    stock.labelHeight = stock.pageHeight = 11000;
    stock.leftMargin = stock.topMargin = stock.rowSeparation = stock.columnSeparation = 0;
    auto document = modSampleDocuments::makeDocument(stock, QString());
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getFrontLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    for (int i = 1; i <= count; ++i) {
        auto holder = modClasses::createObject(5);
        auto *text = dynamic_cast<clsText *>(holder->getObjectData().get());
        text->setTextRTF(
            QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0\\fs16 "
                           "Text %1 \u00e9t\u00e9}")
                .arg(i));
        text->setCoordinates(100 + ((i - 1) * 37) % 7800, 100 + ((i - 1) * 53) % 10400, 1500, 200);
        text->recalculateBounds();
        holder->setObjectName(QStringLiteral("text%1").arg(i));
        objects->addObjectToBottom(holder);
    }
    if (!modSampleDocuments::writeDocument(document, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "not written\n");
        return 1;
    }
    return 0;
}
