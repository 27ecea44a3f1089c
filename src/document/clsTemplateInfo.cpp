/*
 * Holds a label stock's page numbers beside a clip list whose first object is the label outline,
 * and derives the pitches, label regions, preview, description and saved record from them. Lists
 * given from outside come in through setClipObjects, which ends in validateClipObjects, so an
 * empty list gets an outline again; readObject fills the list directly and skips that step.
 * Reading a file therefore goes through a scratch object, and the final assignObject both restores
 * a lacking outline and keeps a bad record from touching this object.
 */
#include "clsTemplateInfo.h"

#include "clsUnicodeData.h"
#include "foundation/modMeasurements.h"
#include "foundation/modStringHandler.h"
#include "graphics/modPictureBox.h"
#include "platform/vb/VbNumber.h"

namespace {
constexpr int32_t kTransparentFill = 1;

// Text that is no number converts to 0, so a missing or garbled value is not told apart from a
// stored 0.
double readNumber(const QString &buffer, QStringView tag) {
    return modStringHandler::readTaggedValue(buffer, tag).toDouble();
}

constexpr int32_t kPortraitPage = 1;
constexpr int32_t kLandscapePage = 2;

// A value beyond 32 bits counts as 0 rather than as whatever the conversion left. "Rows" of
// 3000000000 overflows, reads 0, and setRows then raises it to 1.
int32_t readWhole(const QString &buffer, QStringView tag) {
    bool overflow = false;
    const int32_t value = vb::cLng(readNumber(buffer, tag), &overflow);
    return overflow ? 0 : value;
}
} // namespace

// The member initialisers leave the clip list empty, so the outline has to be added here before
// getOutlineObject can return one.
clsTemplateInfo::clsTemplateInfo() {
    validateClipObjects();
}

// The clip objects are copied into the list already held, not swapped for the other's, so the two
// templates share nothing and a pointer got earlier from getClipObjects still shows this
// template's list.
void clsTemplateInfo::assignObject(const clsTemplateInfo &other) {
    if (&other == this) return;
    setProductName(other.getProductName());
    setPageWidth(other.getPageWidth());
    setPageHeight(other.getPageHeight());
    setColumns(other.getColumns());
    setRows(other.getRows());
    setLeftMargin(other.getLeftMargin());
    setTopMargin(other.getTopMargin());
    setRowSeparation(other.getRowSeparation());
    setColumnSeparation(other.getColumnSeparation());
    setPageOrientation(other.getPageOrientation());
    setPageAlignment(other.getPageAlignment());
    setPageType(other.getPageType());
    setClipObjects(other.m_clipObjects.get());
}

// An object of another class is refused before anything is changed.
bool clsTemplateInfo::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsTemplateInfo *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

// The distance from one label's left edge to the next: a separation of 125 and an outline 3500
// wide give 3625. Without an outline the result is 0 even when a separation is set.
double clsTemplateInfo::getHorizontalPitch() const {
    const auto outline = getOutlineObject();
    return outline ? m_columnSeparation + outline->getLabelWidth() : 0;
}

double clsTemplateInfo::getVerticalPitch() const {
    const auto outline = getOutlineObject();
    return outline ? m_rowSeparation + outline->getLabelHeight() : 0;
}

void clsTemplateInfo::setClipObjects(const clsCollObj *clipObjects) {
    // The held list may be passed in itself; it is then not copied onto itself or cleared, only
    // checked for an outline.
    if (clipObjects != m_clipObjects.get()) {
        if (clipObjects)
            m_clipObjects->assignObject(*clipObjects);
        else
            m_clipObjects->clearAllObjects();
    }
    validateClipObjects();
}

// List items count from 1, so item 1 is the outline that the pitches, the label shape and the
// preview rely on.
clsObjectPtr clsTemplateInfo::getOutlineObject() const {
    return m_clipObjects->getObjectItem(1);
}

void clsTemplateInfo::validateClipObjects() {
    // Only an empty list is filled. In any other list the first object counts as the outline,
    // whatever it is, so the order of the list matters.
    if (m_clipObjects->getNumberOfObjects() > 0) return;
    auto outline = std::make_shared<clsObject>();
    outline->initializeForOutline(0);
    m_clipObjects->addObjectToBottom(outline);
}

// ---- Label shape ----

template <typename RegionOf>
gdi::RegionPtr clsTemplateInfo::labelShape(const clsCollObj &clipObjects, RegionOf regionOf) {
    // The whole list is combined first, then cut to the outline alone, because objects in the list
    // may reach past the label. With an outline 3500 wide, a part of the combined region between
    // 3500 and 4000 is dropped. If either region is missing there is no shape.
    gdi::RegionPtr combined = regionOf(clipObjects);
    const auto outline = clipObjects.getObjectItem(1);
    gdi::RegionPtr shape = outline ? regionOf(*outline) : nullptr;
    if (!combined || !shape) return nullptr;
    shape->combine(*shape, *combined, gdi::RGN_AND);
    return shape;
}

gdi::RegionPtr clsTemplateInfo::getClipWin32RegionInPixels(devices::Surface *device) const {
    // The lambda is generic because labelShape calls it twice with different types: once with the
    // list, once with the outline object.
    return labelShape(*m_clipObjects, [device](const auto &objects) {
        return objects.getWin32RegionInPixels(device);
    });
}

gdi::RegionPtr clsTemplateInfo::getClipWin32Region() const {
    return labelShape(*m_clipObjects, [](const auto &objects) { return objects.getWin32Region(); });
}

// At (0, 0) the caller gets the held list itself, which saves a copy but means the result must
// only be read. Any other offset gives a separate copy, the only one that is moved.
std::shared_ptr<clsCollObj> clsTemplateInfo::placedClipObjects(int32_t dx, int32_t dy) const {
    if (dx == 0 && dy == 0) return m_clipObjects;
    auto placed = std::make_shared<clsCollObj>();
    placed->assignObject(*m_clipObjects);
    placed->move(dx, dy);
    return placed;
}

gdi::RegionPtr clsTemplateInfo::getWin32RegionInPixels(devices::Surface *device, int32_t dx,
                                                       int32_t dy) const {
    // The shift is made in mils before the region is turned into pixels, so the caller does not
    // convert dx and dy for the device.
    const auto placed = placedClipObjects(dx, dy);
    return labelShape(
        *placed, [device](const auto &objects) { return objects.getWin32RegionInPixels(device); });
}

// ---- Pictures and texts ----

QString clsTemplateInfo::getDescription(int32_t unit) const {
    const QString name = modMeasurements::getUnitAbbreviation(unit);
    // The captions are padded to one width so that the colons line up in a fixed-pitch font.
    auto line = [&](const char *label, double mils) {
        return QString::fromLatin1(label) + modMeasurements::formatLength(mils, unit) + u' ' +
               name + QStringLiteral(" \r\n");
    };
    return QStringLiteral("rows x cols     : %1 x %2\r\n").arg(m_rows).arg(m_columns) +
           line("row separation  : ", m_rowSeparation) +
           line("col separation  : ", m_columnSeparation) +
           line("top margin      : ", m_topMargin) + line("left margin     : ", m_leftMargin) +
           line("page width      : ", m_pageWidth) + line("page height     : ", m_pageHeight);
}

QImage clsTemplateInfo::generatePagePreview(bool showNumbers, int32_t firstHighlighted,
                                            int32_t lastHighlighted, bool downFirst,
                                            bool backSide) const {
    // Without an outline the labels are drawn with size 0. Cells count from 0 here but from 1 in
    // the drawing code: 2 to 4 is passed as 3 to 5, and (-1, -1) becomes (0, 0), which is no cell.
    // The template passes itself along as the source of the label shapes.
    const auto outline = getOutlineObject();
    const double labelWidth = outline ? outline->getLabelWidth() : 0;
    const double labelHeight = outline ? outline->getLabelHeight() : 0;
    return modPictureBox::drawPagePreview(
        this, m_pageWidth, m_pageHeight, labelWidth, labelHeight, m_rowSeparation,
        m_columnSeparation, m_topMargin, m_leftMargin, m_rows, m_columns, showNumbers,
        firstHighlighted + 1, lastHighlighted + 1, downFirst, backSide);
}

bool clsTemplateInfo::drawLabelOutline(clsDrawContext *context, int32_t drawPattern,
                                       int32_t lineColor) const {
    const auto outline = getOutlineObject();
    if (!outline || !context) return false;
    // The changes go to a copy because the outline is part of the saved record. Property 3 takes
    // the fill, 2 the pattern and 0 the line colour.
    clsObject copy;
    copy.assignObject(*outline);
    copy.setProperty(3, kTransparentFill);
    copy.setProperty(2, drawPattern);
    copy.setProperty(0, lineColor);
    copy.draw(context);
    return true;
}

// ---- Files and records ----

bool clsTemplateInfo::readFromFile(const QString &path) {
    clsUnicodeData data;
    if (!data.readFromFile(path)) return false;
    const QString text = data.getOriginalData();
    // A missing or empty file was read successfully as empty text, so it is this test that turns
    // it into a failure.
    if (modStringHandler::readTaggedString(text, getSaveTag()).isEmpty()) return false;
    // Only a record with a page is a label stock.
    if (!(readNumber(text, u"PageWidth") > 0) || !(readNumber(text, u"PageHeight") > 0))
        return false;
    // readObject overwrites members before it checks the orientation, so it works on a scratch
    // object that is thrown away on failure.
    clsTemplateInfo read;
    if (!read.readObject(text)) return false;
    assignObject(read);
    return true;
}

bool clsTemplateInfo::writeToFile(const QString &path) const {
    clsUnicodeData data;
    data.setOriginalData(writeObject());
    return data.writeToFile(path);
}

QString clsTemplateInfo::writeObject() const {
    using namespace modStringHandler;
    // The clip list is nested as a record of its own ahead of the page values. Each tag written
    // below must match the one readObject looks up, or the value comes back as its default.
    QString content = m_clipObjects->writeObject() + QLatin1String("\r\n");
    content += writeTaggedString(u"ProductName", m_productName);
    content += writeTaggedValue(u"PageWidth", m_pageWidth);
    content += writeTaggedValue(u"PageHeight", m_pageHeight);
    content += writeTaggedValue(u"LeftMargin", m_leftMargin);
    content += writeTaggedValue(u"TopMargin", m_topMargin);
    content += writeTaggedValue(u"Rows", m_rows);
    content += writeTaggedValue(u"Columns", m_columns);
    content += writeTaggedValue(u"RowSeparation", m_rowSeparation);
    content += writeTaggedValue(u"ColumnSeparation", m_columnSeparation);
    content += writeTaggedValue(u"PageOrientation", m_pageOrientation);
    content += writeTaggedValue(u"PageAlignment", m_pageAlignment);
    content += writeTaggedValue(u"PageType", m_pageType);
    return writeTaggedObject(getSaveTag(), content);
}

// On false the members have already been overwritten, except the orientation, which keeps its old
// value. A caller that needs all or nothing reads into a separate object, as readFromFile does.
bool clsTemplateInfo::readObject(const QString &buffer) {
    using namespace modStringHandler;
    m_clipObjects->readObject(readTaggedObjectText(buffer, m_clipObjects->getSaveTag()));
    setProductName(readTaggedString(buffer, u"ProductName"));
    setPageWidth(readNumber(buffer, u"PageWidth"));
    setPageHeight(readNumber(buffer, u"PageHeight"));
    setLeftMargin(readNumber(buffer, u"LeftMargin"));
    setTopMargin(readNumber(buffer, u"TopMargin"));
    setRows(readWhole(buffer, u"Rows"));
    setColumns(readWhole(buffer, u"Columns"));
    setRowSeparation(readNumber(buffer, u"RowSeparation"));
    setColumnSeparation(readNumber(buffer, u"ColumnSeparation"));
    setPageAlignment(readWhole(buffer, u"PageAlignment"));
    setPageType(readWhole(buffer, u"PageType"));
    // A record that names no orientation was written before pages turned: portrait. Any value
    // but portrait (1) or landscape (2) is a damaged record, never a page turned some way.
    const QString orientation = readTaggedVariant(buffer, u"PageOrientation").toString().trimmed();
    // Starting at portrait lets an empty orientation pass straight through. The comparison is made
    // on the double, so 1.5 is refused instead of being cut to 1, and the cast below loses
    // nothing.
    double code = kPortraitPage;
    if (!orientation.isEmpty() &&
        (!vb::toNumber(orientation, code) || (code != kPortraitPage && code != kLandscapePage)))
        return false;
    setPageOrientation(int32_t(code));
    return true;
}
