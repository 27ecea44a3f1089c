// The printer settings control against the private CUPS server's queues ("Virtual", the default;
// "Raw", Letter and A4, automatic and manual feed, two-sided; "Thermal", an EPL2 printer) and the
// built-in PDF printer; and the printer's own settings dialog behind its Properties button, whose
// confirmed settings go out with the queue's next job.
#include "PrintScreensSupport.h"
#include "TestSupport.h"
#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "lwdesigner/ui/print/frmAdvancedPrinterSettings.h"
#include "lwdesigner/ui/print/ucPrinterSettings.h"
#include "platform/spooler/Spooler.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"
#include "print/widgets/frmPrinterProperties.h"
#include "text/modL10.h"

#include <QFile>
#include <cups/cups.h>

using printui::PrintScreens;

namespace {
const QString kPdfPrinter = QStringLiteral("Labelwright PDF");

QStringList itemTexts(const QComboBox *box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

// Lists the code behind each entry, not its caption; an entry without a numeric code shows up as
// "0".
QStringList itemNumbers(const QComboBox *box) {
    QStringList numbers;
    for (int i = 0; i < box->count(); ++i) numbers << QString::number(box->itemData(i).toInt());
    return numbers;
}

std::shared_ptr<clsPrinterSettings> settingsOn(const QString &printer) {
    auto settings = std::make_shared<clsPrinterSettings>();
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // The settings are handed back even when the selection failed.
    EXPECT_TRUE(settings->selectPrinter(printer)) << printer.toStdString();
    return settings;
}

// The attributes the server keeps of the queue's newest job.
QMap<QString, QString> newestJobAttributes(const char *queue) {
    QMap<QString, QString> attributes;
    cups_job_t *jobs = nullptr;
    // Finished jobs are asked for too, because a short job may already be done when the test
    // looks. The 0 takes in the jobs of all users.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    // Job ids grow as jobs are made, so the highest id is the newest job. With no jobs, or a
    // failed request, it stays 0 and the empty map is returned.
    for (int i = 0; i < count; ++i) newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    if (newest <= 0) return attributes;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(newest);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    // cupsDoRequest frees the request itself, so only the response is deleted below.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
        // Attributes without a name are the separators between groups in the response and carry no
        // value.
        if (!ippGetName(a)) continue;
        char value[1024];
        // Turns a value of whatever type into text, cut off if it does not fit the buffer; the
        // tests therefore compare strings, even for numbers such as copies.
        ippAttributeString(a, value, sizeof value);
        attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
    }
    ippDelete(response);
    return attributes;
}

// The tests below take their scripted messages and dialogs from the shared fixture; the subclass
// only names the suite.
class PrinterSettingsControl : public PrintScreens {};

// Follows one control through three printers. Loading settings fills the lists silently, while a
// change of the printer entry runs the detection and gives exactly one message each time.
TEST_F(PrinterSettingsControl, ListsShowTheServersPrintersAndThePrintersPapers) {
    const auto host = settingsOn(QStringLiteral("Raw"));
    ucPrinterSettings control;
    control.setPrinterSettings(host);
    // The order matters: the server's default queue comes first and the built-in PDF printer last.
    EXPECT_EQ(itemTexts(control.ui.cboPrinterNames),
              QStringList({"Virtual", "Raw", "Thermal", "Labelwright PDF"}));
    EXPECT_EQ(control.ui.cboPrinterNames->currentText(), QStringLiteral("Raw"));
    const auto raw = host->getPrinterObject();
    EXPECT_EQ(itemTexts(control.ui.cboPaperNumbers), modLBD::getPrinterPaperNames(raw));
    EXPECT_EQ(itemNumbers(control.ui.cboPaperNumbers), modLBD::getPrinterPaperNumbers(raw));
    EXPECT_EQ(itemNumbers(control.ui.cboPaperBins), modLBD::getPrinterBinNumbers(raw));
    EXPECT_TRUE(itemNumbers(control.ui.cboPaperNumbers).contains("9")); // A4
    // Compared by the entry's code, so the check does not depend on where the paper stands in the
    // list.
    EXPECT_EQ(control.ui.cboPaperNumbers->currentData().toInt(), host->getPaperNumber());
    EXPECT_EQ(control.ui.cboPrinterTypes->currentText(),
              QStringLiteral("Windows Compatible Printer"));
    EXPECT_FALSE(control.ui.cmdAdvancedSettings->isEnabled());
    EXPECT_TRUE(takeMessages().isEmpty()); // showing the settings detects nothing

    // The user picks the thermal queue: its papers, its detected type, and the message.
    control.ui.cboPrinterNames->setCurrentText(QStringLiteral("Thermal"));
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Found: Zebra / Eltron EPL2 Thermal Printer"))
        << shown[0].toStdString();
    EXPECT_EQ(control.ui.cboPrinterTypes->currentText(),
              QStringLiteral("Zebra / Eltron EPL2 Thermal Printer"));
    EXPECT_TRUE(control.ui.cmdAdvancedSettings->isEnabled());
    // The control's own settings are read back here; the checks below show that they name the new
    // printer while the host's object still names the old one.
    const auto thermal = control.getPrinterSettings();
    EXPECT_EQ(itemNumbers(control.ui.cboPaperNumbers),
              modLBD::getPrinterPaperNumbers(thermal->getPrinterObject()));
    EXPECT_EQ(thermal->getPrinterName(), QStringLiteral("Thermal"));
    EXPECT_EQ(thermal->getPrinterType(), 6);
    EXPECT_EQ(host->getPrinterName(), QStringLiteral("Raw")); // the host's settings stay

    // Then the PDF printer: a Windows printer again.
    control.ui.cboPrinterNames->setCurrentText(kPdfPrinter);
    const QStringList again = takeMessages();
    ASSERT_EQ(again.size(), 1);
    EXPECT_TRUE(again[0].startsWith("Found: Windows Compatible Printer")) << again[0].toStdString();
    EXPECT_FALSE(control.ui.cmdAdvancedSettings->isEnabled());
    const auto pdf = control.getPrinterSettings();
    EXPECT_EQ(pdf->getPrinterName(), kPdfPrinter);
    EXPECT_EQ(pdf->getPrinterType(), 9);
}

// Codes without an entry of their own, here -1, 8 and 42, show the Windows entry and come back as
// 9, so a read can change the stored code. The other codes come back as they were.
TEST_F(PrinterSettingsControl, TypeCodesAndEntries) {
    // Stored code -> entry shown -> code handed back.
    struct Case {
        int32_t stored;
        const char *caption;
        int32_t returned;
    };
    const Case cases[] = {
        {-1, "Windows Compatible Printer", 9},
        {8, "Windows Compatible Printer", 9},
        {42, "Windows Compatible Printer", 9},
        {9, "Windows Compatible Printer", 9},
        {3, "Datacard Printer", 3},
        {5, "Evolis Card Printer", 5},
        {1, "Fargo Card Printer", 1},
        {10, "Javelin Card Printer", 10},
        {2, "Ultra Magicard Card Printer", 2},
        {0, "Zebra / Eltron Card Printer", 0},
        {4, "Matica Card Printer", 4},
        {6, "Zebra / Eltron EPL2 Thermal Printer", 6},
        {7, "Zebra / Eltron ZPL2 Thermal Printer", 7},
    };
    ucPrinterSettings control;
    for (const Case &c : cases) {
        // Fresh settings for each case keep a type from the case before from showing through.
        auto settings = settingsOn(kPdfPrinter);
        settings->setPrinterType(c.stored);
        control.setPrinterSettings(settings);
        EXPECT_EQ(control.ui.cboPrinterTypes->currentText(), QLatin1String(c.caption)) << c.stored;
        // Only code 6, the EPL2 printer, has thermal settings to open, so the ZPL2 entry with code
        // 7 leaves the button disabled.
        EXPECT_EQ(control.ui.cmdAdvancedSettings->isEnabled(), c.stored == 6) << c.stored;
        EXPECT_EQ(control.getPrinterSettings()->getPrinterType(), c.returned) << c.stored;
    }
    // The user's pick of the EPL2 entry enables the thermal settings at once.
    control.ui.cboPrinterTypes->setCurrentIndex(8);
    // The index 8 picked above is a place in the list, not a type code: it reads back as 6, while
    // a stored code 8 shows the Windows entry.
    EXPECT_TRUE(control.ui.cmdAdvancedSettings->isEnabled());
    EXPECT_EQ(control.getPrinterSettings()->getPrinterType(), 6);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(PrinterSettingsControl, MethodSpoolingCropMarksAndCalibrationRoundTrip) {
    struct Case {
        bool graphics, inverted;
        const char *method;
        bool graphicsBack, invertedBack;
    };
    // Two stored flags share one list of three methods. Inverted counts only together with
    // graphics, so false/true shows "Send Native Commands" and comes back as false/false.
    const Case cases[] = {{false, false, "Send Native Commands", false, false},
                          {false, true, "Send Native Commands", false, false},
                          {true, false, "Send Bitmap", true, false},
                          {true, true, "Send Inverted Bitmap", true, true}};
    const char *const marks[] = {"No Marks", "Dotted Marks", "Cross Marks", "Edge Marks"};
    ucPrinterSettings control;
    // The index drives every setting at once: odd passes spool each page, the crop mark is the
    // index itself, and pass 0 holds the offsets that are out of range.
    for (int i = 0; i < 4; ++i) {
        const Case &c = cases[i];
        auto settings = settingsOn(QStringLiteral("Virtual"));
        settings->setPrintAsGraphics(c.graphics);
        settings->setPrintInverted(c.inverted);
        settings->setSpoolEachPage(i % 2 == 1);
        settings->setCropMarks(i);
        // Pass 0 stores 1500, which comes back as 1000; passes 1 to 3 store -35.5, -71 and -106.5,
        // which come back unchanged.
        settings->setXCaliberation(i == 0 ? 1500 : -35.5 * i);
        // Pass 0 stores -2500, which comes back as -1000; passes 1 to 3 store 20, 40 and 60.
        settings->setYCaliberation(i == 0 ? -2500 : 20.0 * i);
        control.setPrinterSettings(settings);
        EXPECT_EQ(control.ui.cboPrintMethod->currentText(), QLatin1String(c.method));
        EXPECT_EQ(control.ui.cboSpoolOption->currentText(),
                  i % 2 ? QStringLiteral("Spool Each Page") : QStringLiteral("Spool Entire Batch"));
        EXPECT_EQ(control.ui.cboCropMarks->currentText(), QLatin1String(marks[i]));
        EXPECT_FALSE(control.ui.cboCropMarks->itemIcon(i).isNull());
        const auto back = control.getPrinterSettings();
        EXPECT_EQ(back->getPrintAsGraphics(), c.graphicsBack) << i;
        EXPECT_EQ(back->getPrintInverted(), c.invertedBack) << i;
        EXPECT_EQ(back->getSpoolEachPage(), i % 2 == 1);
        EXPECT_EQ(back->getCropMarks(), i);
        // Offsets beyond the range come back at its ends.
        EXPECT_DOUBLE_EQ(back->getXCaliberation(), i == 0 ? 1000 : -35.5 * i);
        EXPECT_DOUBLE_EQ(back->getYCaliberation(), i == 0 ? -1000 : 20.0 * i);
    }
    // Another unit shows the offsets differently and keeps them.
    EXPECT_EQ(control.ui.ucTextbox_XCaliberation->getDisplayUnit(), 1);
    // One change of the unit control must reach both offset boxes; only the display unit changes,
    // not the stored value.
    control.ui.ucMeasuringUnit1->setMeasuringUnit(3);
    EXPECT_EQ(control.ui.ucTextbox_XCaliberation->getDisplayUnit(), 3);
    EXPECT_EQ(control.ui.ucTextbox_YCaliberation->getDisplayUnit(), 3);
    // These are the values of the last pass, i = 3: -35.5 * 3 = -106.5 and 20 * 3 = 60.
    EXPECT_DOUBLE_EQ(control.getPrinterSettings()->getXCaliberation(), -106.5);
    EXPECT_DOUBLE_EQ(control.getPrinterSettings()->getYCaliberation(), 60);
}

TEST_F(PrinterSettingsControl, ASingleSidedDocumentPrintsTheFront) {
    auto settings = settingsOn(QStringLiteral("Raw"));
    // Side 2 is "Both Sides", which a single-sided document cannot use; 0 is the front.
    settings->setPrintSide(2);
    ucPrinterSettings control;
    control.setPrinterSettings(settings);
    EXPECT_EQ(control.ui.cboPrintSide->currentText(), QStringLiteral("Both Sides"));
    // Disabling the list must also move it to the front, or the side chosen earlier would still be
    // read back from the disabled list.
    control.enablePrintSide(false);
    EXPECT_EQ(control.ui.cboPrintSide->currentText(), QStringLiteral("Front Side"));
    EXPECT_FALSE(control.ui.cboPrintSide->isEnabled());
    EXPECT_EQ(control.getPrinterSettings()->getPrintSide(), 0);
    control.enablePrintSide(true);
    // Once enabled again the list takes a pick as before, and its index 1 reads back as side 1.
    control.ui.cboPrintSide->setCurrentIndex(1);
    EXPECT_EQ(control.getPrinterSettings()->getPrintSide(), 1);
}

// A printer removed from the server after the document chose it: shown as the first printer
// without a message; one removed after the list was filled: the offline message, and the list
// goes back to the printer the settings hold.
TEST_F(PrinterSettingsControl, PrintersThatAreGone) {
    ASSERT_TRUE(printui::addQueue(QStringLiteral("Gone")));
    // The settings must select the queue while it still exists, as settingsOn expects the
    // selection to succeed; only then is it removed.
    auto stale = settingsOn(QStringLiteral("Gone"));
    ASSERT_TRUE(printui::removeQueue(QStringLiteral("Gone")));
    ucPrinterSettings control;
    control.setPrinterSettings(stale);
    EXPECT_EQ(control.ui.cboPrinterNames->currentText(), QStringLiteral("Virtual"));
    EXPECT_TRUE(takeMessages().isEmpty());
    // The printer shown is also the one read back, so the stale name does not survive in what the
    // control returns.
    EXPECT_EQ(control.getPrinterSettings()->getPrinterName(), QStringLiteral("Virtual"));

    ASSERT_TRUE(printui::addQueue(QStringLiteral("Gone")));
    // The queue has to be back on the server before this call, which fills the printer list; the
    // check below makes sure it is listed before it is taken away again.
    control.setPrinterSettings(settingsOn(QStringLiteral("Raw")));
    ASSERT_TRUE(itemTexts(control.ui.cboPrinterNames).contains(QStringLiteral("Gone")));
    const QStringList papers = itemTexts(control.ui.cboPaperNumbers);
    // This bin is picked in the control only and is not in the settings passed in. The failed
    // change of printer must not lose it.
    control.ui.cboPaperBins->setCurrentIndex(1);
    const int bin = control.ui.cboPaperBins->currentData().toInt();
    ASSERT_TRUE(printui::removeQueue(QStringLiteral("Gone")));
    control.ui.cboPrinterNames->setCurrentText(QStringLiteral("Gone"));
    // The count is asserted before the first message is read, since indexing an empty list would
    // be undefined.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, QStringLiteral("Error communicating with printer:Gone"));
    EXPECT_EQ(messages->shown()[0].title, QStringLiteral("Printer Offline"));
    messages->clear();
    EXPECT_EQ(control.ui.cboPrinterNames->currentText(), QStringLiteral("Raw"));
    // Going back to the old printer must leave its papers in the list and the user's bin selected,
    // not just restore the name.
    EXPECT_EQ(itemTexts(control.ui.cboPaperNumbers), papers);
    EXPECT_EQ(control.ui.cboPaperBins->currentData().toInt(), bin);
    const auto back = control.getPrinterSettings();
    EXPECT_EQ(back->getPrinterName(), QStringLiteral("Raw"));
    EXPECT_EQ(back->getBinNumber(), bin);
}

TEST_F(PrinterSettingsControl, AutoDetectFindsTheThermalPrinter) {
    auto settings = settingsOn(QStringLiteral("Thermal"));
    // The stored type wins over what the queue really is as long as nobody asks for a detection,
    // so the thermal button starts out disabled.
    settings->setPrinterType(9); // the user had chosen a Windows printer
    ucPrinterSettings control;
    control.setPrinterSettings(settings);
    EXPECT_FALSE(control.ui.cmdAdvancedSettings->isEnabled());
    // Unlike loading, the button looks at the printer itself, so the type changes from 9 to 6 and
    // the result is reported.
    control.ui.cmdAutoDetect->click();
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Found: Zebra / Eltron EPL2 Thermal Printer"));
    EXPECT_TRUE(control.ui.cmdAdvancedSettings->isEnabled());
    EXPECT_EQ(control.getPrinterSettings()->getPrinterType(), 6);

    // The PDF printer is a Windows printer: -1 is held until the next read gives 9.
    control.ui.cboPrinterNames->setCurrentText(kPdfPrinter);
    // Drops the message that the change of printer gave; it is not what is checked here.
    takeMessages();
    control.ui.cmdAutoDetect->click();
    // Entry 0 is the Windows printer, which is also where a held -1 is shown.
    EXPECT_EQ(control.ui.cboPrinterTypes->currentIndex(), 0);
    EXPECT_EQ(control.getPrinterSettings()->getPrinterType(), 9);
}

// OK in the thermal dialog changes the host's own thermal settings at once (the host may still
// cancel the rest); Cancel changes nothing.
TEST_F(PrinterSettingsControl, ThermalSettingsReachTheHostsSettings) {
    auto host = settingsOn(QStringLiteral("Thermal"));
    // Kept from before the dialogs open, so that the later checks can tell a change in this very
    // object from a replacement by another.
    const auto thermal = host->getAdvancedPrinterSettings();
    ucPrinterSettings control;
    control.setPrinterSettings(host);
    // The answer has to be queued before the click, because the click is what shows the dialog and
    // uses it up.
    answer<frmAdvancedPrinterSettings>([](frmAdvancedPrinterSettings &form) {
        form.ui.cboPrintSpeed->setCurrentIndex(2);
        form.ui.cmdCancel->click();
    });
    control.ui.cmdAdvancedSettings->click();
    // The pick of index 2 was cancelled, so the speed is still 1, which the second dialog then
    // shows as "Medium".
    EXPECT_EQ(thermal->getPrintSpeed(), 1);
    answer<frmAdvancedPrinterSettings>([](frmAdvancedPrinterSettings &form) {
        EXPECT_EQ(form.ui.cboPrintSpeed->currentText(), QStringLiteral("Medium"));
        form.ui.cboPrintSpeed->setCurrentIndex(2);
        form.ui.cboLabelCutterOptions->setCurrentIndex(1);
        form.ui.cmdOk->click();
    });
    control.ui.cmdAdvancedSettings->click();
    // Both clicks must have opened a dialog; without this check, an answer that never ran would go
    // unnoticed after the cancelled one.
    EXPECT_EQ(runner->shownDialogs(),
              QStringList({"frmAdvancedPrinterSettings", "frmAdvancedPrinterSettings"}));
    // Same object as at the start: OK wrote into the host's settings and did not put new ones in
    // their place.
    EXPECT_EQ(host->getAdvancedPrinterSettings(), thermal);
    EXPECT_EQ(thermal->getPrintSpeed(), 2);
    EXPECT_EQ(thermal->getLabelCutter(), 1);
}

// The Properties button: a dialog over what the queue offers; confirmed, the settings become the
// printer's and the user's defaults for it, and the queue's next job carries them.
TEST_F(PrinterSettingsControl, PropertiesSetTheQueuesOptions) {
    auto host = settingsOn(QStringLiteral("Raw"));
    ucPrinterSettings control;
    control.setPrinterSettings(host);
    // The queue's printer object is held throughout, and the checks after each dialog read the
    // changes from it.
    const auto raw = host->getPrinterObject();
    const auto caps = raw->capabilities();
    ASSERT_TRUE(caps);

    answer<frmPrinterProperties>([](frmPrinterProperties &form) {
        // Entries are found by code, not by place, so the answer does not depend on the order in
        // which the queue offers them.
        form.ui.cboSides->setCurrentIndex(form.ui.cboSides->findData(2));
        form.ui.cmdCancel->click();
    });
    control.ui.cmdProperties->click();
    EXPECT_EQ(raw->duplex(), 1);
    EXPECT_TRUE(takeMessages().isEmpty());
    // Reads the preferences file anew on each call. The default -1 is no duplex code, so it means
    // that nothing has been stored for this queue.
    const auto storedDuplex = [] {
        return modInitializationFile::getIniTokenValue(modLBD::printerSection("Raw"), "Duplex", -1,
                                                       IniNumber,
                                                       modFilePaths::getPreferencesFilePath())
            .toInt();
    };
    EXPECT_EQ(storedDuplex(), -1);

    // Capturing by reference is fine here, as the dialog is answered during the click below, while
    // these variables still exist.
    answer<frmPrinterProperties>([&](frmPrinterProperties &form) {
        EXPECT_EQ(itemTexts(form.ui.cboMedia), modLBD::getPrinterPaperNames(raw));
        EXPECT_EQ(itemNumbers(form.ui.cboSource), modLBD::getPrinterBinNumbers(raw));
        EXPECT_EQ(itemNumbers(form.ui.cboSides), QStringList({"1", "2", "3"}));
        EXPECT_EQ(form.ui.spnCopies->getMaxValue(), caps->maxCopies);
        // Each value differs from what a plain job would need to show: paper 9 is A4, source 4 the
        // manual feed and sides 2 the long edge, as the job's attributes confirm further down.
        form.ui.cboMedia->setCurrentIndex(form.ui.cboMedia->findData(9));
        form.ui.cboSource->setCurrentIndex(form.ui.cboSource->findData(4));
        form.ui.cboSides->setCurrentIndex(form.ui.cboSides->findData(2));
        form.ui.spnCopies->setCurrentValue(2);
        form.ui.cmdOk->click();
    });
    control.ui.cmdProperties->click();
    EXPECT_EQ(runner->shownDialogs().size(), 2);
    const QStringList shown = takeMessages();
    ASSERT_EQ(shown.size(), 1); // the printer is taken up again
    EXPECT_TRUE(shown[0].startsWith("Found: Windows Compatible Printer"));
    EXPECT_EQ(raw->paperSize(), 9);
    EXPECT_EQ(raw->paperBin(), 4);
    EXPECT_EQ(raw->duplex(), 2);
    EXPECT_EQ(raw->copies(), 2);
    // The same value now stands in the preferences file, where the cancelled dialog had left no
    // entry.
    EXPECT_EQ(storedDuplex(), 2);

    // A printer object made afresh starts from them; a job carries them to the server.
    spooler::resetPrinters();
    modLBD::PrinterObject fresh;
    ASSERT_TRUE(modLBD::lbdSelectPrinter(fresh, QStringLiteral("Raw")));
    // A different object proves that the values below come from the stored defaults and not from
    // what the dialog set on the old one.
    ASSERT_NE(fresh, raw);
    EXPECT_EQ(fresh->duplex(), 2);
    // The document name becomes the job's name on the server, which shows below that the newest
    // job is the one sent here.
    fresh->setDocumentName(QStringLiteral("Properties job"));
    ASSERT_TRUE(fresh->printText(QStringLiteral("two-sided")));
    ASSERT_TRUE(fresh->endDoc());
    // Asked only after endDoc has succeeded, so that the job is already with the server.
    const auto job = newestJobAttributes("Raw");
    EXPECT_EQ(job.value("job-name"), QStringLiteral("Properties job"));
    EXPECT_EQ(job.value("media"), QStringLiteral("iso_a4_210x297mm"));
    EXPECT_EQ(job.value("media-source"), QStringLiteral("manual"));
    EXPECT_EQ(job.value("sides"), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(job.value("copies"), QStringLiteral("2"));
    // The stored defaults would otherwise carry over into later tests, which expect the queue to
    // start one-sided and with no entry in the file.
    QFile::remove(modFilePaths::getPreferencesFilePath());
}

// In each language the printer's settings dialog names the sides, orientations and resolutions
// the queue offers in that language, the two-sided ones included.
TEST_F(PrinterSettingsControl, PropertiesSpeakTheChosenLanguage) {
    const auto raw = settingsOn(QStringLiteral("Raw"))->getPrinterObject();
    // Read once and given to every form, so the passes differ in language alone.
    modDevMode::DevMode held;
    ASSERT_TRUE(modDevMode::readPrintersDevMode(raw, held));
    struct Case {
        int language;
        QString title;
        QStringList sides, orientations;
    };
    const Case cases[] = {
        {modL10::French,
         "Raw - Propriétés",
         {"Recto", "Bord long (livre)", "Bord court (bloc-notes)"},
         {"Portrait", "Paysage"}},
        {modL10::Spanish,
         "Raw - Propiedades",
         {"Una cara", "Borde largo (libro)", "Borde corto (bloc)"},
         {"Vertical", "Horizontal"}},
        {modL10::Dutch,
         "Raw - Eigenschappen",
         {"Enkelzijdig", "Lange zijde (boek)", "Korte zijde (blok)"},
         {"Staand", "Liggend"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // The language is opened before the form is built, so that texts set while building it are
        // already looked up in that language.
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        ASSERT_TRUE(modL10::isL10Active());
        frmPrinterProperties form;
        form.setPrinter(raw, held);
        EXPECT_EQ(form.windowTitle(), c.title);
        // The codes stay 1, 2, 3 in every language; only the captions change, so they can be
        // compared in the same order.
        EXPECT_EQ(itemNumbers(form.ui.cboSides), QStringList({"1", "2", "3"}));
        EXPECT_EQ(itemTexts(form.ui.cboSides), c.sides);
        EXPECT_EQ(itemTexts(form.ui.cboOrientation), c.orientations);
        modL10::closeL10Database();
    }
    // Goes back to English with empty tables, as the other tests compare English captions.
    modL10::setLookupTables(modL10::English, {}, {});
}

// The PDF printer offers one side, one copy and two resolutions; a value it does not offer is
// shown as it is held and kept unless another is picked.
TEST_F(PrinterSettingsControl, PropertiesOfThePdfPrinter) {
    auto host = settingsOn(kPdfPrinter);
    const auto pdf = host->getPrinterObject();
    frmPrinterProperties form;
    modDevMode::DevMode held;
    ASSERT_TRUE(modDevMode::readPrintersDevMode(pdf, held));
    // Only this local copy is changed, not the printer. The value 3 is not offered, so it is added
    // ahead of the single offered side and the list reads 3, 1.
    held.duplex = 3;
    form.setPrinter(pdf, held);
    EXPECT_EQ(form.windowTitle(), kPdfPrinter + QStringLiteral(" - Properties"));
    EXPECT_EQ(itemNumbers(form.ui.cboSides), QStringList({"3", "1"}));
    EXPECT_EQ(form.ui.cboSides->currentData().toInt(), 3);
    EXPECT_EQ(itemTexts(form.ui.cboResolution), QStringList({"300 dpi", "600 dpi"}));
    EXPECT_EQ(form.ui.spnCopies->getMaxValue(), 1);
    // Reading without a pick gives back the value that was held, not the nearest one offered.
    EXPECT_EQ(form.getSettings().duplex, 3);
    form.ui.cboResolution->setCurrentIndex(1);
    // Entry 1 is "600 dpi", and its code is the resolution itself.
    EXPECT_EQ(form.getSettings().printQuality, 600);

    // The second half goes through the control's button, so that this time a confirmed dialog
    // changes the printer.
    ucPrinterSettings control;
    control.setPrinterSettings(host);
    answer<frmPrinterProperties>([](frmPrinterProperties &dialog) {
        dialog.ui.cboResolution->setCurrentIndex(dialog.ui.cboResolution->findData(600));
        dialog.ui.cmdOk->click();
    });
    control.ui.cmdProperties->click();
    EXPECT_EQ(pdf->printQuality(), 600);
    EXPECT_EQ(pdf->jobResolution(), 600);
    // The printer still prints one side: the 3 above was in the local copy, and the form holding
    // it was never confirmed.
    EXPECT_EQ(pdf->duplex(), 1);
    takeMessages();
    // Removes the resolution just stored, so that a later test finds the PDF printer with its own
    // defaults.
    QFile::remove(modFilePaths::getPreferencesFilePath());
}
} // namespace
