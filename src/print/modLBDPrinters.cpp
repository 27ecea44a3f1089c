// Printer discovery, selection and type detection.
#include "print/modLBD.h"

#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "foundation/modMisc.h"
#include "graphics/clsDrawContext.h"
#include "platform/spooler/Spooler.h"
#include "platform/spooler/VirtualPdfDriver.h"
#include "print/clsPrinterSettings.h"

#include <QDir>
#include <array>
#include <cstdio>

namespace modLBD {

namespace {
// Hands out a reference to the one shared name: lbdGetDefaultPrinterName writes its proposal
// through it and forgetDefaultPrinterName clears it.
QString &lastDefaultPrinterName() {
    static QString name; // for the life of the process, never written to disk
    return name;
}

// Driver names of the printer families (lower case).
constexpr std::array<const char *, 30> kFargoNames{
    "c10 card printer",        "c11_c16 card printer",    "c15 card printer",
    "c25 card printer",        "dtc300 card printer",     "dtc400 card printer",
    "dtc500-le card printer",  "dtc510_515 card printer", "dtc515-lc card printer",
    "dtc520_525 card printer", "dtc525-lc card printer",  "dtc710 card printer",
    "dtc720 card printer",     "hdp600 card printer",     "hdp710 card printer",
    "hdp720 card printer",     "hdp820 card printer",     "hdp820-lc card printer",
    "hdp825 card printer",     "hdp825-lc card printer",  "m10 card printer",
    "m11 card printer",        "pro card printer",        "pro-l card printer",
    "pro-lx card printer",     "quatro card printer",     "uno card printer",
    "4225 card printer",       "4250 card printer",       "color id card ii"};
// Compared with the whole driver name, like the Fargo and Javelin tables, so a name with anything
// added does not match.
constexpr std::array<const char *, 10> kZebraCardNames{
    "p205 usb card printer",   "p210 usb card printer",  "p210i usb card printer",
    "p220i usb card printer",  "p310i usb card printer", "p320i usb card printer",
    "p420i usb card printer",  "p520i usb card printer", "p720i usb card printer",
    "i series network printer"};
constexpr std::array<const char *, 10> kJavelinNames{
    "j205 usb card printer",   "j210 usb card printer",  "j210i usb card printer",
    "j220i usb card printer",  "j310i usb card printer", "j320i usb card printer",
    "j420i usb card printer",  "j520i usb card printer", "j720i usb card printer",
    "j series network printer"};
// Looked for anywhere in the driver name, as are the ZPL2 patterns below, so a maker's name in
// front or a suffix behind does not matter. An entry too short would catch drivers of other
// families.
constexpr std::array<const char *, 16> kEpl2Patterns{
    "lp2443",  "lp2722",  "lp2742", "lp2824", "lp2684",  "lp2844", "tlp2722", "tlp2824",
    "tlp2742", "tlp3742", "2746",   "2746e",  "tlp2684", "ht-146", "tlp2844", "tlp3842"};
constexpr std::array<const char *, 27> kZpl2Patterns{
    "90xiiii",  "96xiiii",  "105sl",  "170pax", "110pax", "110xiiii", "140xiiii",
    "170xiiii", "220xiiii", "z4m",    "z6m",    "da402",  "t402",     "r110xiiii",
    "r2844-z",  "r4m",      "r110xi", "r170xi", "r-140",  "r402",     "lp2824-z",
    "lp2844-z", "lp3844-z", "s400",   "s600",   "pa403",  "pt403"};

// Only the driver name is lowered, so a table entry with a capital letter could never match. The
// same holds for containsOneOf.
template <std::size_t N>
bool equalsOneOf(const QString &driverName, const std::array<const char *, N> &names) {
    const QString lower = driverName.toLower();
    for (const char *name : names)
        if (lower == QLatin1String(name)) return true;
    return false;
}

template <std::size_t N>
bool containsOneOf(const QString &driverName, const std::array<const char *, N> &patterns) {
    const QString lower = driverName.toLower();
    for (const char *pattern : patterns)
        if (lower.contains(QLatin1String(pattern))) return true;
    return false;
}

QString iniFile() {
    return modFilePaths::getPreferencesFilePath();
}

// Answers 0 for a missing key and for a value that is no number, and cuts off a fraction. As a
// stored 0 looks the same, callers for which 0 is a real value ask iniHas first.
int iniNumber(const QString &deviceName, const QString &key) {
    const QVariant v = modInitializationFile::getIniTokenValue(printerSection(deviceName), key,
                                                               QVariant(), IniNumber, iniFile());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && v.isValid() ? int(d) : 0;
}

// Reads the value as text, so a stored "0" counts as set; a missing or blank value does not.
bool iniHas(const QString &deviceName, const QString &key) {
    const QVariant v = modInitializationFile::getIniTokenValue(printerSection(deviceName), key,
                                                               QVariant(), IniText, iniFile());
    return v.isValid() && !v.toString().trimmed().isEmpty();
}

// Per-printer settings of "lbw.ini" for a printer object made just now: a resolution for
// drivers that tell none, then the user's own defaults (each applied only when the printer
// takes it).
void preparePrinter(spooler::Printer &printer) {
    const QString name = printer.deviceName();
    // No iniHas is needed here: a missing entry reads as 0, which is no usable resolution.
    if (const int dpi = iniNumber(name, QStringLiteral("Resolution")); dpi > 0)
        printer.setFallbackResolution(dpi);
    // The keys from here on are those updatePrinterInfoDevMode writes. Each is tested for presence
    // first, because a missing one would read as 0 and overwrite the printer's own setting.
    if (iniHas(name, QStringLiteral("PaperNumber")))
        printer.setPaperSize(iniNumber(name, QStringLiteral("PaperNumber")));
    if (iniHas(name, QStringLiteral("BinNumber")))
        printer.setPaperBin(iniNumber(name, QStringLiteral("BinNumber")));
    if (iniHas(name, QStringLiteral("Orientation")))
        printer.setOrientation(iniNumber(name, QStringLiteral("Orientation")));
    if (iniHas(name, QStringLiteral("Copies")))
        printer.setCopies(iniNumber(name, QStringLiteral("Copies")));
    if (iniHas(name, QStringLiteral("Duplex")))
        printer.setDuplex(iniNumber(name, QStringLiteral("Duplex")));
    if (iniHas(name, QStringLiteral("PrintQuality")))
        printer.setPrintQuality(iniNumber(name, QStringLiteral("PrintQuality")));
}

void announcePdf(const QString &path) {
    const QString line = outputFileNotice(path);
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // Flushed so that the line appears at once even when the output goes to a pipe or a file,
    // where it would otherwise wait in the buffer.
    std::fflush(stdout);
}

// The first printer of exactly that name, else the first of that name in another case.
PrinterObject findPrinter(const QString &deviceName) {
    // One list serves both passes. With "Label" and "LABEL" installed in that order, "LABEL" finds
    // the second by its exact name, while "label" fails the first pass and gets the first printer.
    const auto all = spooler::printers();
    for (const auto &p : all)
        if (p->deviceName() == deviceName) return p;
    for (const auto &p : all)
        if (p->deviceName().compare(deviceName, Qt::CaseInsensitive) == 0) return p;
    return nullptr;
}
} // namespace

// The ending of the path alone, in either case, decides between the two texts.
QString outputFileNotice(const QString &path) {
    const bool pdf = path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    return modMisc::localize(pdf ? QStringLiteral("The PDF file was written to {%s}.")
                                 : QStringLiteral("The printer commands were written to {%s}."),
                             {QDir::toNativeSeparators(path)});
}

// Both the reading and the writing of per-printer settings build the section name here, so a
// change of the prefix would cut users off from the settings they have stored.
QString printerSection(const QString &deviceName) {
    return QStringLiteral("Printer:") + deviceName;
}

// Does its work once per process. The routines here that list or look up printers call it before
// they ask the spooler, so that printer objects made from then on pass through preparePrinter.
void installPrinterServices() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    spooler::setPrinterPreparer(preparePrinter);
    spooler::setOutputNotice(announcePdf);
}

// A null function removes the hook from the draw context. Otherwise the lambda keeps its own copy
// of the function pointer, and a document without printer settings answers 8, the code for no
// printer.
void installDocumentPrinterType(PrinterSettingsOfDocument settingsOf) {
    if (!settingsOf) {
        clsDrawContext::setPrinterTypeOfDocument(nullptr);
        return;
    }
    clsDrawContext::setPrinterTypeOfDocument([settingsOf](const clsDocument &document) {
        const auto settings = settingsOf(document);
        return settings ? settings->getPrinterType() : kNoPrinter;
    });
}

// Lists every printer of the spooler, including those isPrinterConnected would refuse.
QStringList lbdGetPrinterNames() {
    installPrinterServices();
    QStringList names;
    for (const auto &p : spooler::printers()) names.append(p->deviceName());
    return names;
}

// When the name is unknown or its printer is not connected, neither the caller's object nor the
// current printer changes.
bool lbdSelectPrinter(PrinterObject &printer, const QString &deviceName) {
    installPrinterServices();
    const PrinterObject found = findPrinter(deviceName);
    if (!found || !isPrinterConnected(found)) return false;
    // Has to come before the switch: afterwards currentPrinter would no longer hand back the
    // outgoing printer.
    if (const auto current = spooler::currentPrinter()) current->setTrackDefault(true);
    spooler::setCurrentPrinter(found);
    printer = found;
    return true;
}

// Proposes the printer named last time while it is still connected, then the current printer, then
// the first other connected one. The choice is remembered, so later calls keep giving it even if
// the current printer changes; an empty answer means that none is connected.
QString lbdGetDefaultPrinterName() {
    installPrinterServices();
    // A reference, so the assignments in the return statements below also update the remembered
    // name.
    QString &last = lastDefaultPrinterName();
    if (!last.isEmpty() && lbdIsNamedPrinterConnected(last)) return last;
    const PrinterObject current = spooler::currentPrinter();
    if (current && isPrinterConnected(current)) return last = current->deviceName();
    for (const auto &p : spooler::printers()) {
        // The current printer has just failed the connection test, so its name is passed over.
        if (current && p->deviceName() == current->deviceName()) continue;
        if (isPrinterConnected(p)) return last = p->deviceName();
    }
    return {};
}

void forgetDefaultPrinterName() {
    lastDefaultPrinterName().clear();
}

// Looks the name up as lbdSelectPrinter does, so a name in another case counts. Only the first
// printer found is tested; a second one of the same name is not tried.
bool lbdIsNamedPrinterConnected(const QString &deviceName) {
    installPrinterServices();
    const PrinterObject found = findPrinter(deviceName);
    return found && isPrinterConnected(found);
}

// Connected here means that the printer object reports a page height above zero. A null printer is
// not connected, so callers need no null test of their own.
bool isPrinterConnected(const PrinterObject &printer) {
    return printer && printer->pageHeightTwips() > 0;
}

bool arePrintersInstalled() {
    installPrinterServices();
    return !spooler::printers().isEmpty();
}

QString getPrinterName(const PrinterObject &printer) {
    return printer ? printer->deviceName() : QStringLiteral("Unknown Printer");
}

QString getDeviceName(const PrinterObject &printer) {
    return printer ? printer->deviceName() : QString();
}

QString getPrinterPort(const PrinterObject &printer) {
    return printer ? printer->port() : QStringLiteral("Unknown Port");
}

void getPrinterNameAndPort(const PrinterObject &printer, QString &name, QString &port) {
    name = getPrinterName(printer);
    port = getPrinterPort(printer);
}

// Empty for a missing printer and for an unreachable driver; a longer name is cut to its first 255
// characters.
QString lbdGetPrinterDriverName(const PrinterObject &printer) {
    if (!printer || !printer->driver().isReachable()) return {};
    return printer->driverName().left(255);
}

// The whole name has to match apart from case: "HDP600 Card Printer" does, "HDP600 Card Printer
// (Copy)" does not.
bool isFargoPrinter(const QString &driverName) {
    return equalsOneOf(driverName, kFargoNames);
}

bool isUltraMagicardPrinter(const QString &driverName) {
    const QString lower = driverName.toLower();
    return lower == QLatin1String("magicard card printer") ||
           lower == QLatin1String("ultra card printer");
}

bool isDatacardPrinter(const QString &driverName) {
    return driverName.toLower() == QLatin1String("smartdriver");
}

bool isMaticaPrinter(const QString &driverName) {
    return driverName.toLower() == QLatin1String("matica chica");
}

bool isEvolisPrinter(const QString &driverName) {
    static constexpr std::array<const char *, 4> names{"evolis dualys", "evolis pebble",
                                                       "evolis quantum", "evolis tattoo"};
    return equalsOneOf(driverName, names);
}

bool isEPL2Printer(const QString &driverName) {
    return containsOneOf(driverName, kEpl2Patterns);
}

bool isZPL2Printer(const QString &driverName) {
    return containsOneOf(driverName, kZpl2Patterns);
}

// Either brand word anywhere in the name is enough; the table serves the drivers that carry
// neither.
bool isZebraCardPrinter(const QString &driverName) {
    static constexpr std::array<const char *, 2> words{"eltron", "zebra"};
    return containsOneOf(driverName, words) || equalsOneOf(driverName, kZebraCardNames);
}

bool isJavelinPrinter(const QString &driverName) {
    static constexpr std::array<const char *, 1> words{"javelin"};
    return containsOneOf(driverName, words) || equalsOneOf(driverName, kJavelinNames);
}

// Answers the code of the first family that matches. "Zebra TLP2844" fits no ZPL2 pattern but
// contains the EPL2 pattern "lp2844", so it gets 6 and never reaches the card test that its brand
// word would pass.
int32_t detectPrinterTypeFromDriverName(const QString &driverName) {
    // The order decides between families whose patterns overlap: ZPL2 before EPL2 (the "-Z"
    // models hold an EPL2 model number: "lp2844-z" contains "lp2844"), both before the Zebra card
    // test, whose "zebra" matches Zebra's thermal printers too.
    struct Family {
        bool (*test)(const QString &);
        int32_t code;
    };
    // Tried from top to bottom, so a new family has to be placed by what its patterns overlap with
    // and not by its code.
    static constexpr Family kFamilies[] = {
        {isFargoPrinter, 1},  {isUltraMagicardPrinter, 2}, {isDatacardPrinter, 3},
        {isMaticaPrinter, 4}, {isEvolisPrinter, 5},        {isZPL2Printer, 7},
        {isEPL2Printer, 6},   {isZebraCardPrinter, 0},     {isJavelinPrinter, 10},
    };
    for (const Family &f : kFamilies)
        if (f.test(driverName)) return f.code;
    return kWindowsPrinter;
}

int32_t lbdDetectPrinterType(const PrinterObject &printer) {
    installPrinterServices();
    if (!printer) return kNoPrinter;
    const QString name = printer->deviceName();
    // The user's override comes before any look at the driver, so it also works for a printer
    // whose driver cannot be reached.
    if (iniHas(name, QStringLiteral("Type"))) return iniNumber(name, QStringLiteral("Type"));
    if (!printer->driver().isReachable()) return kWindowsPrinter;
    const int32_t byModel = detectPrinterTypeFromDriverName(printer->driver().makeAndModel());
    // -1 means here that no family matched the model name; only then is the nickname tried, and
    // its -1 becomes the final answer.
    if (byModel != kWindowsPrinter) return byModel;
    return detectPrinterTypeFromDriverName(printer->driver().nickName());
}

// The card families have the codes 0 to 5 and 10; the codes for a plain Windows printer (-1) and
// for no printer (8) are not among them.
bool isCardPrinterType(int32_t type) {
    return (type >= 0 && type <= 5) || type == 10;
}

bool isThermalPrinterType(int32_t type) {
    return type == kEpl2Thermal;
}

} // namespace modLBD
