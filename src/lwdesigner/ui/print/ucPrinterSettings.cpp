/*
 * Shows a working copy of a document's printer settings in combo boxes, unit boxes and buttons,
 * and writes the controls back on request. Handing settings in copies them and refills the
 * printer, tray, paper and type lists; asking for them first stores what the controls show, then
 * returns the working copy itself. Printer, paper and tray picks reach the copy at once, while a
 * picked type, method, side, spooling, marks and offsets wait for that store. An event lock keeps
 * the program's own moves in the printer list from being taken for the user's.
 */
#include "ucPrinterSettings.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsMousePointer.h"
#include "foundation/modMisc.h"
#include "foundation/modUtilities.h"
#include "frmAdvancedPrinterSettings.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "print/clsPrinterSettings.h"
#include "print/modLBD.h"
#include "print/widgets/frmPrinterProperties.h"
#include "text/modCaptions.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"

#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {
// Entry -> type code of the printer-type list.
constexpr int32_t kTypeCodes[] = {9, 3, 5, 1, 10, 2, 0, 4, 6, 7};
// Indexed by crop mark code, so the order must match the captions fillCropMarks fetches by the
// same code; cropMarkPicture compares against these exact words.
const char *const kCropMarkKeys[] = {"NO MARKS", "DOTTED MARKS", "CROSS MARKS", "EDGE MARKS"};

void selectByText(QComboBox *list, const QString &text) {
    QtListControl control(list);
    modUtilities::selectListItemByText(&control, text);
}

void selectByData(QComboBox *list, int32_t value) {
    QtListControl control(list);
    modUtilities::selectListItemByItemData(&control, QString::number(value));
}

// Names and numbers side by side, then the entry of the number (the first when none has it);
// only that selection is reported. A missing list leaves the box empty.
void fillNumbered(QComboBox *list, const QStringList &names, const QStringList &numbers,
                  int32_t selected) {
    {
        // The list is rebuilt in silence. The blocker ends with this block, so the selection made
        // after it is the change the listeners hear.
        const QSignalBlocker quiet(list);
        list->clear();
        if (names.isEmpty() || numbers.isEmpty()) return;
        // A name without a number of its own carries 0: with three names and two numbers the third
        // entry stores 0.
        for (qsizetype i = 0; i < names.size(); ++i)
            list->addItem(names[i], i < numbers.size() ? numbers[i].toInt() : 0);
        // Adding to an empty box makes its first entry current. Back at -1, choosing entry 0 is a
        // real change too; without this it would raise no signal and the settings would keep their
        // old number.
        list->setCurrentIndex(-1);
    }
    selectByData(list, selected);
}
} // namespace

ucPrinterSettings::ucPrinterSettings(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    m_settings = std::make_shared<clsPrinterSettings>();
    // displayPrinterSettings and changePrinter move this selection themselves while they hold the
    // lock; without the test each such move would start another printer change.
    connect(ui.cboPrinterNames, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_events->areEventsLocked()) changePrinter();
    });
    // The lock does not hold this back. When the printer lacks the stored paper and fillPaperSizes
    // falls back to the first entry, that entry's number is stored here, so list and settings
    // agree.
    connect(ui.cboPaperNumbers, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) m_settings->setPaperNumber(ui.cboPaperNumbers->itemData(index).toInt());
    });
    connect(ui.cboPaperBins, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) m_settings->setBinNumber(ui.cboPaperBins->itemData(index).toInt());
    });
    // A picked type only switches the thermal settings button here; updatePrinterSettings stores
    // the type itself. No entry counts as -1.
    connect(ui.cboPrinterTypes, &QComboBox::currentIndexChanged, this, [this](int index) {
        enableAdvancedSettings(index >= 0 ? ui.cboPrinterTypes->itemData(index).toInt() : -1);
    });
    connect(ui.ucMeasuringUnit1, &ucMeasuringUnit::MeasuringUnitChanged, this,
            [this](int32_t unit) {
                ui.ucTextbox_XCaliberation->setDisplayUnit(unit);
                ui.ucTextbox_YCaliberation->setDisplayUnit(unit);
            });
    connect(ui.cmdAutoDetect, &QPushButton::clicked, this, [this] { cmdAutoDetect_Click(); });
    connect(ui.cmdProperties, &QPushButton::clicked, this, [this] { cmdProperties_Click(); });
    connect(ui.cmdAdvancedSettings, &QPushButton::clicked, this,
            [this] { cmdAdvancedSettings_Click(); });
    fillCropMarks();
    ui.ucMeasuringUnit1->setMeasuringUnit(1);
    ui.ucTextbox_XCaliberation->setValues(-1000, 1000, 10, 1, true);
    ui.ucTextbox_YCaliberation->setValues(-1000, 1000, 10, 1, true);
    showHidePrintSide();
    ui.cmdAdvancedSettings->setEnabled(false);
}

ucPrinterSettings::~ucPrinterSettings() = default;

// With settings given, the object behind m_settings stays the same one, so a pointer obtained
// earlier from getPrinterSettings sees the new values. With none given, a new object takes its
// place and such a pointer no longer follows the control.
void ucPrinterSettings::setPrinterSettings(const std::shared_ptr<clsPrinterSettings> &settings) {
    if (!settings) {
        m_settings = std::make_shared<clsPrinterSettings>();
    } else {
        m_settings->assignObject(*settings);
        // The thermal settings are the host's own object.
        m_settings->setAdvancedPrinterSettings(settings->getAdvancedPrinterSettings());
    }
    displayPrinterSettings();
}

std::shared_ptr<clsPrinterSettings> ucPrinterSettings::getPrinterSettings() {
    updatePrinterSettings();
    return m_settings;
}

void ucPrinterSettings::setPaperNumber(int32_t number) {
    selectByData(ui.cboPaperNumbers, number);
}

// updatePrinterSettings reads the box even while it is disabled, so it is the move to entry 0 that
// makes side 0 the stored one. Enabling again does not bring the earlier choice back.
void ucPrinterSettings::enablePrintSide(bool enable) {
    if (!enable) ui.cboPrintSide->setCurrentIndex(0);
    ui.cboPrintSide->setEnabled(enable);
}

QList<QWidget *> ucPrinterSettings::getControls() {
    return findChildren<QWidget *>();
}

void ucPrinterSettings::showHidePrintSide() {
    ui.lblPrintSide->setVisible(true);
    ui.cboPrintSide->setVisible(true);
    ui.cboPrintSide->setCurrentIndex(0);
}

void ucPrinterSettings::displayPrinterSettings() {
    clsEventLock lock(m_events);
    // Comes before the lists are filled, because names, numbers and selections below are all read
    // from the settings.
    m_settings->synchronizeWithPrinter();
    fillPrinterNames();
    fillPaperBins();
    fillPaperSizes();
    fillPrinterTypes();
    selectPrinterType(m_settings->getPrinterType());
    // Needed besides selectPrinterType: the list reports only a change of entry, and refilling it
    // already leaves entry 0 current, so choosing that entry again raises no signal.
    enableAdvancedSettings(m_settings->getPrinterType());
    const int32_t side = m_settings->getPrintSide();
    // A side outside 0 to 2 shows as no selection, which updatePrinterSettings skips, so the
    // stored value survives unchanged. Crop marks work the same way: a stored 5 gives index -1 and
    // is still 5 after the write back.
    ui.cboPrintSide->setCurrentIndex(side >= 0 && side <= 2 ? side : -1);
    fillPrintMethods();
    // Two flags make three entries: 0 is no graphics, 1 graphics, 2 graphics inverted. The
    // inverted flag counts only with graphics, so inverted without graphics shows as entry 0 and
    // is stored back with both flags off.
    ui.cboPrintMethod->setCurrentIndex(
        !m_settings->getPrintAsGraphics() ? 0 : (m_settings->getPrintInverted() ? 2 : 1));
    fillSpoolOptions();
    ui.cboSpoolOption->setCurrentIndex(m_settings->getSpoolEachPage() ? 1 : 0);
    const int32_t marks = m_settings->getCropMarks();
    ui.cboCropMarks->setCurrentIndex(marks >= 0 && marks <= 3 ? marks : -1);
    ui.ucTextbox_XCaliberation->setValue(m_settings->getXCaliberation());
    ui.ucTextbox_YCaliberation->setValue(m_settings->getYCaliberation());
}

void ucPrinterSettings::updatePrinterSettings() {
    // The printer goes in first and the choices that belong to it after, so the type, tray and
    // paper on screen are what the settings end up with.
    m_settings->selectPrinter(ui.cboPrinterNames->currentText());
    if (ui.cboPrinterTypes->currentIndex() >= 0)
        m_settings->setPrinterType(ui.cboPrinterTypes->currentData().toInt());
    if (ui.cboPaperBins->currentIndex() >= 0)
        m_settings->setBinNumber(ui.cboPaperBins->currentData().toInt());
    if (ui.cboPaperNumbers->currentIndex() >= 0)
        m_settings->setPaperNumber(ui.cboPaperNumbers->currentData().toInt());
    if (ui.cboPrintSide->currentIndex() >= 0)
        m_settings->setPrintSide(ui.cboPrintSide->currentIndex());
    switch (ui.cboPrintMethod->currentIndex()) {
    case 0:
        m_settings->setPrintAsGraphics(false);
        m_settings->setPrintInverted(false);
        break;
    case 1:
        m_settings->setPrintAsGraphics(true);
        m_settings->setPrintInverted(false);
        break;
    case 2:
        m_settings->setPrintAsGraphics(true);
        m_settings->setPrintInverted(true);
        break;
    default:
        break;
    }
    // Anything but entry 1, an empty selection included, stores whole-batch spooling.
    m_settings->setSpoolEachPage(ui.cboSpoolOption->currentIndex() == 1);
    if (ui.cboCropMarks->currentIndex() >= 0)
        m_settings->setCropMarks(ui.cboCropMarks->currentIndex());
    m_settings->setXCaliberation(ui.ucTextbox_XCaliberation->getValue());
    m_settings->setYCaliberation(ui.ucTextbox_YCaliberation->getValue());
}

void ucPrinterSettings::fillPrinterNames() {
    ui.cboPrinterNames->clear();
    const QStringList names = modLBD::lbdGetPrinterNames();
    if (names.isEmpty()) return;
    ui.cboPrinterNames->addItems(names);
    selectByText(ui.cboPrinterNames, m_settings->getPrinterName());
}

void ucPrinterSettings::fillPaperSizes() {
    fillNumbered(ui.cboPaperNumbers, m_settings->getPaperNames(), m_settings->getPaperNumbers(),
                 m_settings->getPaperNumber());
}

void ucPrinterSettings::fillPaperBins() {
    // The driver's names as it gives them; the names the program gives a tray of its own
    // ("Automatically Select") in the user's language.
    QStringList names = m_settings->getBinNames();
    // Names pair with numbers by position, so changing their wording here cannot upset which tray
    // an entry selects.
    for (QString &name : names) name = modL10::localizeString(name);
    fillNumbered(ui.cboPaperBins, names, m_settings->getBinNumbers(), m_settings->getBinNumber());
}

void ucPrinterSettings::fillPrinterTypes() {
    ui.cboPrinterTypes->clear();
    // In the order of kTypeCodes: the caption at a position must describe the code at that
    // position, since the code becomes the entry's data. Adding a type means extending both tables
    // and every bound of 10.
    const QString captions[] = {
        modCaptions::getWindowsPrinterCaption(),     modCaptions::getDatacardPrinterCaption(),
        modCaptions::getEvolisCardPrinterCaption(),  modCaptions::getFargoCardPrinterCaption(),
        modCaptions::getJavelinCardPrinterCaption(), modCaptions::getUltraMagicardPrinterCaption(),
        modCaptions::getZebraCardPrinterCaption(),   modCaptions::getMaticaCardPrinterCaption(),
        modCaptions::getEPL2ThermalPrinterCaption(), modCaptions::getZPL2ThermalPrinterCaption()};
    for (int entry = 0; entry < 10; ++entry)
        ui.cboPrinterTypes->addItem(captions[entry], kTypeCodes[entry]);
}

void ucPrinterSettings::fillPrintMethods() {
    ui.cboPrintMethod->clear();
    ui.cboPrintMethod->addItems({modCaptions::getSendNativeCommandsCaption(),
                                 modCaptions::getSendBitmapCaption(),
                                 modCaptions::getSendInvertedBitmapCaption()});
}

void ucPrinterSettings::fillSpoolOptions() {
    ui.cboSpoolOption->clear();
    ui.cboSpoolOption->addItems(
        {modCaptions::getSpoolEntireBatchCaption(), modCaptions::getSpoolEachPageCaption()});
}

void ucPrinterSettings::fillCropMarks() {
    ui.cboCropMarks->clear();
    ui.cboCropMarks->setIconSize(QSize(24, 24));
    for (int code = 0; code < 4; ++code) {
        const QString caption = modCaptions::getCropMarksCaption(code).toString();
        ui.cboCropMarks->addItem(cropMarkPicture(QLatin1String(kCropMarkKeys[code])), caption,
                                 caption);
    }
}

// Looks the code up by position: 10 stands fifth and gives entry 4. An unlisted code such as 8
// gives entry 0, whose data is 9, so the next updatePrinterSettings replaces the 8 with 9.
int32_t ucPrinterSettings::printerTypeEntry(int32_t typeCode) {
    for (int entry = 0; entry < 10; ++entry)
        if (kTypeCodes[entry] == typeCode) return entry;
    return 0;
}

// The inverse of printerTypeEntry: entry 4 gives 10. An entry outside 0 to 9 gives 9, the code of
// the first entry.
int32_t ucPrinterSettings::printerTypeCode(int32_t entry) {
    return entry >= 0 && entry < 10 ? kTypeCodes[entry] : 9;
}

void ucPrinterSettings::selectPrinterType(int32_t typeCode) {
    ui.cboPrinterTypes->setCurrentIndex(printerTypeEntry(typeCode));
}

void ucPrinterSettings::enableAdvancedSettings(int32_t typeCode) {
    ui.cmdAdvancedSettings->setEnabled(typeCode == modLBD::kEpl2Thermal);
}

// Checks the connection before touching the settings, so a printer that cannot be reached leaves
// the working copy as it was. The lock lasts to the end of the method and covers the selection
// moved back on that path.
void ucPrinterSettings::changePrinter() {
    clsEventLock lock(m_events);
    clsMousePointer pointer;
    pointer.showWaitingState();
    const QString name = ui.cboPrinterNames->currentText();
    if (!modLBD::lbdIsNamedPrinterConnected(name)) {
        // The waiting pointer goes before the message opens, here and at the end, so the user does
        // not answer it under a busy pointer.
        pointer.restorePreviousState();
        modMessages::showPrinterOfflineMsg(name);
        selectByText(ui.cboPrinterNames, m_settings->getPrinterName());
        return;
    }
    m_settings->selectPrinter(name);
    // The settings now stand for the new printer, so both lists are rebuilt from them; each list's
    // closing selection writes the tray or paper actually found back into the settings.
    fillPaperBins();
    fillPaperSizes();
    const int32_t type = m_settings->getPrinterType();
    selectPrinterType(type);
    enableAdvancedSettings(type);
    pointer.restorePreviousState();
    modMessages::showPrinterTypeDetectedMsg(type);
}

void ucPrinterSettings::cmdAutoDetect_Click() {
    // Called for its effect: it stores the controls, so the printer object examined next belongs
    // to the printer chosen on screen.
    getPrinterSettings();
    const int32_t type = modLBD::lbdDetectPrinterType(m_settings->getPrinterObject());
    // Stored directly because moving the type list only updates the button, not the settings.
    m_settings->setPrinterType(type);
    selectPrinterType(type);
    modMessages::showPrinterTypeDetectedMsg(type);
}

void ucPrinterSettings::cmdProperties_Click() {
    if (m_events->areEventsLocked()) return;
    try {
        modLBD::PrinterObject printer = m_settings->getPrinterObject();
        // A confirmed dialog runs the whole printer change again for the name already selected,
        // which rereads trays, papers and type and shows the detected type.
        if (modPrinterProperties::lbdShowPrinterPropertiesDialog(this, printer)) changePrinter();
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("ucPrinterSettings.cmdProperties_Click"), 5);
    }
}

void ucPrinterSettings::cmdAdvancedSettings_Click() {
    const auto settings = getPrinterSettings();
    auto thermal = settings->getAdvancedPrinterSettings();
    frmAdvancedPrinterSettings form(this);
    form.setObject(thermal);
    // Settings without a thermal object take the pointer held here after setObject. This happens
    // before the dialog runs, so it stays with them even if the user cancels.
    if (!settings->getAdvancedPrinterSettings()) settings->setAdvancedPrinterSettings(thermal);
    common::runDialog(form);
    if (form.getExitStatus()) form.getObject(thermal.get());
}

// Small pictures of the four styles: a label corner with its marks.
QIcon ucPrinterSettings::cropMarkPicture(const QString &key) {
    // The label is a grey square from 6 to 18 in a 24 by 24 picture, and the marks follow the
    // lines of its sides. A key matching none of the branches, NO MARKS among them, leaves just
    // the square.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(6, 6, 12, 12);
    QPen marks(Qt::black, 1);
    if (key == QLatin1String("DOTTED MARKS")) {
        marks.setStyle(Qt::DotLine);
        painter.setPen(marks);
        painter.drawLine(0, 6, 23, 6);
        painter.drawLine(0, 18, 23, 18);
        painter.drawLine(6, 0, 6, 23);
        painter.drawLine(18, 0, 18, 23);
    } else if (key == QLatin1String("CROSS MARKS")) {
        painter.setPen(marks);
        // Each corner gets arms of three pixels either way: the one at 6, 6 runs from 3 to 9 in
        // both directions.
        for (const QPoint p : {QPoint(6, 6), QPoint(18, 6), QPoint(6, 18), QPoint(18, 18)}) {
            painter.drawLine(p.x() - 3, p.y(), p.x() + 3, p.y());
            painter.drawLine(p.x(), p.y() - 3, p.x(), p.y() + 3);
        }
    } else if (key == QLatin1String("EDGE MARKS")) {
        painter.setPen(marks);
        // Four-pixel strokes at the rim, 0 to 3 and 20 to 23, in line with the label's sides but
        // not touching it.
        painter.drawLine(0, 6, 3, 6);
        painter.drawLine(20, 6, 23, 6);
        painter.drawLine(0, 18, 3, 18);
        painter.drawLine(20, 18, 23, 18);
        painter.drawLine(6, 0, 6, 3);
        painter.drawLine(18, 0, 18, 3);
        painter.drawLine(6, 20, 6, 23);
        painter.drawLine(18, 20, 18, 23);
    }
    return QIcon(pixmap);
}
