// A print run on an EPL2 printer: the engine's session steps become one raw EPL2 job, a label a
// spooler page, each label's objects written as the printer's own commands; identical labels
// are left to the printer's copies; a refused job or a stopped run prints nothing and answers
// false; the shipping label lwprint prints to the private server's EPL2 queue gives the bytes
// that queue received.
#include "Epl2Reader.h"
#include "ThermalTestSupport.h"

#include "TestSupport.h"

#include "BarcodeTestSupport.h"

#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "barcode/object/clsBarcodeProperties.h"
#include "database/clsDBSettings.h"
#include "database/clsDocumentDBSettings.h"
#include "database/modDatabaseClasses.h"
#include "document/clsCollObj.h"
#include "document/clsLayer.h"
#include "document/clsObjectGroup.h"
#include "document/modClasses.h"
#include "foundation/modLocale.h"
#include "objects/clsText.h"
#include "objects/clsVariableData.h"
#include "print/engine/clsPrintEngine.h"
#include "print/modLBD.h"
#include "print/thermal/modEPL2.h"
#include "samples/modSampleDocuments.h"
#include "text/modL10.h"

#include <QFile>
#include <QPainter>
#include <ZXing/ReadBarcode.h>
#include <climits>
#include <functional>
#include <set>

using namespace thermaltest;

namespace {
constexpr int32_t kRectangle = 1;
constexpr int32_t kText = 5;
constexpr int32_t kBarcode = 7;
constexpr int32_t kCode128 = 8;

// An EPL2 printer that makes up to 999 copies of a label itself, at 203 or 300 dpi, on the media
// listed (none: the document's own size).
class CopyingDriver : public RecordingDriver {
public:
    using RecordingDriver::RecordingDriver;
    std::optional<spooler::Capabilities> capabilities() const override {
        auto c = RecordingDriver::capabilities();
        c->maxCopies = 999;
        c->resolutions = {203, 300};
        c->papers = media;
        if (!media.isEmpty()) c->defaultPaper = media.front().number;
        return c;
    }
    QList<spooler::Paper> media;
};

class ThermalRun : public ThermalTest {
protected:
    std::vector<std::shared_ptr<spooler::PrinterDriver>> installedDrivers() override {
        auto copying = std::make_shared<CopyingDriver>(QStringLiteral("EPL2"));
        copying->media = media;
        driver = copying;
        return {driver};
    }
    QList<spooler::Paper> media; // the printer's, set before SetUp
    void SetUp() override {
        ThermalTest::SetUp();
        const auto page = document->getPageSettings();
        const auto stock = page->getTemplateInfo();
        stock->setRows(1);
        stock->setColumns(1);
        stock->setLeftMargin(0);
        stock->setTopMargin(0);
        page->setDocumentDimensions(4000, 2000);
        setPageSize(4000, 2000);
        auto frame = modClasses::createObject(kRectangle);
        frame->reshape(100, 100, 3800, 1800);
        add(frame);
    }
    void TearDown() override {
        clsPrintEngine::setStopTest(nullptr);
        ThermalTest::TearDown();
    }

    void add(clsObjectPtr holder) {
        document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects()
            ->addObjectToBottom(holder);
    }
    // A Code 128 symbol numbered from 1001 on every label, its readable text hidden (the
    // printer's own command).
    void addSerialBarcode() {
        auto symbol = modClasses::createObject(kBarcode);
        auto *barcode = dynamic_cast<clsBarcode *>(symbol->getObjectData().get());
        barcode->setCodeType(kCode128);
        barcode->getBarcodeProperties()->getHRTextProperties().setTextDisplayed(false);
        const auto data = barcode->getVariableData();
        data->setDataSource(clsVariableData::SerialSource);
        data->getSerialDataProperties()->setStart(QStringLiteral("1001"));
        data->getSerialDataProperties()->setStep(1);
        data->getSerialDataProperties()->setFixedLength(4);
        barcode->fitSizeToData(QStringLiteral("1001"));
        barcode->setLeft(500);
        barcode->setTop(500);
        add(symbol);
    }
    bool printAll(bool asPictures = false) {
        document->getPrintOptions()->setCopies(copies);
        const int32_t pages = int32_t(document->getPagesToPrint());
        clsPrintEngine engine;
        return engine.printPages(document, 0, pages - 1, 0, asPictures, resolution, false, false);
    }
    int32_t copies = 3;
    int32_t resolution = 203; // of the labels' pictures
};
} // namespace

TEST_F(ThermalRun, TheRunIsOneRawJobWithALabelForEachDifferentLabel) {
    struct Case {
        const char *name;
        bool addsBarcode; // adds the numbered barcode, which stays for the cases after
        bool asPictures;
        int labels;       // labels written into the job
        int copiesEach;   // each label's P count
        QStringList data; // the barcodes' data, label by label
    };
    const Case cases[] = {
        {"identical labels: one label and the printer's copies", false, false, 1, 3, {}},
        {"numbered labels: each its own", true, false, 3, 1, {"1001", "1002", "1003"}},
        // A picture of each label, sent as one bitmap: no barcode command.
        {"numbered labels as pictures", false, true, 3, 1, {}},
    };
    size_t jobs = 0;
    for (const Case &c : cases) {
        if (c.addsBarcode) addSerialBarcode();
        EXPECT_TRUE(printAll(c.asPictures)) << c.name;
        ASSERT_EQ(driver->jobs.size(), ++jobs) << c.name;
        EXPECT_TRUE(lastJob()->finished) << c.name;
        EXPECT_FALSE(lastJob()->cancelled) << c.name;
        const auto job = epl2test::readJob(jobBytes());
        EXPECT_TRUE(job.complete) << c.name;
        EXPECT_EQ(job.widthDots, 812) << c.name;
        ASSERT_EQ(job.labels.size(), c.labels) << c.name;
        QStringList data;
        for (const auto &label : job.labels) {
            EXPECT_EQ(label.copies, c.copiesEach) << c.name;
            if (c.asPictures) {
                ASSERT_EQ(label.commands.size(), 1) << c.name;
                EXPECT_EQ(label.commands[0].name, "GW") << c.name;
            }
            const auto raster = epl2test::rasterise(label, job.widthDots, job.heightDots);
            // The frame is on every label, as a box command or in the picture.
            EXPECT_GT(epl2test::inkIn(raster.image, QRect(20, 20, 10, 300)), 0) << c.name;
            for (const auto &barcode : raster.barcodes) data << QString::fromLatin1(barcode.data);
        }
        EXPECT_EQ(data, c.data) << c.name;
    }
}

// Printed as pictures ("Send Bitmap"), a numbered barcode inside a group, at any depth, changes
// from label to label exactly as the same barcode outside a group does.
TEST_F(ThermalRun, NumberedObjectsInsideGroupsChangeOnEveryPictureLabel) {
    const auto labelsPrinted = [&] {
        EXPECT_TRUE(printAll(true));
        const auto job = epl2test::readJob(jobBytes());
        std::vector<QImage> labels;
        for (const auto &label : job.labels)
            labels.push_back(epl2test::rasterise(label, job.widthDots, job.heightDots).image);
        return labels;
    };
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getFrontLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    // The barcode in front of the label's frame (whose white inside would hide it).
    addSerialBarcode();
    const int32_t last = objects->getNumberOfObjects();
    auto barcode = objects->getObjectItem(last);
    objects->removeObject(last);
    objects->addObject(barcode);
    const auto alone = labelsPrinted();
    ASSERT_EQ(alone.size(), 3u);
    EXPECT_NE(alone[0], alone[1]);
    EXPECT_NE(alone[1], alone[2]);
    for (const int depth : {1, 2}) {
        objects->removeObject(1);
        auto grouped = barcode;
        for (int d = 0; d < depth; ++d) {
            auto group = modClasses::createObject(11);
            dynamic_cast<clsObjectGroup &>(*group->getObjectData()).addObject(grouped.get());
            grouped = group;
        }
        objects->addObject(grouped);
        const auto labels = labelsPrinted();
        ASSERT_EQ(labels.size(), 3u) << depth;
        for (size_t n = 0; n < 3; ++n) EXPECT_EQ(labels[n], alone[n]) << depth << " label " << n;
    }
}

// A refused job prints nothing; a run cancelled at the second label cancels its job; one stopped
// there with the labels drawn kept (Stop, then Yes) sends the first label and no other.
TEST_F(ThermalRun, ARefusedJobOrAStoppedRunPrintsNothingAndAnswersFalse) {
    addSerialBarcode();
    driver->refuseJobs = true;
    EXPECT_FALSE(printAll());
    EXPECT_TRUE(driver->jobs.empty());

    driver->refuseJobs = false;
    for (const bool discard : {true, false}) {
        SCOPED_TRACE(discard ? "cancelled" : "stopped, the labels drawn kept");
        driver->jobs.clear();
        clsPrintEngine::setStopTest(
            [discard](clsDrawContext &run, int32_t, auto &, bool &discardJob, bool &) {
                discardJob = discard;
                return run.getSequencePos() == 2;
            });
        EXPECT_FALSE(printAll());
        ASSERT_EQ(driver->jobs.size(), 1u);
        EXPECT_EQ(lastJob()->cancelled, discard);
        EXPECT_EQ(lastJob()->finished, !discard);
        if (!discard) {
            EXPECT_TRUE(jobBytes().contains("1001"));
        }
        EXPECT_FALSE(jobBytes().contains("1002"));
    }
}

// Stopped before the first label of a job (the run's one job, or a page spooled as a job of its
// own), the job holding only the printer's setup is dropped, as no other printer is sent an empty
// job; the pages drawn before print, and the next run prints all.
TEST_F(ThermalRun, AJobStoppedBeforeItsFirstLabelIsDroppedNotSentWithItsSetupOnly) {
    addSerialBarcode();
    struct Case {
        const char *name;
        bool spoolEachPage;
        int32_t stopAt;            // the label the run is stopped at
        std::vector<bool> printed; // each job: finished (sent) or dropped
    };
    const Case cases[] = {
        {"one job, stopped at the first label", false, 1, {false}},
        {"each page a job, stopped at the first label", true, 1, {false}},
        {"each page a job, stopped at the second", true, 2, {true, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        driver->jobs.clear();
        clsPrintEngine::setStopTest([&c](clsDrawContext &run, int32_t, auto &, bool &, bool &) {
            return run.getSequencePos() == c.stopAt;
        });
        document->getPrintOptions()->setCopies(copies);
        clsPrintEngine engine;
        EXPECT_FALSE(
            engine.printPages(document, 0, copies - 1, 0, false, 203, c.spoolEachPage, false));
        ASSERT_EQ(driver->jobs.size(), c.printed.size());
        for (size_t j = 0; j < c.printed.size(); ++j) {
            SCOPED_TRACE(j);
            EXPECT_EQ(driver->jobs[j]->finished, c.printed[j]);
            EXPECT_EQ(driver->jobs[j]->cancelled, !c.printed[j]);
        }
        if (c.printed.front()) {
            EXPECT_TRUE(driver->jobs.front()->bytes().contains("1001"));
        }
        EXPECT_TRUE(messages->shown().empty());

        clsPrintEngine::setStopTest(nullptr);
        driver->jobs.clear();
        EXPECT_TRUE(printAll());
        ASSERT_EQ(driver->jobs.size(), 1u);
        EXPECT_TRUE(lastJob()->finished);
        EXPECT_EQ(epl2test::readJob(jobBytes()).labels.size(), 3);
    }
}

// Two labels across the stock, six copies: three identical pages, one sent for the printer to
// copy. Stopped before the second label, the first is printed once, not three times.
TEST_F(ThermalRun, AStopOnAPageThePrinterCopiesPrintsTheLabelDrawnOnce) {
    document->getPageSettings()->getTemplateInfo()->setColumns(2);
    document->getPageSettings()->setDocumentDimensions(8000, 2000);
    setPageSize(8000, 2000);
    copies = 6;
    clsPrintEngine::setStopTest([](clsDrawContext &run, int32_t, auto &, bool &, bool &) {
        return run.getSequencePos() == 2;
    });
    EXPECT_FALSE(printAll());
    ASSERT_EQ(driver->jobs.size(), 1u);
    EXPECT_TRUE(lastJob()->finished);
    const auto job = epl2test::readJob(jobBytes());
    EXPECT_TRUE(job.complete);
    ASSERT_EQ(job.labels.size(), 1);
    EXPECT_EQ(job.labels[0].copies, 1);
}

// A stock whose labels reach past the thermal printer's media stops the run with nothing sent,
// naming the stock and the media as a sheet printer's refusal names its paper (the message
// named neither).
class ThermalMedia : public ThermalRun {
protected:
    void SetUp() override {
        // Media of 4 x 2 in (101.6 x 50.8 mm).
        media = {{1, QStringLiteral("Label 4 x 2 in"), QStringLiteral("w288h144"), 10160, 5080}};
        ThermalRun::SetUp();
        printer->setPaperSize(1);
        settings->setPaperNumber(1);
    }
};

TEST_F(ThermalMedia, AStockWiderThanTheMediaIsRefusedNamingStockAndMedia) {
    // Two labels of 4 x 2 in side by side.
    const auto stock = document->getPageSettings()->getTemplateInfo();
    stock->setColumns(2);
    stock->setProductName(QStringLiteral("Étiquettes 2 x 4 po"));
    setPageSize(8000, 2000);
    copies = 2;
    EXPECT_FALSE(printAll());
    for (const auto &job : driver->jobs) EXPECT_FALSE(job->finished);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text,
              QStringLiteral("The stock \"Étiquettes 2 x 4 po\" does not fit the media (Label 4 x "
                             "2 in, 4.000 x 2.000 in) of the printer \"EPL2\": its labels reach "
                             "past the media's edges.\r\n\r\nPrinting has been stopped."));
}

// The media's size in the refusal is written as the user's language writes numbers: the
// decimal comma in French, Spanish and Dutch ("4.000 x 2.000 po" read as four thousand).
TEST_F(ThermalMedia, TheRefusalWritesTheMediaSizeInTheUsersNumbers) {
    const struct {
        modL10::Language language;
        QLocale::Language locale;
        const char *size;
    } cases[] = {
        {modL10::French, QLocale::French, "4,000 x 2,000"},
        {modL10::Spanish, QLocale::Spanish, "4,000 x 2,000"},
        {modL10::Dutch, QLocale::Dutch, "4,000 x 2,000"},
        {modL10::English, QLocale::English, "4.000 x 2.000"},
    };
    struct English {
        ~English() {
            modL10::setLookupTables(modL10::English, {}, {});
            modLocale::useLanguage(QLocale::AnyLanguage);
        }
    } restored;
    const auto stock = document->getPageSettings()->getTemplateInfo();
    stock->setColumns(2);
    setPageSize(8000, 2000);
    copies = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        modL10::setLookupTables(c.language, {}, {});
        modLocale::useLanguage(c.locale);
        messages->clear();
        EXPECT_FALSE(printAll());
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_TRUE(messages->shown()[0].text.contains(
            QStringLiteral("(Label 4 x 2 in, %1 in)").arg(QLatin1String(c.size))))
            << messages->shown()[0].text.toStdString();
    }
}

// A text is sent as the bitmap of what the screen shows of it on the label: overlapping an
// edge of the label, the part on the label prints where it lies and the rest is cut off; a
// text wholly off the label sends nothing.
TEST_F(ThermalRun, ATextOverAnEdgeOfTheLabelPrintsItsPartOnTheLabel) {
    struct Case {
        const char *name;
        double angle;
        int32_t left, top; // mils, on the 4000 x 2000 label (812 x 406 dots)
        bool sent;
    };
    const Case cases[] = {
        {"inside", 0, 1000, 800, true},
        {"over the right edge", 0, 3500, 400, true},
        {"over the bottom edge", 0, 150, 1900, true},
        {"over the left edge", 0, -300, 400, true},
        {"over the top edge", 0, 150, -100, true},
        {"over the top-left corner", 0, -600, -150, true},
        {"turned, inside", 90, 1000, 1500, true},
        {"turned, over the top edge", 90, 150, 400, true},
        {"wholly right of the label", 0, 4100, 400, false},
        {"wholly below the label", 0, 150, 2100, false},
    };
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getFrontLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    // The label's bitmaps alone, and where the text's box lies in dots.
    struct Printed {
        QImage image;
        QPoint box;
        int bitmaps = 0;
        int inkOffTheLabel = 0; // of the bitmaps' own dots
    };
    const auto print = [&](double angle, int32_t left, int32_t top) {
        objects->clearAllObjects();
        auto holder = modClasses::createObject(kText);
        auto *text = dynamic_cast<clsText *>(holder->getObjectData().get());
        text->setTextStyle(0);
        text->setTextRTF(QStringLiteral(
            "{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0\\fs28 Ann Smithson}"));
        text->setCoordinates(left, top, 1700, 300);
        text->setAngle(angle);
        text->recalculateBounds();
        add(holder);
        Printed printed;
        const auto box = text->getBoundingBox();
        printed.box = QPoint(*modEPL2::milsToDots(box->getXMin(), 203),
                             *modEPL2::milsToDots(box->getYMin(), 203));
        EXPECT_TRUE(printAll());
        const auto job = epl2test::readJob(jobBytes());
        EXPECT_TRUE(job.complete);
        EXPECT_EQ(job.labels.size(), 1);
        epl2test::Label bitmaps;
        for (const auto &command : job.labels.value(0).commands)
            if (command.name == "GW") bitmaps.commands << command;
        printed.bitmaps = int(bitmaps.commands.size());
        printed.image = epl2test::rasterise(bitmaps, job.widthDots, job.heightDots).image;
        for (const auto &gw : bitmaps.commands) {
            const QImage bits = epl2test::bitmapOf(gw);
            printed.inkOffTheLabel += epl2test::inkIn(bits, bits.rect());
        }
        printed.inkOffTheLabel -= epl2test::inkIn(printed.image, printed.image.rect());
        return printed;
    };
    copies = 1;
    const Printed flat = print(0, 1000, 800), turned = print(90, 1000, 1500);
    ASSERT_GT(epl2test::inkIn(flat.image, flat.image.rect()), 1000);
    ASSERT_GT(epl2test::inkIn(turned.image, turned.image.rect()), 1000);
    for (const Case &c : cases) {
        const Printed printed = print(c.angle, c.left, c.top);
        EXPECT_EQ(printed.bitmaps, c.sent ? 1 : 0) << c.name;
        EXPECT_EQ(printed.inkOffTheLabel, 0) << c.name;
        // What the text inside the label printed, moved to the case's place and cut at the
        // label's edges, is what the label prints.
        const Printed &inside = c.angle == 0 ? flat : turned;
        const QPoint shift = printed.box - inside.box;
        int expectedInk = 0, differ = 0;
        for (int y = 0; y < printed.image.height(); ++y)
            for (int x = 0; x < printed.image.width(); ++x) {
                const QPoint from = QPoint(x, y) - shift;
                const bool expected =
                    inside.image.valid(from) && qGray(inside.image.pixel(from)) < 128;
                expectedInk += expected;
                differ += expected != (qGray(printed.image.pixel(x, y)) < 128);
            }
        EXPECT_EQ(differ, 0) << c.name << ": " << differ << " dots differ of " << expectedInk;
        EXPECT_EQ(expectedInk > 0, c.sent) << c.name;
    }
}

// The shipping label lwprint prints for records 1 and 2 to the private server's EPL2 queue
// (tests/lwprint/cups compares the queue's device file with the same fixture), printed here by
// the engine in this process.
class ShippingLabelRun : public ThermalTest {
protected:
    void SetUp() override {
        ThermalTest::SetUp();
        modDatabaseClasses::registerDatabaseClasses();
    }
    void TearDown() override {
        clsDocument::setDBSettingsMaker(nullptr);
        ThermalTest::TearDown();
    }
};

TEST_F(ShippingLabelRun, TheEngineWritesTheBytesTheThermalQueueReceivedACommandAWrite) {
    const auto shipping = modSampleDocuments::makeShippingLabel(QStringLiteral("EPL2"));
    ASSERT_EQ(shipping->getPrinterSettings()->getPrinterType(), modLBD::kEpl2Thermal);
    clsDBSettings &records =
        *dynamic_cast<const clsDocumentDBSettings &>(*shipping->getDBSettings()).getSettings();
    records.synchronizeForPrinting();
    records.getPrintSelection()->selectRangeList(QStringLiteral("1-2"));
    ASSERT_TRUE(shipping->isLinkedWithDB());
    ASSERT_EQ(shipping->getPagesToPrint(), 2);

    clsPrintEngine engine;
    ASSERT_TRUE(engine.printPages(shipping, 0, 1, 0, false, 203, false, false));
    ASSERT_EQ(driver->jobs.size(), 1u);
    EXPECT_TRUE(lastJob()->finished);
    QFile queue(lwtest::fixturePath(QStringLiteral("lwprint/fixtures/shipping-epl2.txt")));
    ASSERT_TRUE(queue.open(QIODevice::ReadOnly));
    EXPECT_EQ(jobBytes(), queue.readAll());

    // The header in one write, then each label's start, every command and its end apart.
    const auto job = epl2test::readJob(jobBytes());
    ASSERT_TRUE(job.complete);
    ASSERT_EQ(job.labels.size(), 2);
    QList<QByteArray> writes{jobBytes().left(jobBytes().indexOf("GK\"*\""))};
    for (const auto &label : job.labels) {
        writes << "GK\"*\"\r\nN\r\n";
        for (const auto &command : label.commands) writes << command.line + "\r\n";
        writes << "P" + QByteArray::number(label.copies) + "\r\n";
    }
    EXPECT_EQ(lastJob()->writes, writes);
}

// A symbol stretched to its box prints with the same bars whether the printer draws it from its
// own command or is sent the label's picture: the command's narrow and wide bars are those of
// the picture, which never grows past the box.
TEST_F(ThermalRun, StretchedSymbolsPrintTheSameBarsFromTheirCommandAsInTheirPicture) {
    constexpr int32_t kCode39 = 5, kInterleaved = 10, kCodabar = 11;
    struct Case {
        int32_t codeType;
        const char *data;
        double ratio;
        int32_t width; // mils
    };
    const Case cases[] = {
        {kCodabar, "A123456B", 2.0, 1500}, {kCodabar, "A123456B", 2.0, 3000},
        {kCodabar, "A123456B", 2.5, 3000}, {kCodabar, "A123456B", 3.0, 3700},
        {kCode39, "LW68", 3.0, 2500},      {kInterleaved, "123456", 2.5, 2000},
    };
    const auto objects = document->getDesigns()
                             ->getCurrentDesign()
                             ->getFrontLayers()
                             ->getCurrentLayer()
                             ->getObjects();
    objects->removeObject(1); // the frame
    copies = 1;
    for (const Case &c : cases) {
        const std::string name = std::to_string(c.codeType) + " ratio " + std::to_string(c.ratio) +
                                 " width " + std::to_string(c.width);
        auto symbol = modClasses::createObject(kBarcode);
        auto *barcode = dynamic_cast<clsBarcode *>(symbol->getObjectData().get());
        barcode->setCodeType(c.codeType);
        barcode->getVariableData()->setFixedInputData(QString::fromLatin1(c.data));
        const auto properties = barcode->getBarcodeProperties();
        properties->setBarWidthOption(0); // stretched to the box
        properties->setBarRatio(c.ratio);
        properties->getHRTextProperties().setTextDisplayed(false);
        barcode->setLeft(100);
        barcode->setTop(300);
        barcode->setWidth(c.width);
        barcode->setHeight(800);
        add(symbol);

        ASSERT_TRUE(printAll(false)) << name;
        const auto direct = epl2test::readJob(jobBytes());
        ASSERT_EQ(direct.labels.size(), 1) << name;
        QList<QByteArray> command;
        for (const auto &line : direct.labels[0].commands)
            if (line.name == "B") command = line.fields;
        ASSERT_GE(command.size(), 6) << name;
        const int narrow = command[4].toInt(), wide = command[5].toInt();

        ASSERT_TRUE(printAll(true)) << name;
        const auto pictures = epl2test::readJob(jobBytes());
        ASSERT_EQ(pictures.labels.size(), 1) << name;
        const QImage picture =
            epl2test::rasterise(pictures.labels[0], pictures.widthDots, pictures.heightDots).image;
        // The widths of the bars and spaces across the middle of the symbol.
        const int y = (300 + 400) * 203 / 1000;
        const auto ink = [&](int x) { return qGray(picture.pixel(x, y)) < 128; };
        int first = 0, last = picture.width() - 1;
        while (first < last && !ink(first)) ++first;
        while (last > first && !ink(last)) --last;
        std::set<int> runs;
        for (int x = first, start = first; x <= last + 1; ++x)
            if (x > last || ink(x) != ink(start)) {
                runs.insert(x - start);
                start = x;
            }
        EXPECT_EQ(runs, (std::set<int>{narrow, wide})) << name << ": " << command.join(',').data();
        EXPECT_LE(last - first + 1, c.width * 203 / 1000) << name;
        objects->removeObject(1);
    }
}

namespace {
constexpr int32_t kUpcA = 0, kEan13 = 2, kCode39 = 5, kInterleaved = 10, kCodabar = 11;
constexpr int32_t kBarcode2d = 16, kPdf417 = 0, kDataMatrix = 1;

// What a label printed on the EPL2 printer held, or why the run stopped.
struct Outcome {
    bool printed = false;
    QStringList told;
    epl2test::Job job;
};

class ThermalSymbolFit : public ThermalRun {
public:
    void SetUp() override {
        ThermalRun::SetUp();
        objects()->clearAllObjects(); // the frame
        copies = 1;
    }
    std::shared_ptr<clsCollObj> objects() const {
        return document->getDesigns()
            ->getCurrentDesign()
            ->getFrontLayers()
            ->getCurrentLayer()
            ->getObjects();
    }
    // A linear symbol of fixed data, its readable text hidden, 400 mils high: stretched over
    // its box of the width, or of fixed modules of the bar width.
    clsBarcode *addLinear(int32_t codeType, const QString &data, int32_t left, int32_t top,
                          int32_t width, double barWidth = 0, double ratio = 3.0,
                          double angle = 0) {
        auto holder = modClasses::createObject(kBarcode);
        auto *barcode = dynamic_cast<clsBarcode *>(holder->getObjectData().get());
        barcode->setCodeType(codeType);
        barcode->getVariableData()->setFixedInputData(data);
        const auto properties = barcode->getBarcodeProperties();
        properties->setBarWidthOption(barWidth > 0 ? 1 : 0);
        if (barWidth > 0) properties->setBarWidth(barWidth);
        properties->setBarRatio(ratio);
        properties->setAngle(angle);
        properties->getHRTextProperties().setTextDisplayed(false);
        barcode->setLeft(left);
        barcode->setTop(top);
        barcode->setWidth(width);
        barcode->setHeight(400);
        add(holder);
        return barcode;
    }
    void add2d(int32_t codeType, const QString &data, int32_t left, int32_t top) {
        auto holder = modClasses::createObject(kBarcode2d);
        auto *symbol = dynamic_cast<clsBarcode2d *>(holder->getObjectData().get());
        symbol->setCodeType(codeType);
        symbol->getVariableData()->setFixedInputData(data);
        holder->reshape(left, top, 1000, 500); // sized to its data from this corner
        add(holder);
    }
    Outcome print() {
        messages->clear();
        driver->jobs.clear();
        Outcome out;
        out.printed = printAll();
        for (const auto &shown : messages->shown()) out.told << shown.text;
        if (lastJob() && lastJob()->finished) out.job = epl2test::readJob(jobBytes());
        return out;
    }
};

// The dots a label's barcode commands and bitmaps cover, and the label in dots.
struct Sent {
    QList<epl2test::Command> commands; // B and GW
    QRect label;
};
Sent sentSymbols(const epl2test::Job &job) {
    Sent sent;
    sent.label = QRect(0, 0, job.widthDots, job.heightDots);
    for (const auto &label : job.labels)
        for (const auto &command : label.commands)
            if (command.name == "B" || command.name == "GW") sent.commands << command;
    return sent;
}

// The picture of a GW command as the label prints it: its dots at their place on a label of
// white (room around them for a reader's quiet zone).
QImage printedBitmap(const epl2test::Job &job) {
    epl2test::Label bitmaps;
    for (const auto &command : job.labels.value(0).commands)
        if (command.name == "GW") bitmaps.commands << command;
    return epl2test::rasterise(bitmaps, job.widthDots, job.heightDots).image;
}

} // namespace

// On the EPL2 printer a symbol went out as the printer's own command whatever its size: 100
// characters of Code 128 in a 2.8 in box as a B command 1135 dots long on a label of 812, a
// Code 128, EAN-13 or Code 39 of modules narrower than the printer's least narrow bar as many
// times its box, a Data Matrix or PDF417 grown past the label's edge as a bitmap or command
// running off it. Now the symbol is checked as on every printer: one whose modules cannot be a
// dot each in its box, or that the label's edge would cut, stops the run saying why, with
// nothing sent; one whose drawn symbol fits but whose command would not (EAN-13's narrow bar
// is two dots at least) goes out as the drawn symbol, which reads back; the others as their
// command, no longer than their box.
TEST_F(ThermalSymbolFit, ASymbolGoesOutWholeInItsBoxOrTheRunSaysWhy) {
    enum Expect { Command, Bitmap, Stops };
    struct Case {
        const char *name;
        std::function<void(ThermalSymbolFit &)> place;
        Expect expect;
        const char *reason = ""; // Stops: why (its start when it ends with "...")
        const char *data = "";   // Bitmap: what the bitmap reads as
    };
    const QString hundred(100, u'L');
    const Case cases[] = {
        {"100 characters of Code 128 in a 2.8 in box",
         [&](ThermalSymbolFit &t) { t.addLinear(kCode128, hundred, 200, 300, 2800); }, Stops,
         "The barcode does not fit in its size: at 203 dpi its 1135 modules need at least 5592 "
         "mils, and it is 2800 mils long."},
        {"Code 128 of 3-mil modules",
         [](ThermalSymbolFit &t) { t.addLinear(kCode128, "LW-2026-0001", 200, 300, 0, 3); }, Stops,
         "The barcode does not fit in its size: at 203 dpi its ..."},
        {"EAN-13 of 3-mil modules",
         [](ThermalSymbolFit &t) { t.addLinear(kEan13, "590123412345", 200, 300, 0, 3); }, Stops,
         "The barcode does not fit in its size: at 203 dpi its ..."},
        {"Code 39 of 2-mil narrow bars at 2.5",
         [](ThermalSymbolFit &t) { t.addLinear(kCode39, "LW68", 200, 300, 0, 2, 2.5); }, Stops,
         "The barcode does not fit in its size: at 203 dpi its ..."},
        {"Interleaved 2 of 5 of 2-mil narrow bars at 2.5",
         [](ThermalSymbolFit &t) { t.addLinear(kInterleaved, "123456", 200, 300, 0, 2, 2.5); },
         Stops, "The barcode does not fit in its size: at 203 dpi its ..."},
        {"Codabar of 3-mil narrow bars at 2.5",
         [](ThermalSymbolFit &t) { t.addLinear(kCodabar, "A123456B", 200, 300, 0, 3, 2.5); }, Stops,
         "The barcode does not fit in its size: at 203 dpi its ..."},
        {"a Data Matrix grown past the right edge",
         [](ThermalSymbolFit &t) {
             t.add2d(kDataMatrix, "LW-2026-0001 ready to ship to the Lyon depot", 3600, 300);
         },
         Stops, "The barcode reaches past the edge of the label, which would cut it off."},
        {"a PDF417 grown past the bottom edge",
         [](ThermalSymbolFit &t) {
             t.add2d(kPdf417, "LW-2026-0001 ready to ship to the Lyon depot, bay 4", 200, 1800);
         },
         Stops, "The barcode reaches past the edge of the label, which would cut it off."},
        // The drawn symbol's modules are a dot each inside the box; the printer's would be two.
        {"EAN-13 of 5-mil modules",
         [](ThermalSymbolFit &t) { t.addLinear(kEan13, "590123412345", 200, 300, 0, 5); }, Bitmap,
         "", "5901234123457"},
        {"UPC-A of 6-mil modules",
         [](ThermalSymbolFit &t) { t.addLinear(kUpcA, "03600029145", 200, 300, 0, 6); }, Bitmap, "",
         "036000291452"},
        {"Code 128 stretched over its box",
         [](ThermalSymbolFit &t) { t.addLinear(kCode128, "LW-2026-0001", 200, 300, 2000); },
         Command},
        {"Code 39 of 10-mil narrow bars at 2.5",
         [](ThermalSymbolFit &t) { t.addLinear(kCode39, "LW68", 200, 300, 0, 10, 2.5); }, Command},
        {"EAN-13 of 10-mil modules",
         [](ThermalSymbolFit &t) { t.addLinear(kEan13, "590123412345", 200, 300, 0, 10); },
         Command},
        {"Code 128 turned a quarter, stretched over its box",
         [](ThermalSymbolFit &t) {
             t.addLinear(kCode128, "LW-2026-0001", 200, 100, 1500, 0, 3.0, 90);
         },
         Command},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        objects()->clearAllObjects();
        c.place(*this);
        const auto *barcode =
            dynamic_cast<const clsBarcode *>(objects()->getObjectItem(1)->getObjectData().get());
        const Outcome out = print();
        if (c.expect == Stops) {
            EXPECT_FALSE(out.printed);
            ASSERT_EQ(out.told.size(), 1) << out.told.join('|').toStdString();
            const QString reason = QString::fromLatin1(c.reason);
            const QString told = out.told.front();
            EXPECT_TRUE(told.startsWith(QStringLiteral("The barcode '")) &&
                        told.contains(QStringLiteral("' of label 1 cannot be printed:\r\n")) &&
                        told.endsWith(QStringLiteral("\r\n\r\nPrinting has been stopped.")))
                << told.toStdString();
            if (reason.endsWith(QStringLiteral("...")))
                EXPECT_TRUE(told.contains(reason.chopped(3))) << told.toStdString();
            else
                EXPECT_TRUE(
                    told.contains(QStringLiteral(":\r\n") + reason + QStringLiteral("\r\n")))
                    << told.toStdString();
            // Nothing of the label was sent: its job was dropped.
            for (const auto &job : driver->jobs) EXPECT_FALSE(job->finished);
            continue;
        }
        ASSERT_TRUE(out.printed) << out.told.join('|').toStdString();
        EXPECT_TRUE(out.told.isEmpty()) << out.told.join('|').toStdString();
        const Sent sent = sentSymbols(out.job);
        ASSERT_EQ(sent.commands.size(), 1);
        const epl2test::Command &command = sent.commands.front();
        ASSERT_NE(barcode, nullptr);
        // The box in dots, as the footprint lies on the label.
        const auto box = barcode->getBoundingBox();
        const QRect boxDots(QPoint(*modEPL2::milsToDots(box->getXMin(), 203),
                                   *modEPL2::milsToDots(box->getYMin(), 203)),
                            QPoint(*modEPL2::milsToDots(box->getXMax(), 203),
                                   *modEPL2::milsToDots(box->getYMax(), 203)));
        if (c.expect == Bitmap) {
            EXPECT_EQ(command.name, "GW") << command.line.left(40).data();
            const QImage printed = printedBitmap(out.job);
            const QRect inked = [&] {
                QRect r;
                for (int y = 0; y < printed.height(); ++y)
                    for (int x = 0; x < printed.width(); ++x)
                        if (qGray(printed.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
                return r;
            }();
            EXPECT_TRUE(boxDots.adjusted(-1, -1, 1, 1).contains(inked))
                << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
            // Each dot four pixels, as a scanner sees a label of one-dot modules.
            const auto read = bctest::readWithZbar(printed.scaled(printed.size() * 4));
            ASSERT_EQ(read.size(), 1u);
            EXPECT_EQ(read.front().data, QString::fromLatin1(c.data));
            continue;
        }
        ASSERT_EQ(command.name, "B") << command.line.data();
        // The command's bars, as the printer draws them from its fields, stay inside the box
        // and the label.
        const auto printed =
            epl2test::rasterise(out.job.labels[0], out.job.widthDots, out.job.heightDots);
        ASSERT_EQ(printed.barcodes.size(), 1);
        const QRect bars = printed.barcodes[0].bars;
        EXPECT_GE(command.fields[4].toInt(), 1);
        ASSERT_TRUE(printed.barcodes[0].drawn) << command.line.data();
        EXPECT_TRUE(boxDots.adjusted(-1, -1, 1, 1).contains(bars))
            << command.line.data() << " box " << boxDots.x() << "," << boxDots.y() << " "
            << boxDots.width() << "x" << boxDots.height();
        EXPECT_TRUE(sent.label.contains(bars)) << command.line.data();
    }
}

// A Code 128 symbol "EDGE12345" stretched over 2000 mils across an edge of the 4 x 2 in label
// (812 x 406 dots) ran off it as the printer's command, the run saying it had printed. Now the
// run stops at the label, as it does for a 2D symbol, whichever edge cuts it, and sends
// nothing; the same symbol inside the label goes out whole.
TEST_F(ThermalSymbolFit, ALinearSymbolTheLabelsEdgeWouldCutStopsTheRun) {
    struct Case {
        const char *edge;
        int32_t left, top;
        double angle;
        bool cut;
    };
    const Case cases[] = {
        {"left", -600, 300, 0, true},
        {"right", 3000, 300, 0, true},
        {"top", 300, -200, 0, true},
        {"bottom", 300, 1800, 0, true},
        {"top, turned", 300, -600, 90, true},
        {"inside", 1000, 800, 0, false},
        {"inside, turned", 1000, 0, 90, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edge);
        objects()->clearAllObjects();
        addLinear(kCode128, QStringLiteral("EDGE12345"), c.left, c.top, 2000, 0, 3.0, c.angle);
        const Outcome out = print();
        if (c.cut) {
            EXPECT_FALSE(out.printed);
            ASSERT_EQ(out.told.size(), 1);
            EXPECT_TRUE(out.told.front().endsWith(
                QStringLiteral(" of label 1 cannot be printed:\r\nThe barcode reaches past the "
                               "edge of the label, which would cut it off.\r\n\r\nPrinting has "
                               "been stopped.")))
                << out.told.front().toStdString();
            for (const auto &job : driver->jobs) EXPECT_FALSE(job->finished);
            continue;
        }
        ASSERT_TRUE(out.printed) << out.told.join('|').toStdString();
        const Sent sent = sentSymbols(out.job);
        ASSERT_EQ(sent.commands.size(), 1);
        EXPECT_EQ(sent.commands.front().name, "B");
        EXPECT_EQ(epl2test::unquote(sent.commands.front().fields.last()), "EDGE12345");
    }
}

namespace {
constexpr int32_t kPostnet = 1, kUpcE = 13, kCode93 = 15, kEan8 = 17;

// What zxing-cpp reads in a printed label: the bytes, which way the symbol stands (degrees) and
// its corner at its start, in the label's dots.
struct Read {
    QByteArray bytes;
    int orientation = -1;
    QPoint start;
};
Read readLabel(const QImage &label) {
    // Four pixels a dot, as a scanner sees a label of one-dot modules, with room around it.
    constexpr int kScale = 4, kMargin = 40;
    QImage room(label.size() * kScale + QSize(2 * kMargin, 2 * kMargin), QImage::Format_Grayscale8);
    room.fill(Qt::white);
    QPainter painter(&room);
    painter.drawImage(QPoint(kMargin, kMargin), label.scaled(label.size() * kScale));
    painter.end();
    const ZXing::ImageView view(room.constBits(), room.width(), room.height(),
                                ZXing::ImageFormat::Lum, int(room.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryDownscale(false);
    hints.setTryRotate(true);
    hints.setTryHarder(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    Read read;
    if (!result.isValid()) return read;
    const auto &bytes = result.bytes();
    read.bytes = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
    read.orientation = (result.orientation() % 360 + 360) % 360;
    const auto corner = result.position().topLeft();
    read.start = QPoint((corner.x - kMargin) / kScale, (corner.y - kMargin) / kScale);
    return read;
}

// The dots that differ between two labels inside the rectangle, the second moved by up to one
// dot either way to meet the first as well as it can.
int differingDots(const QImage &a, const QImage &b, const QRect &rect) {
    int best = INT_MAX;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int differ = 0;
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const bool inkA = a.valid(x, y) && qGray(a.pixel(x, y)) < 128;
                    const bool inkB =
                        b.valid(x + dx, y + dy) && qGray(b.pixel(x + dx, y + dy)) < 128;
                    differ += inkA != inkB;
                }
            best = std::min(best, differ);
        }
    return best;
}

// The band of a barcode's bars on the side away from its text: as deep as the text's.
QRect oppositeSide(const QRect &bars, const QRect &text) {
    if (text.top() > bars.bottom()) return text.translated(0, -(text.height() + bars.height()));
    if (text.bottom() < bars.top()) return text.translated(0, text.height() + bars.height());
    if (text.left() > bars.right()) return text.translated(-(text.width() + bars.width()), 0);
    return text.translated(text.width() + bars.width(), 0);
}
} // namespace

// On the EPL2 printer a barcode went out as the printer's command whether or not the printer's
// symbol was the one the preview and bitmap printing draw: turned by the quarter turn below its
// angle (45 and 60 upright, 135 a quarter, 330 three quarters, -90 upright) where the drawing
// takes the nearest; started at its box's left edge where the drawn symbol is centred in it; its
// bars what 30 dots for the printer's text left of its box (none in a short box); EAN and UPC of
// five-dot modules at four; the text below the bars where the drawing sets it above. Now each
// label is printed both ways and the command, drawn from its fields as the printer draws it, is
// compared with the label's bitmap: it goes out only where it is the same symbol (the same turn,
// its bars on the bitmap's dots, its text on the side the drawing puts it), and elsewhere the
// drawn symbol goes out as a bitmap, on the bitmap's dots.
TEST_F(ThermalSymbolFit, TheCommandGoesOutOnlyWhereItPrintsTheSymbolTheBitmapPrints) {
    enum Expect { Command, Bitmap };
    enum Text { Hidden, Above, Below };
    struct Case {
        const char *name;
        int32_t codeType;
        const char *data;
        double angle;
        Text text;
        int32_t width, height; // the box, unturned (mils); 0 wide: fixed modules of 10 mils
        int32_t dpi;
        Expect expect;
        int rotation = 0; // Command: the printer's turn
        double ratio = 3.0;
    };
    const Case cases[] = {
        {"Code 128 over 2.5 in", kCode128, "HRTEXT1", 0, Hidden, 2500, 400, 203, Command, 0},
        {"Code 128 at 45 degrees", kCode128, "HRTEXT1", 45, Hidden, 1500, 400, 203, Command, 3},
        {"Code 128 at 60 degrees", kCode128, "HRTEXT1", 60, Hidden, 1500, 400, 203, Command, 3},
        {"Code 128 at -90 degrees", kCode128, "HRTEXT1", -90, Hidden, 1500, 400, 203, Command, 1},
        {"Code 128 at 135 degrees", kCode128, "HRTEXT1", 135, Hidden, 1500, 400, 203, Command, 2},
        {"Code 128 at 330 degrees", kCode128, "HRTEXT1", 330, Hidden, 1500, 400, 203, Command, 0},
        {"Code 128 at 359 degrees", kCode128, "HRTEXT1", 359, Hidden, 1500, 400, 300, Command, 0},
        {"Code 128, text below, 300 dpi", kCode128, "HRTEXT1", 0, Below, 2000, 500, 300, Command},
        {"Code 128, text below, 60 degrees, 300 dpi", kCode128, "HRTEXT1", 60, Below, 1300, 500,
         300, Command, 3},
        // The drawing's text is shorter than the printer's 30 dots.
        {"Code 128, text below, 203 dpi", kCode128, "HRTEXT1", 0, Below, 2000, 500, 203, Bitmap},
        {"Code 128, text above", kCode128, "HRTEXT1", 0, Above, 2000, 500, 300, Bitmap},
        {"Code 128, text below, a 150-mil box", kCode128, "HRTEXT1", 0, Below, 2000, 150, 203,
         Bitmap},
        {"Code 39 over 2.5 in", kCode39, "LW68", 0, Hidden, 2500, 400, 203, Command},
        {"Code 39 at 135 degrees", kCode39, "LW68", 135, Hidden, 2500, 400, 203, Command, 2},
        {"Codabar at 2.5", kCodabar, "A123456B", 0, Hidden, 2500, 400, 203, Command, 0, 2.5},
        {"Interleaved 2 of 5 at -90 degrees", kInterleaved, "123456", -90, Hidden, 1500, 400, 203,
         Command, 1, 2.5},
        {"Code 93", kCode93, "LW68", 0, Hidden, 1500, 400, 203, Command},
        {"EAN-13 of two-dot modules", kEan13, "590123412345", 330, Hidden, 1200, 400, 203, Command},
        {"EAN-8 at 60 degrees", kEan8, "5512345", 60, Hidden, 900, 400, 203, Command, 3},
        {"UPC-E", kUpcE, "04210000526", 0, Hidden, 0, 400, 203, Command},
        // Five-dot modules: the printer's EAN and UPC bars are four at most.
        {"EAN-13 over 3 in", kEan13, "590123412345", 0, Hidden, 3000, 400, 203, Bitmap},
        {"UPC-A over 3 in", kUpcA, "03600029145", 0, Hidden, 3000, 400, 203, Bitmap},
        {"POSTNET", kPostnet, "12345", 0, Hidden, 0, 400, 203, Bitmap},
        {"PDF417", kPdf417, "LW-2026-0001", 0, Hidden, 0, 0, 203, Command, 0},
        {"PDF417 at 60 degrees", kPdf417, "LW-2026-0001", 60, Hidden, 0, 0, 203, Command, 3},
        {"PDF417 at -90 degrees", kPdf417, "LW-2026-0001", -90, Hidden, 0, 0, 203, Command, 1},
        {"PDF417 at 135 degrees", kPdf417, "LW-2026-0001", 135, Hidden, 0, 0, 300, Command, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        objects()->clearAllObjects();
        printer->setPrintQuality(c.dpi);
        ASSERT_EQ(modLBD::getPrinterDPI(printer), c.dpi);
        resolution = c.dpi;
        const bool pdf417 = c.codeType == kPdf417 && c.width == 0;
        if (pdf417) {
            add2d(kPdf417, QString::fromLatin1(c.data), 600, 600);
            dynamic_cast<clsBarcode2d &>(*objects()->getObjectItem(1)->getObjectData())
                .setAngle(c.angle);
        } else {
            clsBarcode *barcode = addLinear(c.codeType, QString::fromLatin1(c.data), 600, 300,
                                            c.width, c.width == 0 ? 10 : 0, c.ratio, c.angle);
            barcode->setHeight(c.height);
            auto &text = barcode->getBarcodeProperties()->getHRTextProperties();
            text.setTextDisplayed(c.text != Hidden);
            text.setTextPlacement(c.text == Above ? 0 : 1);
        }
        const Outcome direct = print();
        ASSERT_TRUE(direct.printed) << direct.told.join('|').toStdString();
        driver->jobs.clear();
        ASSERT_TRUE(printAll(true));
        ASSERT_TRUE(lastJob() && lastJob()->finished);
        const epl2test::Job pictures = epl2test::readJob(jobBytes());
        ASSERT_EQ(direct.job.labels.size(), 1);
        ASSERT_EQ(pictures.labels.size(), 1);
        const auto &commands = direct.job.labels[0].commands;
        ASSERT_EQ(commands.size(), 1);
        const auto sent =
            epl2test::rasterise(direct.job.labels[0], direct.job.widthDots, direct.job.heightDots);
        const QImage drawn =
            epl2test::rasterise(pictures.labels[0], pictures.widthDots, pictures.heightDots).image;
        // Both read as the same symbol, standing the same way from the same corner (zxing-cpp
        // reads no POSTNET).
        const Read fromCommand = readLabel(sent.image), fromBitmap = readLabel(drawn);
        if (c.codeType != kPostnet) {
            ASSERT_FALSE(fromBitmap.bytes.isEmpty());
            EXPECT_EQ(fromCommand.bytes, fromBitmap.bytes);
            EXPECT_EQ(fromCommand.orientation, fromBitmap.orientation);
            EXPECT_LE((fromCommand.start - fromBitmap.start).manhattanLength(), 3)
                << fromCommand.start.x() << "," << fromCommand.start.y() << " against "
                << fromBitmap.start.x() << "," << fromBitmap.start.y();
        }
        if (c.expect == Bitmap) {
            EXPECT_EQ(commands[0].name, "GW") << commands[0].line.left(60).data();
            EXPECT_EQ(differingDots(sent.image, drawn, sent.image.rect()), 0);
            continue;
        }
        ASSERT_EQ(commands[0].name, pdf417 ? "b" : "B") << commands[0].line.left(60).data();
        ASSERT_EQ(sent.barcodes.size(), 1);
        const epl2test::BarcodeBox &symbol = sent.barcodes[0];
        ASSERT_TRUE(symbol.drawn);
        EXPECT_EQ(symbol.rotation, c.rotation) << commands[0].line.data();
        // The bars (the PDF417 symbol's modules) on the bitmap's dots, with the dots around them
        // along the symbol (all round a PDF417 symbol; a linear symbol's text may stand close
        // across).
        const bool sideways = symbol.rotation % 2 == 1;
        const QRect around =
            symbol.bars.adjusted(sideways && !pdf417 ? 0 : -2, sideways || pdf417 ? -2 : 0,
                                 sideways && !pdf417 ? 0 : 2, sideways || pdf417 ? 2 : 0);
        EXPECT_EQ(differingDots(sent.image, drawn, around), 0) << commands[0].line.data();
        // The printer's text where the drawing has its own, and nothing on the other side.
        if (c.text == Hidden) {
            EXPECT_TRUE(symbol.text.isEmpty());
            continue;
        }
        ASSERT_FALSE(symbol.text.isEmpty());
        EXPECT_GT(epl2test::inkIn(drawn, symbol.text), 20);
        EXPECT_EQ(epl2test::inkIn(drawn, oppositeSide(symbol.bars, symbol.text)), 0);
    }
}
