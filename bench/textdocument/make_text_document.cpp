// Writes a document of N text objects on one label, made through the document model and saved
// as the designer saves it, for measuring what opening and printing a large document costs
// (`/usr/bin/time -v lwprint file.lbw`, heaptrack, massif). Each text is named as the designer
// would name it ("text1", "text2", ...), given here so that adding it asks no name of the others.
//   make_text_document N path.lbw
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
    const auto document =
        modSampleDocuments::makeTextPage(count, QStringLiteral("Text %1 \u00e9t\u00e9"));
    if (!modSampleDocuments::writeDocument(document, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "not written\n");
        return 1;
    }
    return 0;
}
