/*
 * Keeps the user's settings and moves them between the object, its file and other preferences
 * objects. A static table has one row per setting, and the constructor, readPreferences(),
 * writtenSettings() and assignObject() walk it, choosing the treatment by the row's kind. Numbers,
 * flags and texts go in through the setters, so their rules hold whatever the source. Reading
 * leaves a snapshot of the settings in m_written; writeObject() compares with it to tell this
 * object's changes from those made in the file by others, and renews it after a successful save.
 */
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
#include <algorithm>
#include <optional>
#include <variant>

using namespace modInitializationFile;

namespace {
// Fallback of both font name setters. The table repeats the name as a literal for the defaults, so
// a change belongs in both places.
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
    // The caller skips the setter on false, so the object keeps the value it held, not the default
    // of a missing key.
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
    // The text goes through the box's own readObject(), just like text from the file, so it must
    // have the tagged form that method reads.
    return writeTaggedObject(u"BoundingBox", writeTaggedValue(u"X", 0) + writeTaggedValue(u"Y", 0) +
                                                 writeTaggedValue(u"Width", 32767) +
                                                 writeTaggedValue(u"Height", 32767));
}
} // namespace

// A setting kept under one key: its accessors, the value a new object holds and, where a file
// without the key gives another value, that value.
template <typename T, typename Param = T> struct KeyedSetting {
    T (clsPreferences::*get)() const;
    void (clsPreferences::*set)(Param);
    T initial;
    std::optional<T> whenMissing = std::nullopt;
    // Most rows have one default and leave whenMissing unset, so initial serves for a missing key
    // too.
    T missing() const { return whenMissing.value_or(initial); }
};
using WholeSetting = KeyedSetting<int32_t>;
using FractionSetting = KeyedSetting<double>;
using FlagSetting = KeyedSetting<bool>;
// Text has a kind of its own because its default may have to be computed. When computedInitial is
// set it wins over initial, both for a new object and for a missing key.
struct TextSetting {
    QString (clsPreferences::*get)() const;
    void (clsPreferences::*set)(const QString &);
    const char *initial = "";
    QString (*computedInitial)() = nullptr; // a default that depends on the folders of the run
    QString missing() const {
        return computedInitial ? computedInitial() : QString::fromLatin1(initial);
    }
};
// The sixteen keys "Color0" to "Color15".
struct CustomColorsSetting {};
// A section holding the tagged text of an owned object.
struct ObjectSetting {
    // Gives the owned object itself as a plain pointer, without a share in its ownership. Null
    // means that reading and writing pass the section over.
    IPersistentObject *(*owned)(const clsPreferences &);
    void (*copy)(clsPreferences &to, const IPersistentObject *from); // through the setter
    // What reading does when the section has no text: leave the object alone, hand the empty text
    // to its readObject(), or hand it the box of the full area.
    enum { KeepsItsValues, ReadsTheEmptyText, IsTheWholeArea } whenEmpty;
};
// The customer data's read and write hooks, which add nothing to the file.
struct CustomerDataSetting {};

// A new kind needs a branch in each std::visit below. Without one, readPreferences() would treat
// it as customer data and writtenSettings() would leave it out, neither with a compile error.
struct clsPreferences::Setting {
    const char *section;
    const char *key;
    std::variant<WholeSetting, FractionSetting, FlagSetting, TextSetting, CustomColorsSetting,
                 ObjectSetting, CustomerDataSetting>
        kind;
};

// The table is built on the first call and shared by all objects. Reading and writing take the key
// text from the same row, so a renamed key makes existing files read as if the setting were
// missing, and the old key is dropped at the next write.
const std::vector<clsPreferences::Setting> &clsPreferences::settings() {
    using C = clsPreferences;
    // The values in a row go by position: getter, setter, default and, if given, the value for a
    // missing key. The order of the rows is the order of writing.
    static const std::vector<Setting> table = {
        {"General", "Local Language", WholeSetting{&C::getL10Language, &C::setL10Language, 0}},
        {"General", "Show Language Option",
         FlagSetting{&C::getShowLanguageOption, &C::setShowLanguageOption, true}},
        {"General", "Working Directory",
         TextSetting{.get = &C::getWorkingDirectory,
                     .set = &C::setWorkingDirectory,
                     .computedInitial = &modFilePaths::getDefaultWorkingDirectory}},
        {"General", "MeasuringUnit", WholeSetting{&C::getMeasuringUnit, &C::setMeasuringUnit, 1}},
        {"Window", "Tips",
         FlagSetting{&C::isTipsWindowVisible, &C::setTipsWindowVisibililty, true}},
        {"Window", "Layers", FlagSetting{&C::getShowLayers, &C::setShowLayers, false}},
        {"Window", "Welcome",
         FlagSetting{&C::isWelcomeWindowVisible, &C::setWelcomeWindowVisibililty, true}},
        // Written after the section Window, these end the section General.
        {"General", "UndoRedoLevel", WholeSetting{&C::getUndoRedoLevel, &C::setUndoRedoLevel, 10}},
        {"General", "PrintAsGraphics",
         FlagSetting{&C::getPrintAsGraphics, &C::setPrintAsGraphics, false}},
        // A new object spools each page; a file without the key does not.
        {"General", "SpoolEachPage",
         FlagSetting{&C::getSpoolEachPage, &C::setSpoolEachPage, true, false}},
        {"Grid", "Color", WholeSetting{&C::getGridColor, &C::setGridColor, 0xC0C0C0}},
        {"Grid", "Size", FractionSetting{&C::getGridSize, &C::setGridSize, 100}},
        {"Grid", "Show", FlagSetting{&C::isGridVisible, &C::setGridVisibility, true}},
        {"Grid", "Style", WholeSetting{&C::getGridStyle, &C::setGridStyle, 1}},
        {"Document", "Group", TextSetting{&C::getDocumentGroup, &C::setDocumentGroup, "Group1"}},
        {"Document", "Category",
         TextSetting{&C::getCategoryName, &C::setCategoryName, "Category1"}},
        {"Document", "Product", TextSetting{&C::getProductName, &C::setProductName, "Template1"}},
        {"Barcode", "Type", WholeSetting{&C::getBarcodeType, &C::setBarcodeType, 0}},
        {"Barcode", "Ean13Ext", WholeSetting{&C::getEan13Ext, &C::setEan13Ext, 0}},
        {"Barcode", "Font Name",
         TextSetting{&C::getBarcodeFontName, &C::setBarcodeFontName, "Arial"}},
        {"Barcode", "Font Size", WholeSetting{&C::getBarcodeFontSize, &C::setBarcodeFontSize, 8}},
        {"Barcode", "Code128CodeSet",
         WholeSetting{&C::getCode128CodeSet, &C::setCode128CodeSet, 0}},
        {"Barcode", "BarRatio", FractionSetting{&C::getBarRatio, &C::setBarRatio, 3}},
        {"Barcode", "BarWidth", FractionSetting{&C::getBarWidth, &C::setBarWidth, 10}},
        {"Barcode", "BarWidthOption",
         WholeSetting{&C::getBarWidthOption, &C::setBarWidthOption, 0}},
        {"Barcode", "BarReduction", FractionSetting{&C::getBarReduction, &C::setBarReduction, 0}},
        {"Barcode", "AI", TextSetting{&C::getAI, &C::setAI, "00"}},
        {"Graphics", "Draw Width", FractionSetting{&C::getDrawWidth, &C::setDrawWidth, 1}},
        {"Graphics", "Draw Pattern", WholeSetting{&C::getDrawPattern, &C::setDrawPattern, 0}},
        {"Graphics", "Fill Pattern", WholeSetting{&C::getFillPattern, &C::setFillPattern, 0}},
        {"Graphics", "Foreground Color",
         WholeSetting{&C::getForegroundColor, &C::setForegroundColor, 0}},
        {"Graphics", "Background Color",
         WholeSetting{&C::getBackgroundColor, &C::setBackgroundColor, 0xFFFFFF}},
        {"Font", "Font Name", TextSetting{&C::getFontName, &C::setFontName, "Arial"}},
        {"Font", "Font Size", WholeSetting{&C::getFontSize, &C::setFontSize, 8}},
        {"Text", "Text Style", WholeSetting{&C::getTextStyle, &C::setTextStyle, 0}},
        {"Text", "Fit To Box", FlagSetting{&C::getFitToBox, &C::setFitToBox, false}},
        {"Database", "Records Per Page",
         WholeSetting{&C::getRecordsPerPage, &C::setRecordsPerPage, 1000}},
        {"Database", "Show Thumbnails",
         FlagSetting{&C::getThumbnailsVisibility, &C::setThumbnailsVisibility, false}},
        {"Database", "Print New Record",
         FlagSetting{&C::getPrintNewRecord, &C::setPrintNewRecord, true}},
        {"Acquisition", "DeviceName",
         TextSetting{&C::getAcquisitionDevice, &C::setAcquisitionDevice, ""}},
        {"CustomColors", "Color", CustomColorsSetting{}},
        {"DBAddress", "",
         ObjectSetting{[](const C &p) { return p.m_dbAddress.get(); },
                       [](C &p, const IPersistentObject *from) { p.setDBAddress(from); },
                       ObjectSetting::KeepsItsValues}},
        // Written after the section DBAddress, this ends the section Database.
        {"Database", "LinkedTable", TextSetting{&C::getLinkedTable, &C::setLinkedTable, ""}},
        {"FavoriteSymbols", "",
         ObjectSetting{[](const C &p) -> IPersistentObject * { return p.m_favoriteSymbols.get(); },
                       [](C &p, const IPersistentObject *from) {
                           // The setter wants the concrete class. An object of another class casts
                           // to null, which setFavoriteSymbols() ignores.
                           p.setFavoriteSymbols(dynamic_cast<const clsFavoriteSymbols *>(from));
                       },
                       ObjectSetting::ReadsTheEmptyText}},
        {"CropArea", "",
         ObjectSetting{[](const C &p) { return p.m_cropArea.get(); },
                       [](C &p, const IPersistentObject *from) { p.setCropArea(from); },
                       ObjectSetting::IsTheWholeArea}},
        {"WYSIWYG", "Use WYSIWYG", FlagSetting{&C::getUseWYSIWYG, &C::setUseWYSIWYG, true}},
        {"SAVEASDPI", "Save As DPI", WholeSetting{&C::getSaveAsDPI, &C::setSaveAsDPI, 72}},
        {"", "", CustomerDataSetting{}},
    };
    return table;
}

// Gives the object its defaults only; the file's values come with a call of readPreferences().
// Until then m_written is empty.
clsPreferences::clsPreferences()
    : m_filePath(modFilePaths::getPreferencesFilePath()),
      m_favoriteSymbols(std::make_shared<clsFavoriteSymbols>()), m_cst(std::make_shared<clsCST>()) {
    // Both can be null, so the code that uses them tests first. m_favoriteSymbols and m_cst are
    // made directly above and are used without a test.
    m_dbAddress = createOwned(QStringLiteral("clsDBAddress"));
    m_cropArea = createOwned(QStringLiteral("clsBoundingBox"));
    for (const Setting &setting : settings()) {
        // std::visit passes the row's actual kind, and if constexpr compiles only the branch that
        // fits it. That is why kinds without a get or set member can share this lambda with the
        // others.
        std::visit(
            [this](const auto &s) {
                using S = std::decay_t<decltype(s)>;
                // Defaults take the same way through the setters as values from the file, so the
                // computed working directory is looked up as an existing folder here too.
                if constexpr (std::is_same_v<S, TextSetting>)
                    (this->*s.set)(s.computedInitial ? s.computedInitial()
                                                     : QString::fromLatin1(s.initial));
                else if constexpr (std::is_same_v<S, CustomColorsSetting>)
                    // Stored as they come, without the colour correction.
                    modColorHooks::initializeCustomColors(m_customColors);
                else if constexpr (!std::is_same_v<S, ObjectSetting> &&
                                   !std::is_same_v<S, CustomerDataSetting>)
                    (this->*s.set)(s.initial);
            },
            setting.kind);
    }
}

void clsPreferences::setWorkingDirectory(const QString &folder) {
    // The folder is looked up at each call, also while reading, so a saved folder for which this
    // gives an empty text is replaced by the default in the object.
    m_workingDirectory = modFileOperations::getExistingFolder(folder);
    if (m_workingDirectory.isEmpty())
        m_workingDirectory = modFilePaths::getDefaultWorkingDirectory();
}

void clsPreferences::setUndoRedoLevel(int32_t levels) {
    m_undoLevels = std::clamp(levels, 1, 25);
}
void clsPreferences::setGridSize(double mils) {
    // Written as a test for above 0 so that NaN, which fails any comparison, becomes 1 as well.
    m_gridSize = mils > 0 ? mils : 1.0;
}
void clsPreferences::setGridColor(int32_t color) {
    // The stored colour can differ from the one passed in, so a caller that compares colours
    // should read it back.
    m_gridColor = modColorHooks::replaceReservedColor(color);
}
void clsPreferences::setGridStyle(int32_t style) {
    m_gridStyle = style == 2 ? 2 : 1;
}
void clsPreferences::setRecordsPerPage(int32_t records) {
    // Values outside go to the nearer limit: 50 becomes 100 and 20000 becomes 10000.
    m_recordsPerPage = std::clamp(records, 100, 10000);
}
void clsPreferences::setBarcodeType(int32_t type) {
    // A number outside the range is not moved to the nearer limit but becomes type 0: 19 gives 0,
    // not 18. The pattern setters work the same way.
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
    // The array has exactly 16 places, so this test is what keeps a wrong index from writing
    // outside it.
    if (index >= 0 && index < 16)
        m_customColors[index] = modColorHooks::replaceReservedColor(color);
}
int32_t clsPreferences::getCustomColor(int32_t index) const {
    // 0 is also a possible colour, so the result alone does not tell a caller that the index was
    // out of range.
    return index >= 0 && index < 16 ? m_customColors[index] : 0;
}

void clsPreferences::setDBAddress(const IPersistentObject *address) {
    // The content is copied into the owned object, so a pointer handed out earlier by
    // getDBAddress() stays valid and sees the new values.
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
    // Loaded once before the loop, so that all rows come from the same state of the file even if
    // another program writes it meanwhile.
    const ini::Document file = ini::Document::load(m_filePath);
    for (const Setting &setting : settings()) {
        const char *section = setting.section;
        const char *key = setting.key;
        std::visit(
            [&](const auto &s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, WholeSetting>) {
                    int32_t value = 0;
                    // A missing key and an empty one differ. Without UndoRedoLevel the default 10
                    // is set; with nothing after its "=" the value is 0, which the setter raises
                    // to 1.
                    if (toWhole(getIniTokenValue(section, key, s.missing(), IniNumber, file),
                                value))
                        (this->*s.set)(value);
                } else if constexpr (std::is_same_v<S, FractionSetting>) {
                    (this->*s.set)(
                        toFraction(getIniTokenValue(section, key, s.missing(), IniNumber, file)));
                } else if constexpr (std::is_same_v<S, FlagSetting>) {
                    (this->*s.set)(
                        toFlag(getIniTokenValue(section, key, s.missing(), IniBoolean, file)));
                } else if constexpr (std::is_same_v<S, TextSetting>) {
                    (this->*s.set)(
                        toText(getIniTokenValue(section, key, s.missing(), IniText, file)));
                } else if constexpr (std::is_same_v<S, CustomColorsSetting>) {
                    // A missing key keeps the colour the object holds.
                    for (int32_t i = 0; i < 16; ++i) {
                        int32_t color = 0;
                        // writtenSettings() builds the names in the same way; a change here must
                        // be made there too, or the colours would not be read back.
                        const QString name = QLatin1String(key) + QString::number(i);
                        if (toWhole(
                                getIniTokenValue(section, name, getCustomColor(i), IniNumber, file),
                                color))
                            setCustomColor(i, color);
                    }
                } else if constexpr (std::is_same_v<S, ObjectSetting>) {
                    IPersistentObject *object = s.owned(*this);
                    // Leaves only the lambda, so the loop goes on with the next setting.
                    if (!object) return;
                    // With no text, DBAddress keeps what it holds, FavoriteSymbols still reads the
                    // empty text, and CropArea becomes the box at 0, 0 with width and height
                    // 32767.
                    const QString text = getIniSectionValue(QLatin1String(section), file);
                    if (!text.isEmpty() || s.whenEmpty == ObjectSetting::ReadsTheEmptyText)
                        object->readObject(text);
                    else if (s.whenEmpty == ObjectSetting::IsTheWholeArea)
                        object->readObject(fullCropArea());
                } else {
                    m_cst->readCSTData();
                }
            },
            setting.kind);
    }
    // The snapshot holds the values after the setters' rules, not the file's own text. If the file
    // says UndoRedoLevel=40, the object and the snapshot both have 25, so the setting counts as
    // unchanged and the next write leaves 40 in the file.
    m_written = writtenSettings();
}

// Builds the settings in memory and leaves the disk alone. The snapshot and the content to be
// saved both come from here, so equal settings give equal text and can be compared as text.
ini::Document clsPreferences::writtenSettings() const {
    ini::Document out;
    for (const Setting &setting : settings()) {
        const char *section = setting.section;
        const char *key = setting.key;
        std::visit(
            [&](const auto &s) {
                using S = std::decay_t<decltype(s)>;
                // Whole numbers and fractions share one path as double, which holds each int32_t
                // exactly.
                if constexpr (std::is_same_v<S, WholeSetting> || std::is_same_v<S, FractionSetting>)
                    writeIniTokenValue(section, key, double((this->*s.get)()), IniNumber, out);
                else if constexpr (std::is_same_v<S, FlagSetting>)
                    writeIniTokenValue(section, key, (this->*s.get)(), IniBoolean, out);
                else if constexpr (std::is_same_v<S, TextSetting>)
                    writeIniTokenValue(section, key, (this->*s.get)(), IniText, out);
                else if constexpr (std::is_same_v<S, CustomColorsSetting>)
                    for (int32_t i = 0; i < 16; ++i)
                        writeIniTokenValue(section, QLatin1String(key) + QString::number(i),
                                           getCustomColor(i), IniNumber, out);
                else if constexpr (std::is_same_v<S, ObjectSetting>) {
                    // An object that is null gets no section.
                    if (const IPersistentObject *object = s.owned(*this))
                        writeIniSectionValue(QLatin1String(section), object->writeObject(), out);
                }
            },
            setting.kind);
    }
    return out;
}

namespace {
// The value of a key as the file holds it; none when the section or the key is missing.
std::optional<QString> keyValue(const ini::Document &file, const QString &section,
                                const QString &key) {
    // The first entry with the name wins, in upper or lower case. The entry's value is itself
    // optional, so a line without a value comes back as none, just like a missing key.
    for (const auto &[name, value] : file.entries(section))
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
    return std::nullopt;
}

// A value as the file writes it so that it reads back as it is: in quotes when it begins or
// ends with a blank, or with a quote (reading takes the blanks and one pair of quotes away).
QString asWritten(const QString &value) {
    // The text "abc" with its quotes has 5 characters and is written with a second pair around it;
    // reading takes off the outer pair and leaves the 5. The size test keeps a lone quote, which
    // both begins and ends the text, from counting as a pair.
    const bool quoted = value.startsWith(u' ') || value.endsWith(u' ') ||
                        (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'));
    return quoted ? u'"' + value + u'"' : value;
}
} // namespace

bool clsPreferences::writeObject() {
    const QString folder = QFileInfo(m_filePath).absolutePath();
    // mkpath() also succeeds when the folder is already there, so false means that it could not be
    // made.
    if (!QDir().mkpath(folder)) return false;
    for (const Setting &setting : settings())
        if (std::holds_alternative<CustomerDataSetting>(setting.kind)) m_cst->writeCSTData();
    const ini::Document mine = writtenSettings();
    // Loaded now, not kept from readPreferences(), so it shows what others have written since.
    const ini::Document old = ini::Document::load(m_filePath);
    // The file is made from the settings this object writes, in their order: keys and sections
    // the program does not know are dropped. Where another program of this user wrote the file
    // since this object read or wrote it, a setting this object did not change since then keeps
    // what the file holds now: only this process's changes are written.
    ini::Document next;
    // Say Records Per Page was read as 1000 and the file now holds 500. If this object still has
    // 1000, the 500 stays; if it was set to 2000 here, 2000 is written. Without a snapshot each
    // key counts as changed, so an object that was never read writes its own values over the
    // file's.
    const auto unchanged = [&](const QString &section, const QString &key) {
        return m_written && keyValue(*m_written, section, key) == keyValue(mine, section, key);
    };
    for (const QString &section : mine.sectionNames()) {
        // The section of an owned object holds tagged text instead of separate keys, so it can't
        // be merged key by key and is taken whole from one side.
        const bool object = std::any_of(settings().begin(), settings().end(), [&](const auto &s) {
            return std::holds_alternative<ObjectSetting>(s.kind) &&
                   section.compare(QLatin1String(s.section), Qt::CaseInsensitive) == 0;
        });
        if (object) {
            // One changed symbol is enough to make the whole section come from this object.
            const bool kept =
                m_written && m_written->sectionLines(section) == mine.sectionLines(section);
            // If the section has gone from the file, it is written from this object, even when
            // unchanged, instead of being left empty.
            const bool there = getIniSectionNames(old).contains(section, Qt::CaseInsensitive);
            writeIniSectionValue(section, getIniSectionValue(section, kept && there ? old : mine),
                                 next);
            continue;
        }
        for (const auto &[key, value] : mine.entries(section)) {
            // None when the file lacks the key. The object's own value is then written even if
            // unchanged, so the new file has all the keys in mine.
            const std::optional<QString> now = keyValue(old, section, key);
            next.setValue(
                section, key,
                asWritten(unchanged(section, key) && now ? *now : value.value_or(QString())));
        }
    }
    // Except the printers' sections ("Printer:<name>": a printer's type and resolution
    // overrides and the user's driver defaults), which the print layer writes and which are
    // carried over unchanged.
    for (const QString &section : getIniSectionNames(old))
        if (section.startsWith(QLatin1String("Printer:"), Qt::CaseInsensitive))
            writeIniSectionValue(section, getIniSectionValue(section, old), next);
    // Created private: the data-source address may hold a password.
    if (!next.save(m_filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    // Set only after the save. If it were set earlier, a failed write would make the changes look
    // already stored, and the next attempt would keep the file's old values over them.
    m_written = mine;
    return true;
}

void clsPreferences::assignObject(const clsPreferences &other) {
    // The snapshot has no row in the table and stays as it was. Copied values that differ from it
    // therefore count as this object's changes at the next writeObject().
    for (const Setting &setting : settings()) {
        std::visit(
            [&](const auto &s) {
                using S = std::decay_t<decltype(s)>;
                if constexpr (std::is_same_v<S, CustomColorsSetting>) {
                    // The constructor stores its colours uncorrected, but here they pass through
                    // the correction, so a copy may differ from its source.
                    for (int32_t i = 0; i < 16; ++i) setCustomColor(i, other.getCustomColor(i));
                } else if constexpr (std::is_same_v<S, ObjectSetting>) {
                    // The other object's part can be null; the setter then copies nothing and this
                    // object keeps its content.
                    s.copy(*this, s.owned(other));
                } else if constexpr (std::is_same_v<S, CustomerDataSetting>) {
                    // The temporary shared_ptr ends with this statement, but the other object
                    // still holds its customer data, so the plain pointer is valid during the
                    // call.
                    setCSTData(other.getCSTData().get());
                } else {
                    (this->*s.set)((other.*s.get)());
                }
            },
            setting.kind);
    }
}
