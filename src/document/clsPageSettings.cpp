/*
 * Holds one document's label stock and group name, answers size, clipping and drawing requests
 * from that stock, and converts the record to and from text. Reading starts in readBlock, which
 * takes the current record when it finds the stock's element and otherwise hands the text to the
 * R5 reader; readOldDOCSettings is a separate entry for the oldest block. Both older readers first
 * rename the keys, then bring lengths to mils, and leave a value alone where its conversion fails.
 * The stock library is one set of functions shared by all instances, and resetDefaults does
 * nothing until both are installed.
 */
#include "clsPageSettings.h"

#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "platform/spooler/Spooler.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbNumber.h"
#include "print/modLBD.h"

#include <QPageSize>
#include <cmath>

namespace {
constexpr int32_t kInches = 1;
constexpr int32_t kPortrait = 1;
constexpr int32_t kLandscape = 2;

// Built on first use, so the library can be installed at any point of start-up. Its two functions
// are empty until then.
clsPageSettings::TemplateLibrary &templateLibrary() {
    static clsPageSettings::TemplateLibrary library;
    return library;
}

// Older group numbers: 0 business cards, 1 envelopes, anything else labels.
QString groupOfNumber(int32_t number) {
    if (number == 0) return QStringLiteral("Business Card");
    if (number == 1) return QStringLiteral("Envelope");
    return QStringLiteral("Label");
}

// Leaves out untouched on overflow, so a caller's preset value survives. Text that is not a number
// counts as 0 and still succeeds.
bool readLong(const QString &buffer, QStringView tag, int32_t &out) {
    bool overflow = false;
    const int32_t value =
        vb::cLng(modStringHandler::readTaggedValue(buffer, tag).toDouble(), &overflow);
    if (overflow) return false;
    out = value;
    return true;
}

double readDouble(const QString &buffer, QStringView tag) {
    return modStringHandler::readTaggedValue(buffer, tag).toDouble();
}

double inchesToMils(double inches) {
    return modMeasurements::convertToMils(kInches, inches);
}

// A length in dots of the resolution, in mils; false for no resolution.
bool dotsToMils(double dots, int32_t resolution, double &mils) {
    // Without a resolution the result is left as it was. With one, 600 dots at 300 per inch are 2
    // inches, or 2000 mils.
    if (resolution == 0) return false;
    mils = inchesToMils(dots / resolution);
    return std::isfinite(mils);
}

// Works in the caller's text, and each rename runs on the result of the one before it.
void renameKeys(QString &buffer,
                std::initializer_list<std::pair<const char16_t *, const char16_t *>> keys) {
    for (const auto &[from, to] : keys)
        buffer = modStringHandler::replacePoundTags(buffer, QStringView(from), QStringView(to));
}

// One label shape of the R5 layout into the holder.
bool readShapeObjectVerR5(clsObject &holder, int32_t resolution, QString text) {
    using namespace modStringHandler;
    // The text came by value, so this rename stays inside the function.
    renameKeys(text, {{u"COORDI", u"Bounds"}});
    const R5Bounds bounds = ReadR5BoundsBetween(text, u"Bounds");
    // Only shape type 2 is kept; a missing or different number becomes 0.
    holder.setLabelShapeType(readDouble(text, u"ShapeType") == 2 ? 2 : 0);
    double x = 0, y = 0, width = 0, height = 0;
    // One side that cannot be converted gives up the whole shape before the holder gets its
    // bounds.
    if (!dotsToMils(bounds.x, resolution, x) || !dotsToMils(bounds.y, resolution, y) ||
        !dotsToMils(bounds.width, resolution, width) ||
        !dotsToMils(bounds.height, resolution, height))
        return false;
    bool overflow = false;
    // One flag serves all four conversions, so the shape is placed only when every side fits 32
    // bits.
    const int32_t left = vb::cLng(x, &overflow), top = vb::cLng(y, &overflow);
    const int32_t w = vb::cLng(width, &overflow), h = vb::cLng(height, &overflow);
    if (overflow) return false;
    holder.reshape(left, top, w, h);
    // Roundness is a percentage of the shorter side, used for both corner radii: a 2000 x 1000
    // shape with 25 gets 1000 * 25 / 100 = 250. An overflow here only skips the corners; the shape
    // still counts as read.
    const int32_t corner =
        vb::cLng(std::min(w, h) * readDouble(text, u"Roundness") / 100, &overflow);
    if (!overflow) {
        holder.setLabelRDW(corner);
        holder.setLabelRDH(corner);
    }
    int32_t mode = 0;
    if (readLong(text, u"CombineMode", mode)) holder.setCombineMode(mode);
    return true;
}
} // namespace

// Replaces the functions for every page settings object at once, including those that already
// exist.
void clsPageSettings::setTemplateLibrary(TemplateLibrary library) {
    templateLibrary() = std::move(library);
}

clsPageSettings::clsPageSettings() = default;

void clsPageSettings::setTemplateInfo(const clsTemplateInfo *templateInfo) {
    if (templateInfo) {
        // Copies into the stock already held instead of swapping the pointer, so whoever got it
        // from getTemplateInfo sees the new contents.
        m_templateInfo->assignObject(*templateInfo);
        return;
    }
    const clsTemplateInfo defaults;
    m_templateInfo->assignObject(defaults);
}

double clsPageSettings::getDocumentWidth() const {
    const auto outline = m_templateInfo->getOutlineObject();
    return outline ? outline->getLabelWidth() : 0;
}

double clsPageSettings::getDocumentHeight() const {
    const auto outline = m_templateInfo->getOutlineObject();
    return outline ? outline->getLabelHeight() : 0;
}

gdi::RegionPtr clsPageSettings::getClipWin32RegionInPixels(devices::Surface *device) const {
    return m_templateInfo->getClipWin32RegionInPixels(device);
}

gdi::RegionPtr clsPageSettings::getClipWin32Region() const {
    return m_templateInfo->getClipWin32Region();
}

void clsPageSettings::setDocumentDimensions(double width, double height) {
    const auto outline = m_templateInfo->getOutlineObject();
    // The size lives in the outline alone, so without one the new dimensions are dropped.
    if (!outline) return;
    outline->setLabelWidth(width);
    outline->setLabelHeight(height);
}

std::shared_ptr<clsBoundingBox> clsPageSettings::getBoundingBox() const {
    bool overflow = false;
    const int32_t width = vb::cLng(getDocumentWidth(), &overflow);
    const int32_t height = vb::cLng(getDocumentHeight(), &overflow);
    // If either side does not fit 32 bits the whole box is empty, not just that side.
    if (overflow) return std::make_shared<clsBoundingBox>(0, 0, 0, 0);
    return std::make_shared<clsBoundingBox>(0, 0, width, height);
}

int32_t clsPageSettings::getLabelsPerPage() const {
    // Multiplied in 64 bits so that the limit can be tested: 50000 x 50000 is 2,500,000,000, above
    // the 32-bit maximum, and gives 0.
    const int64_t labels = int64_t(m_templateInfo->getRows()) * m_templateInfo->getColumns();
    return labels > INT32_MAX ? 0 : int32_t(labels);
}

void clsPageSettings::resetDefaults() {
    const auto &library = templateLibrary();
    // Calling an empty std::function throws, so both are tested before either is used.
    if (!library.isProductPresent || !library.getLabelData) return;
    const int32_t base = m_documentGroup == QLatin1String("Custom Templates") ? 1 : 0;
    const QString product = m_templateInfo->getProductName();
    if (!library.isProductPresent(base, product)) return;
    // The library may still return no description for a product it reports as present; the held
    // stock then stays.
    if (const auto stock = library.getLabelData(base, product))
        m_templateInfo->assignObject(*stock);
}

QImage clsPageSettings::generatePagePreview(bool showNumbers, int32_t firstHighlighted,
                                            int32_t lastHighlighted, bool downFirst,
                                            bool backSide) const {
    return m_templateInfo->generatePagePreview(showNumbers, firstHighlighted, lastHighlighted,
                                               downFirst, backSide);
}

bool clsPageSettings::drawDocumentOutline(devices::Surface *device, int32_t pattern,
                                          int32_t color) const {
    return m_templateInfo->getClipObjects()->drawWin32RegionOutline(device, pattern, color);
}

bool clsPageSettings::drawCutoutsOutline(clsDrawContext *context, int32_t drawPattern,
                                         int32_t lineColor) const {
    return m_templateInfo->getClipObjects()->drawObjectsOutline(context, drawPattern, lineColor);
}

bool clsPageSettings::drawLabelOutline(clsDrawContext *context, int32_t drawPattern,
                                       int32_t lineColor) const {
    return m_templateInfo->drawLabelOutline(context, drawPattern, lineColor);
}

void clsPageSettings::assignObject(const clsPageSettings &other) {
    if (&other == this) return;
    // Copies the contents, so the two objects go on holding separate stocks.
    m_templateInfo->assignObject(*other.m_templateInfo);
    m_documentGroup = other.m_documentGroup;
}

bool clsPageSettings::assignObject(const IPersistentObject &other) {
    // An object of another class is refused with nothing changed. The call below picks the
    // overload for clsPageSettings, so it does not come back here.
    const auto *source = dynamic_cast<const clsPageSettings *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

QString clsPageSettings::writeObject() const {
    using namespace modStringHandler;
    return writeTaggedObject(getSaveTag(), writeTaggedString(u"DocumentGroup", m_documentGroup) +
                                               m_templateInfo->writeObject() +
                                               QLatin1String("\r\n"));
}

bool clsPageSettings::readObject(const QString &buffer) {
    // readBlock may rename keys in the text it is given, so it works on a copy and the caller's
    // buffer stays as it was.
    QString text = buffer;
    return readBlock(text);
}

bool clsPageSettings::readBlock(QString &buffer) {
    using namespace modStringHandler;
    // The layout is chosen by this element alone: missing or empty means R5, and that path reports
    // success whatever fields it finds.
    const QString stock = readTaggedString(buffer, m_templateInfo->getSaveTag());
    if (stock.isEmpty()) {
        readObjectVerR5(buffer);
        return true;
    }
    // The group is taken before the stock is parsed, so it has already changed when a damaged
    // stock record makes the result false.
    m_documentGroup = readTaggedString(buffer, u"DocumentGroup");
    return m_templateInfo->readObject(stock);
}

void clsPageSettings::getPaperSize(int32_t paperNumber, double &width, double &height) {
    // Looks the number up as a Windows paper code; a code Qt does not know comes back as Custom
    // and goes on to the printer's list.
    const QPageSize standard(QPageSize::id(paperNumber));
    if (paperNumber > 0 && standard.isValid() && standard.id() != QPageSize::Custom) {
        // From the size the standard defines it in: the rounded inches would be off by mils.
        const QSizeF size = standard.definitionSize();
        // How many of the defining units make one mil. A width of 210 mm gives 210 / 0.0254, about
        // 8267.7 mils. It stays 0 for the units not listed, which then go through Qt's size in
        // inches.
        double perMil = 0;
        switch (standard.definitionUnits()) {
        case QPageSize::Millimeter:
            perMil = 25.4 / 1000;
            break;
        case QPageSize::Inch:
            perMil = 1.0 / 1000;
            break;
        case QPageSize::Point:
            perMil = 72.0 / 1000;
            break;
        default:
            break;
        }
        if (perMil > 0) {
            width = size.width() / perMil;
            height = size.height() / perMil;
        } else {
            const QSizeF inches = standard.size(QPageSize::Inch);
            width = inchesToMils(inches.width());
            height = inchesToMils(inches.height());
        }
        return;
    }
    // The printer is asked with a 16-bit number, so the range is tested before the cast; otherwise
    // 65545 would be looked up as paper 9.
    if (paperNumber >= INT16_MIN && paperNumber <= INT16_MAX &&
        modLBD::getPaperSize(spooler::currentPrinter(), int16_t(paperNumber), width, height))
        return;
    width = 8500;
    height = 11000;
}

void clsPageSettings::readObjectVerR5(QString &buffer) {
    using namespace modStringHandler;
    // Has to come first: all reads below, and the shape reader that gets the same text, look for
    // the new names.
    renameKeys(buffer, {{u"PSDPI", u"DocumentDPI"},
                        {u"PSLN", u"ProductName"},
                        {u"PSDW", u"LabelWidth"},
                        {u"PSDH", u"LabelHeight"},
                        {u"PSPO", u"PageOrientation"},
                        {u"PNR", u"Rows"},
                        {u"PNCl", u"Columns"},
                        {u"PL", u"LeftMargin"},
                        {u"PT", u"TopMargin"},
                        {u"PSRW", u"RowSeparation"},
                        {u"PSCW", u"ColumnSeparation"},
                        {u"PSDTYP", u"DocumentGroup"},
                        {u"PSPSZ", u"PaperNumber"}});
    clsTemplateInfo &stock = *m_templateInfo;
    int32_t resolution = 0;
    // Stays 0 when unreadable, and then every length given in dots is skipped.
    readLong(buffer, u"DocumentDPI", resolution);
    // Shapes come before the label size, because reading them can replace the clip objects and
    // with them the outline. The size below must go to the outline that remains.
    readClipRegionVerR5(resolution, buffer);
    stock.setProductName(readTaggedString(buffer, u"ProductName"));
    if (const auto outline = stock.getOutlineObject()) {
        double mils = 0;
        // A width or height that cannot be converted leaves the one the outline already has.
        if (dotsToMils(readDouble(buffer, u"LabelWidth"), resolution, mils))
            outline->setLabelWidth(mils);
        if (dotsToMils(readDouble(buffer, u"LabelHeight"), resolution, mils))
            outline->setLabelHeight(mils);
    }
    // Only portrait and landscape are taken: a file that says no orientation (or another code)
    // keeps the stock's portrait, which its paper size below is also given for.
    int32_t orientation = 0;
    if (readLong(buffer, u"PageOrientation", orientation) &&
        (orientation == kPortrait || orientation == kLandscape))
        stock.setPageOrientation(orientation);
    // An empty or non-numeric group keeps the one there is.
    const QString group = readTaggedString(buffer, u"DocumentGroup").trimmed();
    double groupNumber = 0;
    bool overflow = false;
    // The group is stored as a number here: "1" becomes "Envelope", and "7" becomes "Label".
    if (!group.isEmpty() && vb::toNumber(group, groupNumber)) {
        const int32_t number = vb::cLng(groupNumber, &overflow);
        if (!overflow) m_documentGroup = groupOfNumber(number);
    }
    // An envelope is its own page, so the paper number is not consulted. This needs both the group
    // and the label size to be settled above.
    if (m_documentGroup == QLatin1String("Envelope")) {
        stock.setPageWidth(getDocumentWidth());
        stock.setPageHeight(getDocumentHeight());
    } else {
        int32_t paperNumber = 0;
        readLong(buffer, u"PaperNumber", paperNumber);
        double width = 0, height = 0;
        getPaperSize(paperNumber, width, height);
        // Paper sizes are given upright, so landscape turns 8500 x 11000 into 11000 x 8500.
        if (orientation == kLandscape) std::swap(width, height);
        stock.setPageWidth(width);
        stock.setPageHeight(height);
    }
    int32_t count = 0;
    if (readLong(buffer, u"Rows", count)) stock.setRows(count);
    if (readLong(buffer, u"Columns", count)) stock.setColumns(count);
    // Margins and gaps are in inches, not dots, so they are read even without a resolution: 0.5
    // becomes 500 mils.
    stock.setLeftMargin(inchesToMils(readDouble(buffer, u"LeftMargin")));
    stock.setTopMargin(inchesToMils(readDouble(buffer, u"TopMargin")));
    stock.setRowSeparation(inchesToMils(readDouble(buffer, u"RowSeparation")));
    stock.setColumnSeparation(inchesToMils(readDouble(buffer, u"ColumnSeparation")));
}

void clsPageSettings::readClipRegionVerR5(int32_t resolution, const QString &buffer) {
    using namespace modStringHandler;
    int32_t count = 0;
    // Without a usable count the clip objects held so far are kept.
    if (!readLong(buffer, u"NumberOfShapes", count) || count < 1) return;
    const auto clipObjects = m_templateInfo->getClipObjects();
    clipObjects->clearAllObjects();
    const QStringList shapes = ReadSectionsBetween(buffer, u"ClipShape");
    // The shapes are used only when their number matches the stored count. Otherwise none is
    // added, and the list cleared above is left to the validation at the end.
    if (shapes.size() == count) {
        for (const QString &shape : shapes) {
            auto holder = std::make_shared<clsObject>();
            if (!readShapeObjectVerR5(*holder, resolution, shape)) {
                // A zero resolution is reported as a division by zero, any other failed conversion
                // as an overflow. Shapes added before the failure stay.
                modMisc::reportError(QStringLiteral("readClipRegionVerR5"),
                                     resolution == 0 ? vb::errDivisionByZero : vb::errOverflow);
                break;
            }
            // Each at the front: the last shape of the text ends first, the label outline.
            clipObjects->addObject(holder);
        }
    }
    // Also after a failure: a stock without an outline would have no label at all.
    m_templateInfo->validateClipObjects();
}

void clsPageSettings::readOldDOCSettings(QString &buffer) {
    using namespace modStringHandler;
    renameKeys(buffer, {{u"DOCSIZE", u"DocumentSize"}, {u"DOCType", u"DocumentType"}});
    // Four parts in the order height, width, unit, resolution. "2|3.5|1" is in inches and gives a
    // label 3500 mils wide and 2000 high.
    const QStringList parts = readTaggedString(buffer, u"DocumentSize").split(u'|');
    // Parts missing at the end count as 0, so short texts need no separate check.
    auto part = [&](int i) { return i < parts.size() ? vb::val(parts[i].trimmed()) : 0.0; };
    double height = part(0), width = part(1);
    bool overflow = false;
    const int32_t unit = vb::cLng(part(2), &overflow);
    const int32_t resolution = vb::cLng(part(3), &overflow);
    const QString type = readTaggedString(buffer, u"DocumentType").trimmed();
    double typeNumber = 0;
    if (!type.isEmpty() && vb::toNumber(type, typeNumber)) {
        bool typeOverflow = false;
        // The type must fit 16 bits here; a larger number leaves the group as it was.
        const int16_t number = vb::cInt(typeNumber, &typeOverflow);
        if (!typeOverflow) m_documentGroup = groupOfNumber(number);
    }
    // Tested only after the type, so the group is taken even when the unit or resolution is out of
    // range and the size is not.
    if (overflow) return;
    // Unit 0 means dots of the given resolution: "600|1050|0|300" also gives 3500 wide and 2000
    // high. If either side fails, the outline keeps its old size.
    if (unit != 0) {
        width = modMeasurements::convertToMils(unit, width);
        height = modMeasurements::convertToMils(unit, height);
    } else if (!dotsToMils(width, resolution, width) || !dotsToMils(height, resolution, height)) {
        return;
    }
    setDocumentDimensions(width, height);
}
