/*
 * Drives print runs of made-up label documents and keeps what happened for the tests to check.
 * SetUp registers the object classes and puts a scripted message service and a fake printer in
 * place, makeDocument then builds a document for that printer, and a recorder installed as back
 * end notes the session's calls while the printer object can still draw the job. The drawn job
 * ends up in a PDF that poppler's programs turn into text, pictures or font lists. Back end, stop
 * test and message service are installed globally, so each is taken out again when its scope or
 * test ends.
 */
#include "EngineTestSupport.h"

#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsLayer.h"
#include "graphics/clsDrawContext.h"
#include "graphics/modColor.h"
#include "objects/clsIDModules.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modPrintMagStripe.h"
#include "print/engine/modWPL32.h"

#include "WaitBounds.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace engtest {

RecordingBackEnd::RecordingBackEnd(modLBD::BackEnd kind, bool forward)
    : m_kind(kind), m_forward(forward) {
    // The slot keeps a plain pointer to this object, so the recorder must outlive every run
    // printed through it. The destructor clears the slot and does not bring back an earlier
    // recorder, so two of one kind should not overlap.
    modLBD::installBackEnd(kind, this);
}

RecordingBackEnd::~RecordingBackEnd() {
    modLBD::installBackEnd(m_kind, nullptr);
}

namespace {
IPrintSessionBackEnd &printerObject() {
    // Asked of modWPL32 directly, since the recorder itself may hold the Windows-printer slot in
    // modLBD.
    return modWPL32::backEnd();
}
} // namespace

bool RecordingBackEnd::startDoc(clsDrawContext *context) {
    steps << QStringLiteral("start");
    return m_forward ? printerObject().startDoc(context) : true;
}

int32_t RecordingBackEnd::setCopies(clsDrawContext *context) {
    // The answer is fetched before the step is written because the step text contains it. When
    // forwarding, the printer object decides and copiesAnswer is ignored.
    const int32_t copies = m_forward ? printerObject().setCopies(context) : copiesAnswer;
    steps << QStringLiteral("copies %1").arg(copies);
    return copies;
}

bool RecordingBackEnd::startPage(clsDrawContext *context) {
    steps << QStringLiteral("page");
    // Counting comes first, so the first page is 1 and a setting of 0 never matches. With 2, the
    // first page is forwarded and the second is recorded but fails before the printer object hears
    // of it. The count runs on over all jobs of one recorder.
    if (++m_startPages == failStartPageAt) return false;
    return m_forward ? printerObject().startPage(context) : true;
}

bool RecordingBackEnd::paintPicture(clsDrawContext *context, const QImage &picture, double x,
                                    double y, double width, double height) {
    steps << QStringLiteral("picture");
    // QImage shares its pixels until one copy is changed, so this costs little, and pictures
    // painted from one unchanged image keep the same cacheKey, which tests compare.
    pictures.push_back(picture);
    return m_forward ? printerObject().paintPicture(context, picture, x, y, width, height) : true;
}

bool RecordingBackEnd::endPage(clsDrawContext *context) {
    steps << QStringLiteral("end page");
    return m_forward ? printerObject().endPage(context) : true;
}

bool RecordingBackEnd::abortDoc(clsDrawContext *context) {
    steps << QStringLiteral("abort");
    return m_forward ? printerObject().abortDoc(context) : true;
}

bool RecordingBackEnd::endDoc(clsDrawContext *context) {
    steps << QStringLiteral("end");
    if (failEndDoc) {
        // The printer object has an open job by now, so it is aborted instead of left hanging.
        // That abort goes past the recorder: the steps show "end" and no "abort".
        if (m_forward) printerObject().abortDoc(context);
        return false;
    }
    return m_forward ? printerObject().endDoc(context) : true;
}

void RecordingBackEnd::labelPlaced(clsDrawContext *, const PrintedLabel &label) {
    steps << QStringLiteral("label %1").arg(label.sequence);
    labels.push_back(label);
}

void RecordingBackEnd::stripeCommandSent(clsDrawContext *, const QString &command) {
    steps << QStringLiteral("stripe ") + command;
    stripeCommands << command;
}

// A kind matches a whole step or its first word, so "label" finds "label 3" and "page" does not
// find "end page". The break lists a step once even if several kinds fit it.
QStringList RecordingBackEnd::stepsOf(const QStringList &kinds) const {
    QStringList out;
    for (const QString &s : steps)
        for (const QString &k : kinds)
            if (s == k || s.startsWith(k + QLatin1Char(' '))) {
                out << s;
                break;
            }
    return out;
}

StopTestScope::StopTestScope(clsPrintEngine::StopTest test) {
    clsPrintEngine::setStopTest(std::move(test));
}

StopTestScope::~StopTestScope() {
    // Leaves no stop test at all, not the one set before, so scopes are not meant to be nested.
    clsPrintEngine::setStopTest(nullptr);
}

void EngineTest::SetUp() {
    modVariableDataClasses::registerVariableDataClasses();
    modTextObjectClasses::registerTextObjectClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    clsObject::registerConcreteClass(kFakeObjectType,
                                     [] { return std::make_shared<doctest::FakeObject>(); });
    modColor::initializeReservedColors();
    modPrintMagStripe::install();
    messages = std::make_shared<ui::ScriptedMessageService>();
    // The fixture keeps its own share of the service so that it can read the shown messages after
    // a run.
    ui::setMessageService(messages);
    office = lwtest::sheetPrinter(QStringLiteral("Office"));
    // The path is fixed before any job runs, inside a folder that belongs to this one test, so a
    // file found there comes from this test.
    office->keptPdf = folder.filePath(QStringLiteral("office.pdf"));
    printers = std::make_unique<lwtest::FakePrinters>(
        std::vector<std::shared_ptr<spooler::PrinterDriver>>{office});
}

void EngineTest::TearDown() {
    // LW_KEEP_PDF_DIR=<folder> keeps the last PDF of each test there, to look at.
    const QString keep = qEnvironmentVariable("LW_KEEP_PDF_DIR");
    if (!keep.isEmpty() && !keptPdf().isEmpty()) {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QStringLiteral("%1.%2.pdf").arg(info->test_suite_name(), info->name());
        // QFile::copy refuses to overwrite, so the PDF of an earlier run has to go first.
        QFile::remove(QDir(keep).filePath(name));
        QFile::copy(keptPdf(), QDir(keep).filePath(name));
    }
    printers.reset();
    clsPrintEngine::setStopTest(nullptr);
    ui::setMessageService(nullptr);
}

QStringList EngineTest::reportedNames() const {
    // The space before the colon is optional and the capture stops at the first line end: "Error
    // in: Foo" followed by CR LF gives "Foo". Messages without this beginning are skipped.
    static const QRegularExpression pattern(QStringLiteral("^Error in ?: (.*?)\r\n"));
    QStringList out;
    for (const auto &shown : messages->shown()) {
        const auto match = pattern.match(shown.text);
        if (match.hasMatch()) out << match.captured(1);
    }
    return out;
}

QStringList EngineTest::shownTexts() const {
    QStringList out;
    for (const auto &shown : messages->shown()) out << shown.text;
    return out;
}

QString EngineTest::keptPdf() const {
    return QFile::exists(office->keptPdf) ? office->keptPdf : QString();
}

std::shared_ptr<clsDocument> makeDocument(const Layout &layout, const Options &options,
                                          const QString &printerName) {
    auto document = std::make_shared<clsDocument>();
    const auto page = document->getPageSettings();
    const auto stock = page->getTemplateInfo();
    // Sizes and distances are in mils, so the default label of 3500 by 2000 gives a picture of
    // 1050 by 600 pixels at 300 dpi.
    stock->setRows(layout.rows);
    stock->setColumns(layout.columns);
    stock->setLeftMargin(layout.leftMargin);
    stock->setTopMargin(layout.topMargin);
    stock->setRowSeparation(layout.rowSeparation);
    stock->setColumnSeparation(layout.columnSeparation);
    stock->setPageWidth(layout.pageWidth);
    stock->setPageHeight(layout.pageHeight);
    stock->setPageOrientation(layout.orientation);
    stock->setPageAlignment(layout.alignment);
    page->setDocumentDimensions(layout.labelWidth, layout.labelHeight);
    // As a file holds them: the page break and the start cell both stand.
    document->getPrintOptions()->readObject(
        QStringLiteral("<PrintOptions><PrintingOrder>%1</PrintingOrder><Copies>%2</Copies>"
                       "<StartPrintingAt>%3</StartPrintingAt><PageBreak>%4</PageBreak>"
                       "<PrintDirection>%5</PrintDirection></PrintOptions>")
            .arg(options.order)
            .arg(options.copies)
            .arg(options.start)
            .arg(options.pageBreak ? "True" : "False")
            .arg(options.direction));
    const auto settings = document->getPrinterSettings();
    if (!printerName.isEmpty()) settings->selectPrinter(printerName);
    // Paper and bin are read from the selected printer, so this has to follow selectPrinter. An
    // empty name leaves the document's own selection in place.
    settings->setPaperNumber(modLBD::getPrinterPaperNumber(settings->getPrinterObject()));
    settings->setBinNumber(modLBD::getPrinterBinNumber(settings->getPrinterObject()));
    // Covers 100 to 1100 across and 100 to 600 down, with its middle at (600, 350), where the
    // picture tests sample its colour.
    addFake(*document, QStringLiteral("static"), 100, 100, 1000, 500);
    return document;
}

doctest::FakeObject *addFake(clsDocument &document, const QString &name, int32_t x, int32_t y,
                             int32_t width, int32_t height, int32_t side) {
    auto holder = doctest::makeObject(name, x, y, width, height, kFakeObjectType);
    doctest::FakeObject *object = doctest::fake(holder);
    document.getDesigns()
        ->getCurrentDesign()
        ->getLayers(side)
        ->getCurrentLayer()
        ->getObjects()
        ->addObject(holder);
    // The pointer owns nothing; it is good only as long as the document keeps the object.
    return object;
}

doctest::FakeObject *fakeNamed(const clsDocument &document, const QString &name, int32_t side) {
    const auto objects =
        document.getDesigns()->getCurrentDesign()->getLayers(side)->getCurrentLayer()->getObjects();
    // Items count from 1. Only the side's current layer is searched, the first object of that name
    // wins, and the result is null when there is none.
    for (int32_t i = 1; i <= objects->getNumberOfObjects(); ++i) {
        const auto holder = objects->getObjectItem(i);
        if (holder && holder->getObjectName() == name) return doctest::fake(holder);
    }
    return nullptr;
}

void setStripeTracks(clsDocument &document, const QString &track1, const QString &track2,
                     const QString &track3, int32_t coercivity) {
    const auto modules = std::dynamic_pointer_cast<clsIDModules>(document.getIDModules());
    const auto stripe = modules->getMagStripe();
    stripe->setCoercivity(coercivity);
    const QString texts[3] = {track1, track2, track3};
    for (int32_t n = 1; n <= 3; ++n) {
        const auto track = stripe->getTrackData(n);
        // Tracks count from 1 and texts from 0, so "", "123", "" enables track 2 alone. A disabled
        // track still gets its empty text, which replaces what an earlier call set.
        track->setTrackEnabled(!texts[n - 1].isEmpty());
        track->getVariableData()->setDataSource(clsVariableData::FixedSource);
        track->getVariableData()->setFixedInputData(texts[n - 1]);
    }
}

namespace {
QByteArray run(const QString &program, const QStringList &arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait fails if the program cannot start or takes too long. Callers get empty output then,
    // just as from a program that printed nothing.
    if (!process.waitForFinished(lwtest::kProgramWaitMs) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}
} // namespace

QString pdfText(const QString &pdfPath) {
    // The "-" sends the text to standard output, which is what run collects.
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdfPath, QStringLiteral("-")}));
}

std::vector<QImage> pdfPages(const QString &pdfPath, int dpi) {
    QTemporaryDir dir;
    const QString stem = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi),
                                               QStringLiteral("-png"), pdfPath, stem});
    std::vector<QImage> pages;
    if (!process.waitForFinished(lwtest::kProgramWaitMs) || process.exitCode() != 0) return pages;
    QStringList files =
        QDir(dir.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    // pdftoppm pads page numbers to equal width, so sorting by name gives page order. The pictures
    // are loaded here because the folder is deleted on return, and one common format lets pixels
    // be compared directly.
    for (const QString &f : files)
        pages.push_back(QImage(dir.filePath(f)).convertToFormat(QImage::Format_RGB32));
    return pages;
}

QString pdfFonts(const QString &pdfPath) {
    return QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdfPath}));
}

} // namespace engtest
