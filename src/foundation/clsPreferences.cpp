#include "clsPreferences.h"

#include "modClassFactory.h"
#include "modColorHooks.h"
#include "modFileOperations.h"
#include "modFilePaths.h"
#include "modInitializationFile.h"
#include "modStringHandler.h"
#include "platform/vb/VbNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

using namespace modInitializationFile;

namespace {
const QString kArial = QStringLiteral("Arial");

// An owned object of a class another library registers; none while it is not registered.
std::shared_ptr<IPersistentObject> createOwned(const QString &className) {
    return modClassFactory::isKnown(className) ? modClassFactory::createInstance(className)
                                               : nullptr;
}

// A read value as the setter takes it. The empty value (a key with nothing after "=") is 0,
// false or the empty text; a number too large for a whole number cannot be taken.
bool toWhole(const QVariant &value, int32_t &out) {
    if (!value.isValid()) {
        out = 0;
        return true;
    }
    bool overflow = false;
    const int32_t whole = vb::cLng(value.toDouble(), &overflow);
    if (overflow) return false;
    out = whole;
    return true;
}
double toFraction(const QVariant &value) {
    return value.isValid() ? value.toDouble() : 0;
}
bool toFlag(const QVariant &value) {
    return value.isValid() && value.toBool();
}
QString toText(const QVariant &value) {
    return value.isValid() ? value.toString() : QString();
}

// The box element that a missing or empty crop-area section stands for.
QString fullCropArea() {
    using namespace modStringHandler;
    return writeTaggedObject(u"BoundingBox", writeTaggedValue(u"X", 0) + writeTaggedValue(u"Y", 0) +
                                                 writeTaggedValue(u"Width", 32767) +
                                                 writeTaggedValue(u"Height", 32767));
}
} // namespace

clsPreferences::clsPreferences()
    : m_filePath(modFilePaths::getPreferencesFilePath()),
      m_favoriteSymbols(std::make_shared<clsFavoriteSymbols>()), m_cst(std::make_shared<clsCST>()) {
    setL10Language(0);
    setShowLanguageOption(true);
    setWorkingDirectory(modFilePaths::getDefaultWorkingDirectory());
    setMeasuringUnit(1);
    setTipsWindowVisibililty(true);
    setShowLayers(false);
    setWelcomeWindowVisibililty(true);
    setUndoRedoLevel(10);
    setPrintAsGraphics(false);
    setSpoolEachPage(true);
    setGridColor(0xC0C0C0);
    setGridSize(100);
    setGridStyle(1);
    setGridVisibility(true);
    setDocumentGroup(QStringLiteral("Group1"));
    setCategoryName(QStringLiteral("Category1"));
    setProductName(QStringLiteral("Template1"));
    setBarcodeType(0);
    setEan13Ext(0);
    setBarcodeFontName(kArial);
    setBarcodeFontSize(8);
    setCode128CodeSet(0);
    setBarRatio(3.0);
    setBarWidth(10.0);
    setBarWidthOption(0);
    setBarReduction(0.0);
    setAI(QStringLiteral("00"));
    setDrawPattern(0);
    setDrawWidth(1.0);
    setFillPattern(0);
    setForegroundColor(0x000000);
    setBackgroundColor(0xFFFFFF);
    setFontName(kArial);
    setFontSize(8);
    setTextStyle(0);
    setFitToBox(false);
    setRecordsPerPage(1000);
    setThumbnailsVisibility(false);
    setAcquisitionDevice(QString());
    // The custom colours are stored as they come, without the colour correction.
    modColorHooks::initializeCustomColors(m_customColors);
    m_dbAddress = createOwned(QStringLiteral("clsDBAddress"));
    m_cropArea = createOwned(QStringLiteral("clsBoundingBox"));
    setPrintNewRecord(true);
    setUseWYSIWYG(true);
    setSaveAsDPI(72);
}

void clsPreferences::setWorkingDirectory(const QString &folder) {
    m_workingDirectory = modFileOperations::getExistingFolder(folder);
    if (m_workingDirectory.isEmpty())
        m_workingDirectory = modFilePaths::getDefaultWorkingDirectory();
}

void clsPreferences::setUndoRedoLevel(int32_t levels) {
    m_undoLevels = std::clamp(levels, 1, 25);
}
void clsPreferences::setGridSize(double mils) {
    m_gridSize = mils > 0 ? mils : 1.0;
}
void clsPreferences::setGridColor(int32_t color) {
    m_gridColor = modColorHooks::replaceReservedColor(color);
}
void clsPreferences::setGridStyle(int32_t style) {
    m_gridStyle = style == 2 ? 2 : 1;
}
void clsPreferences::setRecordsPerPage(int32_t records) {
    m_recordsPerPage = std::clamp(records, 100, 10000);
}
void clsPreferences::setBarcodeType(int32_t type) {
    m_barcodeType = type >= 0 && type <= 18 ? type : 0;
}
void clsPreferences::setBarcodeFontName(const QString &name) {
    m_barcodeFontName = name.isEmpty() ? kArial : name;
}
void clsPreferences::setBarcodeFontSize(int32_t points) {
    m_barcodeFontSize = points > 0 ? points : 8;
}
void clsPreferences::setDrawWidth(double mils) {
    m_drawWidth = mils > 0 ? mils : 1.0;
}
void clsPreferences::setDrawPattern(int32_t pattern) {
    m_drawPattern = pattern >= 0 && pattern <= 4 ? pattern : 0;
}
void clsPreferences::setFillPattern(int32_t pattern) {
    m_fillPattern = pattern >= 0 && pattern <= 7 ? pattern : 0;
}
void clsPreferences::setForegroundColor(int32_t color) {
    m_foregroundColor = modColorHooks::replaceReservedColor(color);
}
void clsPreferences::setBackgroundColor(int32_t color) {
    m_backgroundColor = modColorHooks::replaceReservedColor(color);
}
void clsPreferences::setFontName(const QString &name) {
    m_fontName = name.isEmpty() ? kArial : name;
}
void clsPreferences::setFontSize(int32_t points) {
    m_fontSize = points > 0 ? points : 8;
}

void clsPreferences::setCustomColor(int32_t index, int32_t color) {
    if (index >= 0 && index < 16)
        m_customColors[index] = modColorHooks::replaceReservedColor(color);
}
int32_t clsPreferences::getCustomColor(int32_t index) const {
    return index >= 0 && index < 16 ? m_customColors[index] : 0;
}

void clsPreferences::setDBAddress(const IPersistentObject *address) {
    if (address && m_dbAddress) m_dbAddress->assignObject(*address);
}
void clsPreferences::setFavoriteSymbols(const clsFavoriteSymbols *symbols) {
    if (symbols) m_favoriteSymbols->assignObject(*symbols);
}
void clsPreferences::setCropArea(const IPersistentObject *box) {
    if (box && m_cropArea) m_cropArea->assignObject(*box);
}
void clsPreferences::setCSTData(const clsCST *data) {
    // Customer data of this version copies nothing, so no object is as good as any.
    m_cst->assignObject(data);
}

void clsPreferences::readPreferences() {
    const QString &file = m_filePath;
    auto whole = [&](const char *section, const char *key, int32_t defaultValue,
                     void (clsPreferences::*setter)(int32_t)) {
        int32_t value = 0;
        if (toWhole(getIniTokenValue(section, key, defaultValue, IniNumber, file), value))
            (this->*setter)(value);
    };
    auto fraction = [&](const char *section, const char *key, double defaultValue,
                        void (clsPreferences::*setter)(double)) {
        (this->*setter)(toFraction(getIniTokenValue(section, key, defaultValue, IniNumber, file)));
    };
    auto flag = [&](const char *section, const char *key, bool defaultValue,
                    void (clsPreferences::*setter)(bool)) {
        (this->*setter)(toFlag(getIniTokenValue(section, key, defaultValue, IniBoolean, file)));
    };
    auto text = [&](const char *section, const char *key, const QString &defaultValue,
                    void (clsPreferences::*setter)(const QString &)) {
        (this->*setter)(toText(getIniTokenValue(section, key, defaultValue, IniText, file)));
    };

    whole("General", "Local Language", 0, &clsPreferences::setL10Language);
    flag("General", "Show Language Option", true, &clsPreferences::setShowLanguageOption);
    text("General", "Working Directory", modFilePaths::getDefaultWorkingDirectory(),
         &clsPreferences::setWorkingDirectory);
    whole("General", "MeasuringUnit", 1, &clsPreferences::setMeasuringUnit);
    flag("Window", "Tips", true, &clsPreferences::setTipsWindowVisibililty);
    flag("Window", "Layers", false, &clsPreferences::setShowLayers);
    flag("Window", "Welcome", true, &clsPreferences::setWelcomeWindowVisibililty);
    whole("General", "UndoRedoLevel", 10, &clsPreferences::setUndoRedoLevel);
    flag("General", "PrintAsGraphics", false, &clsPreferences::setPrintAsGraphics);
    flag("General", "SpoolEachPage", false, &clsPreferences::setSpoolEachPage);

    flag("Grid", "Show", true, &clsPreferences::setGridVisibility);
    fraction("Grid", "Size", 100, &clsPreferences::setGridSize);
    whole("Grid", "Style", 1, &clsPreferences::setGridStyle);
    whole("Grid", "Color", 0xC0C0C0, &clsPreferences::setGridColor);

    text("Document", "Group", QStringLiteral("Group1"), &clsPreferences::setDocumentGroup);
    text("Document", "Category", QStringLiteral("Category1"), &clsPreferences::setCategoryName);
    text("Document", "Product", QStringLiteral("Template1"), &clsPreferences::setProductName);

    whole("Barcode", "Type", 0, &clsPreferences::setBarcodeType);
    whole("Barcode", "Ean13Ext", 0, &clsPreferences::setEan13Ext);
    text("Barcode", "Font Name", kArial, &clsPreferences::setBarcodeFontName);
    whole("Barcode", "Font Size", 8, &clsPreferences::setBarcodeFontSize);
    whole("Barcode", "Code128CodeSet", 0, &clsPreferences::setCode128CodeSet);
    fraction("Barcode", "BarRatio", 3, &clsPreferences::setBarRatio);
    fraction("Barcode", "BarWidth", 10, &clsPreferences::setBarWidth);
    whole("Barcode", "BarWidthOption", 0, &clsPreferences::setBarWidthOption);
    fraction("Barcode", "BarReduction", 0, &clsPreferences::setBarReduction);
    text("Barcode", "AI", QStringLiteral("00"), &clsPreferences::setAI);

    fraction("Graphics", "Draw Width", 1, &clsPreferences::setDrawWidth);
    whole("Graphics", "Draw Pattern", 0, &clsPreferences::setDrawPattern);
    whole("Graphics", "Fill Pattern", 0, &clsPreferences::setFillPattern);
    whole("Graphics", "Foreground Color", 0, &clsPreferences::setForegroundColor);
    whole("Graphics", "Background Color", 0xFFFFFF, &clsPreferences::setBackgroundColor);

    text("Font", "Font Name", kArial, &clsPreferences::setFontName);
    whole("Font", "Font Size", 8, &clsPreferences::setFontSize);

    whole("Text", "Text Style", 0, &clsPreferences::setTextStyle);
    flag("Text", "Fit To Box", false, &clsPreferences::setFitToBox);

    whole("Database", "Records Per Page", 1000, &clsPreferences::setRecordsPerPage);
    flag("Database", "Show Thumbnails", false, &clsPreferences::setThumbnailsVisibility);
    flag("Database", "Print New Record", true, &clsPreferences::setPrintNewRecord);

    text("Acquisition", "DeviceName", QString(), &clsPreferences::setAcquisitionDevice);

    for (int32_t i = 0; i < 16; ++i) {
        int32_t color = 0;
        const QString key = QStringLiteral("Color%1").arg(i);
        if (toWhole(getIniTokenValue("CustomColors", key, getCustomColor(i), IniNumber, file),
                    color))
            setCustomColor(i, color);
    }

    const QString address = getIniSectionValue(QStringLiteral("DBAddress"), file);
    if (!address.isEmpty() && m_dbAddress) m_dbAddress->readObject(address);
    m_linkedTable = toText(getIniTokenValue("Database", "LinkedTable", QString(), IniText, file));

    m_favoriteSymbols->readObject(getIniSectionValue(QStringLiteral("FavoriteSymbols"), file));

    const QString cropArea = getIniSectionValue(QStringLiteral("CropArea"), file);
    if (m_cropArea) m_cropArea->readObject(cropArea.isEmpty() ? fullCropArea() : cropArea);

    flag("WYSIWYG", "Use WYSIWYG", true, &clsPreferences::setUseWYSIWYG);
    whole("SAVEASDPI", "Save As DPI", 72, &clsPreferences::setSaveAsDPI);

    m_cst->readCSTData();
}

void clsPreferences::writeSettings(const QString &file) {
    auto number = [&](const char *section, const char *key, double value) {
        writeIniTokenValue(section, key, value, IniNumber, file);
    };
    auto flag = [&](const char *section, const char *key, bool value) {
        writeIniTokenValue(section, key, value, IniBoolean, file);
    };
    auto text = [&](const char *section, const char *key, const QString &value) {
        writeIniTokenValue(section, key, value, IniText, file);
    };

    number("General", "Local Language", getL10Language());
    flag("General", "Show Language Option", getShowLanguageOption());
    text("General", "Working Directory", getWorkingDirectory());
    number("General", "MeasuringUnit", getMeasuringUnit());
    flag("Window", "Tips", isTipsWindowVisible());
    flag("Window", "Layers", getShowLayers());
    flag("Window", "Welcome", isWelcomeWindowVisible());
    number("General", "UndoRedoLevel", getUndoRedoLevel());
    flag("General", "PrintAsGraphics", getPrintAsGraphics());
    flag("General", "SpoolEachPage", getSpoolEachPage());

    number("Grid", "Color", getGridColor());
    number("Grid", "Size", getGridSize());
    flag("Grid", "Show", isGridVisible());
    number("Grid", "Style", getGridStyle());

    text("Document", "Group", getDocumentGroup());
    text("Document", "Category", getCategoryName());
    text("Document", "Product", getProductName());

    number("Barcode", "Type", getBarcodeType());
    number("Barcode", "Ean13Ext", getEan13Ext());
    text("Barcode", "Font Name", getBarcodeFontName());
    number("Barcode", "Font Size", getBarcodeFontSize());
    number("Barcode", "Code128CodeSet", getCode128CodeSet());
    number("Barcode", "BarRatio", getBarRatio());
    number("Barcode", "BarWidth", getBarWidth());
    number("Barcode", "BarWidthOption", getBarWidthOption());
    number("Barcode", "BarReduction", getBarReduction());
    text("Barcode", "AI", getAI());

    number("Graphics", "Draw Width", getDrawWidth());
    number("Graphics", "Draw Pattern", getDrawPattern());
    number("Graphics", "Fill Pattern", getFillPattern());
    number("Graphics", "Foreground Color", getForegroundColor());
    number("Graphics", "Background Color", getBackgroundColor());

    text("Font", "Font Name", getFontName());
    number("Font", "Font Size", getFontSize());

    number("Text", "Text Style", getTextStyle());
    flag("Text", "Fit To Box", getFitToBox());

    number("Database", "Records Per Page", getRecordsPerPage());
    flag("Database", "Show Thumbnails", getThumbnailsVisibility());
    flag("Database", "Print New Record", getPrintNewRecord());

    text("Acquisition", "DeviceName", getAcquisitionDevice());

    for (int32_t i = 0; i < 16; ++i)
        number("CustomColors", QStringLiteral("Color%1").arg(i).toLatin1().constData(),
               getCustomColor(i));

    if (m_dbAddress)
        writeIniSectionValue(QStringLiteral("DBAddress"), m_dbAddress->writeObject(), file);
    text("Database", "LinkedTable", getLinkedTable());
    writeIniSectionValue(QStringLiteral("FavoriteSymbols"), m_favoriteSymbols->writeObject(), file);
    if (m_cropArea)
        writeIniSectionValue(QStringLiteral("CropArea"), m_cropArea->writeObject(), file);
    flag("WYSIWYG", "Use WYSIWYG", getUseWYSIWYG());
    number("SAVEASDPI", "Save As DPI", getSaveAsDPI());

    m_cst->writeCSTData();
}

bool clsPreferences::writeObject() {
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    // The new content goes to a file of its own (created 0600: it may hold a data-source
    // password), which replaces the old file in one step once it is complete.
    QTemporaryFile next(folder + QStringLiteral("/lbw.ini.XXXXXX"));
    next.setAutoRemove(false);
    if (!next.open()) return false;
    const QString nextPath = next.fileName();
    next.close();
    writeSettings(nextPath);
    // The file is the preferences' own, except the printers' sections ("Printer:<name>": a
    // printer's type and resolution overrides and the user's driver defaults), which the print
    // layer writes and which are carried over unchanged.
    for (const QString &section : getIniSectionNames(m_filePath))
        if (section.startsWith(QLatin1String("Printer:"), Qt::CaseInsensitive))
            writeIniSectionValue(section, getIniSectionValue(section, m_filePath), nextPath);
    if (std::rename(QFile::encodeName(nextPath).constData(),
                    QFile::encodeName(m_filePath).constData()) != 0) {
        QFile::remove(nextPath);
        return false;
    }
    return true;
}

void clsPreferences::assignObject(const clsPreferences &other) {
    setL10Language(other.getL10Language());
    setShowLanguageOption(other.getShowLanguageOption());
    setWorkingDirectory(other.getWorkingDirectory());
    setMeasuringUnit(other.getMeasuringUnit());
    setTipsWindowVisibililty(other.isTipsWindowVisible());
    setShowLayers(other.getShowLayers());
    setWelcomeWindowVisibililty(other.isWelcomeWindowVisible());
    setUndoRedoLevel(other.getUndoRedoLevel());
    setPrintAsGraphics(other.getPrintAsGraphics());
    setSpoolEachPage(other.getSpoolEachPage());
    setGridColor(other.getGridColor());
    setGridSize(other.getGridSize());
    setGridStyle(other.getGridStyle());
    setGridVisibility(other.isGridVisible());
    setDocumentGroup(other.getDocumentGroup());
    setCategoryName(other.getCategoryName());
    setProductName(other.getProductName());
    setBarcodeType(other.getBarcodeType());
    setEan13Ext(other.getEan13Ext());
    setBarcodeFontName(other.getBarcodeFontName());
    setBarcodeFontSize(other.getBarcodeFontSize());
    setCode128CodeSet(other.getCode128CodeSet());
    setBarRatio(other.getBarRatio());
    setBarWidth(other.getBarWidth());
    setBarWidthOption(other.getBarWidthOption());
    setBarReduction(other.getBarReduction());
    setAI(other.getAI());
    setDrawPattern(other.getDrawPattern());
    setDrawWidth(other.getDrawWidth());
    setFillPattern(other.getFillPattern());
    setForegroundColor(other.getForegroundColor());
    setBackgroundColor(other.getBackgroundColor());
    setFontName(other.getFontName());
    setFontSize(other.getFontSize());
    setTextStyle(other.getTextStyle());
    setFitToBox(other.getFitToBox());
    setRecordsPerPage(other.getRecordsPerPage());
    setThumbnailsVisibility(other.getThumbnailsVisibility());
    setAcquisitionDevice(other.getAcquisitionDevice());
    for (int32_t i = 0; i < 16; ++i) setCustomColor(i, other.getCustomColor(i));
    setDBAddress(other.getDBAddress().get());
    setLinkedTable(other.getLinkedTable());
    setFavoriteSymbols(other.getFavoriteSymbols().get());
    setCropArea(other.getCropArea().get());
    setPrintNewRecord(other.getPrintNewRecord());
    setUseWYSIWYG(other.getUseWYSIWYG());
    setSaveAsDPI(other.getSaveAsDPI());
    setCSTData(other.getCSTData().get());
}
