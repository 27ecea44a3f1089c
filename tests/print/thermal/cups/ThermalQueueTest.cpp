// A label job on the private server's EPL2 queue "Thermal" (a file: device) reaches the device
// byte for byte as the in-process recording printer receives it, one write a command.
#include "Epl2Reader.h"
#include "PrintJobs.h"
#include "ThermalTestSupport.h"
#include "barcode/object/clsBarcode.h"
#include "graphics/clsDrawProperties.h"
#include "objects/clsLine.h"
#include "objects/clsRectangle.h"
#include "objects/clsVariableData.h"
#include "platform/spooler/CupsDriver.h"
#include "print/thermal/modThermal.h"

#include <QFile>

using namespace thermaltest;

namespace {
QString thermalOutput() {
    return qEnvironmentVariable("LW_CUPS_TEST_DIR") + QStringLiteral("/out/thermal.out");
}

// The bytes the queue's device holds once the server has finished the queue's jobs; a job that
// did not complete fails the test with what the server says of it.
QByteArray printedOutput() {
    const lwtest::PrintJob job = lwtest::waitForQueue("Thermal");
    EXPECT_TRUE(job.completed()) << job.describe();
    QFile f(thermalOutput());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ThermalQueue : public ThermalTest {
protected:
    std::vector<std::shared_ptr<spooler::PrinterDriver>> installedDrivers() override {
        QString defaultName;
        auto drivers = spooler::CupsDriver::queues(defaultName);
        drivers.insert(drivers.begin(), driver);
        return drivers;
    }

    // Two labels: a line, a box and a barcode, then a picture.
    void printLabels() {
        clsLine line;
        line.setX1(500);
        line.setY1(500);
        line.setX2(3500);
        line.setY2(500);
        line.getDrawProperties()->setDrawWidth(10);
        clsRectangle box;
        box.reshape(500, 1000, 3000, 1000);
        clsBarcode barcode;
        barcode.setCodeType(8);
        barcode.getVariableData()->setFixedInputData("CUPS \"EPL2\"");
        barcode.setLeft(500);
        barcode.setTop(3000);
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::white);
        for (int i = 0; i < 64; ++i) picture.setPixel(i, i, qRgb(0, 0, 0));

        ASSERT_TRUE(modThermal::startDoc(&context));
        ASSERT_TRUE(modThermal::startPage(&context));
        line.draw(&context);
        box.draw(&context);
        barcode.draw(&context);
        ASSERT_TRUE(modThermal::endPage(&context));
        ASSERT_TRUE(modThermal::startPage(&context));
        modThermal::paintPicture(&context, picture, 0, 0, 4000, 4000);
        ASSERT_TRUE(modThermal::endPage(&context));
        ASSERT_TRUE(modThermal::endDoc(&context));
    }
};
} // namespace

TEST_F(ThermalQueue, TheQueueReceivesTheSameBytesAsTheRecordingPrinter) {
    ASSERT_FALSE(qEnvironmentVariable("LW_CUPS_TEST_DIR").isEmpty());
    printLabels();
    ASSERT_EQ(driver->jobs.size(), 1u);
    const QByteArray expected = jobBytes();
    // Header, two label starts, three commands, a graphic and two label ends.
    EXPECT_EQ(lastJob()->writes.size(), 9);
    const auto job = epl2test::readJob(expected);
    ASSERT_TRUE(job.complete);
    ASSERT_EQ(job.labels.size(), 2);

    QFile::resize(thermalOutput(), 0);
    usePrinter(QStringLiteral("Thermal"));
    printLabels();
    EXPECT_EQ(driver->jobs.size(), 1u); // nothing more went to the recording printer
    EXPECT_EQ(printedOutput(), expected);
}
