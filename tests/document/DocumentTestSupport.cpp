/*
 * Provides the fake drawing objects, page settings, design list, database settings and document
 * that the document tests run against, with helpers that build, place and describe them. A global
 * environment registers the fakes and a scripted message service before the tests run, so a
 * clsObject given a registered type number gets a FakeObject as its data. That fake logs many of
 * the calls made on it in a string list and derives its bounding box, regions and control points
 * from a box or, for a line, from two end points. Tests reach it through fake() and compare
 * geometry, names and reported errors as plain text.
 */
#include "DocumentTestSupport.h"

#include "TestSupport.h"

#include "document/clsCollObj.h"
#include "document/clsDocument.h"
#include "document/modDocumentClasses.h"
#include "foundation/modClassFactory.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "graphics/frmScratchPicBoxes.h"
#include "graphics/modColor.h"
#include "graphics/modGraphics.h"
#include "graphics/modGraphicsClasses.h"
#include "platform/devices/Surface.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/vb/VbNumber.h"
#include "print/modPrintClasses.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace doctest {
namespace {
// Built on first use and then shared, so the environment installs the same service that
// reportedNames reads and clearReports empties.
std::shared_ptr<ui::ScriptedMessageService> &messages() {
    static auto service = std::make_shared<ui::ScriptedMessageService>();
    return service;
}

// GoogleTest runs SetUp before the first test and TearDown after the last, so the registrations
// are in place for every test in the program.
class DocumentEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
        modDocumentClasses::registerDocumentClasses();
        modPrintClasses::registerPrintClasses();
        modClassFactory::registerClass<FakePageSettings>(QStringLiteral("FakePageSettings"));
        modClassFactory::registerClass<FakeDesignList>(QStringLiteral("FakeDesignList"));
        // The number is the object type later passed to setObjectData. Type 0 is a line, 2 an
        // ellipse and 5 a rectangle named "text", while 1 and 3 take the default FakeObject; type
        // 4 gets no fake here.
        clsObject::registerConcreteClass(
            0, [] { return std::make_shared<FakeObject>(FakeObject::Line, "line"); });
        clsObject::registerConcreteClass(1, [] { return std::make_shared<FakeObject>(); });
        clsObject::registerConcreteClass(
            2, [] { return std::make_shared<FakeObject>(FakeObject::Ellipse, "ellipse"); });
        clsObject::registerConcreteClass(3, [] { return std::make_shared<FakeObject>(); });
        clsObject::registerConcreteClass(
            5, [] { return std::make_shared<FakeObject>(FakeObject::Rectangle, "text"); });
        modColor::initializeReservedColors();
        ui::setMessageService(messages());
    }
    // Runs before static objects are destroyed, so the scratch picture boxes and the global
    // message service do not linger until program exit.
    void TearDown() override {
        frmScratchPicBoxes::unload();
        ui::setMessageService(nullptr);
    }
};
// The initializer runs before main, early enough for RUN_ALL_TESTS to see the environment.
// GoogleTest takes ownership and deletes it, so nothing here may do so.
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new DocumentEnvironment);

int32_t rounded(double v) {
    return vb::cLng(v);
}
} // namespace

// ---- FakeObject ----

FakeObject::FakeObject(Kind k, QString id) : kind(k), identifier(std::move(id)) {}

// Returns a fresh copy, so a caller may change it without touching the object. A line ignores its
// box and sorts its ends, since it may run in any direction: (50,10) to (20,40) gives the corners
// (20,10) and (50,40).
std::shared_ptr<clsBoundingBox> FakeObject::getBoundingBox() const {
    auto out = std::make_shared<clsBoundingBox>(box);
    if (kind == Line)
        out->setCornerPoints(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                             std::max(y1, y2));
    return out;
}

// Grows the copy by the same amount on all four sides, which is why the size gains twice the
// growth: x 100 and width 50 with a growth of 5 become x 95 and width 60.
std::shared_ptr<clsBoundingBox> FakeObject::getUpdateArea() const {
    auto out = getBoundingBox();
    if (updateGrowth)
        out->setBounds(out->getX() - updateGrowth, out->getY() - updateGrowth,
                       out->getWidth() + 2 * updateGrowth, out->getHeight() + 2 * updateGrowth);
    return out;
}

// A line offers its two ends unsorted, first end first, so the point order matches the ends that
// modify shifts. Other kinds use the points of their box.
std::shared_ptr<clsControlPoints> FakeObject::getControlPoints() const {
    if (kind != Line) return getBoundingBox()->getControlPoints();
    auto points = std::make_shared<clsControlPoints>();
    points->addPoint(x1, y1);
    points->addPoint(x2, y2);
    return points;
}

// The call is logged before the kind is looked at, so even a line, which has no region and returns
// null, leaves a trace. Callers have to cope with that null.
gdi::RegionPtr FakeObject::getWin32RegionInPixels(devices::Surface *device) {
    calls << QStringLiteral("regionInPixels");
    const auto b = getBoundingBox();
    if (kind == Ellipse)
        return modGraphics::lbwCreateEllipticRgn(device, b->getXMin(), b->getYMin(), b->getXMax(),
                                                 b->getYMax());
    if (kind == Line) return nullptr;
    return b->getWin32RegionInPixels(device);
}

gdi::RegionPtr FakeObject::getWin32Region() {
    calls << QStringLiteral("region");
    const auto b = getBoundingBox();
    // The right and bottom edges of a GDI region lie outside it, so the added 1 brings XMax and
    // YMax in.
    if (kind == Ellipse)
        return std::make_unique<gdi::Region>(
            gdi::Region::ellipse(b->getXMin(), b->getYMin(), b->getXMax() + 1, b->getYMax() + 1));
    if (kind == Line) return nullptr;
    return b->getWin32Region();
}

// Shifts the box and both line ends whatever the kind, so the geometry that getBoundingBox picks
// has always moved.
void FakeObject::move(int32_t dx, int32_t dy) {
    calls << QStringLiteral("move %1 %2").arg(dx).arg(dy);
    box.setX(box.getX() + dx);
    box.setY(box.getY() + dy);
    x1 += dx;
    x2 += dx;
    y1 += dy;
    y2 += dy;
}

void FakeObject::modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax) {
    calls << QStringLiteral("modify %1 %2 %3 %4").arg(dxMin).arg(dyMin).arg(dxMax).arg(dyMax);
    // The min deltas go to the first end and the max deltas to the second, even if the first end
    // is not the smaller one. For a line from (50,10) to (20,40), a dxMin of 5 moves the
    // right-hand end to 55.
    if (kind == Line) {
        x1 += dxMin;
        y1 += dyMin;
        x2 += dxMax;
        y2 += dyMax;
    } else {
        box.modifyBox(dxMin, dyMin, dxMax, dyMax);
    }
}

// Only the box is written. A line takes its bounding box from its ends, so reshape, resize and
// rescale are logged for it but leave its outline where it was.
void FakeObject::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    calls << QStringLiteral("reshape %1 %2 %3 %4").arg(x).arg(y).arg(width).arg(height);
    box.setBounds(x, y, width, height);
}

void FakeObject::resize(int32_t width, int32_t height) {
    calls << QStringLiteral("resize %1 %2").arg(width).arg(height);
    box.setWidth(width);
    box.setHeight(height);
}

void FakeObject::rescale(double widthRatio, double heightRatio) {
    calls << QStringLiteral("rescale %1 %2").arg(widthRatio).arg(heightRatio);
    // Position and size are rounded separately, so the right edge can differ by a unit from a
    // rounded right edge: x 1 and width 1 at a ratio of 1.4 both stay 1, ending at 2, while 2.8
    // would round to 3.
    box.setBounds(rounded(box.getX() * widthRatio), rounded(box.getY() * heightRatio),
                  rounded(box.getWidth() * widthRatio), rounded(box.getHeight() * heightRatio));
}

void FakeObject::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc, int32_t dxMin,
                                int32_t dyMin, int32_t dxMax, int32_t dyMax) {
    calls << QStringLiteral("ghost %1 %2 %3 %4").arg(dxMin).arg(dyMin).arg(dxMax).arg(dyMax);
    // Works on a copy, so the object itself stays put while its ghost is shown; only modify
    // changes it.
    clsBoundingBox ghost(*getBoundingBox());
    ghost.modifyBox(dxMin, dyMin, dxMax, dyMax);
    // The canvas supplies the unit-to-pixel mapping, but the outline goes to the screen device
    // context. The 1 is added because a GDI rectangle leaves out its right and bottom edges.
    screenDc->rectangle(canvas->pixelX(ghost.getXMin()), canvas->pixelY(ghost.getYMin()),
                        canvas->pixelX(ghost.getXMax()) + 1, canvas->pixelY(ghost.getYMax()) + 1);
}

// Tests the bounding box and not the shape, so a point in the empty corner of an ellipse, or
// beside a slanting line, still hits.
bool FakeObject::isPointOnObject(int32_t x, int32_t y) {
    return getBoundingBox()->isPointInsideBoundingBox(x, y);
}

// A null rectangle hits nothing.
bool FakeObject::isRectOnObject(const clsBoundingBox *rect) {
    return rect && getBoundingBox()->intersectsWith(rect);
}

namespace {
// Its written text is just its name, so a test can tell from the output which object the prompt
// came from. Reading and assigning report success and change nothing.
class FakePrompt : public IPersistentObject {
public:
    QString name;
    QString getClassName() const override { return QStringLiteral("FakePrompt"); }
    QString getSaveTag() const override { return QStringLiteral("FakePrompt"); }
    QString writeObject() const override { return name; }
    bool readObject(const QString &) override { return true; }
    bool assignObject(const IPersistentObject &) override { return true; }
};
} // namespace

// Makes a new prompt on each call, named after the object: the identifier "ellipse" gives "prompt
// of ellipse".
std::shared_ptr<IPersistentObject> FakeObject::getPromptedDataProperties() {
    auto prompt = std::make_shared<FakePrompt>();
    prompt->name = QStringLiteral("prompt of ") + identifier;
    return prompt;
}

void FakeObject::draw(clsDrawContext *context) {
    // Logged before the device check, so a draw without a context or device still counts as a call
    // even though it paints nothing.
    calls << QStringLiteral("draw");
    const auto device = context ? context->getDeviceInfo()->getDrawDevice() : nullptr;
    if (!device) return;
    const auto b = getBoundingBox();
    const gdi::Region area =
        gdi::Region::rect(device->pixelX(b->getXMin()), device->pixelY(b->getYMin()),
                          device->pixelX(b->getXMax()) + 1, device->pixelY(b->getYMax()) + 1);
    // A fill pattern of 1 skips the fill and a draw pattern of 5 skips the frame; other values
    // paint solid. The fill comes first because the frame lies inside the same area and would be
    // covered by it.
    if (fillPattern != 1)
        device->dc().fillRegion(area, gdi::Brush::solid(gdi::ColorRef(fillColor)));
    if (drawPattern != 5)
        device->dc().frameRegion(area, gdi::Brush::solid(gdi::ColorRef(drawColor)), 1, 1);
}

// Only logs the masks; the stored colours stay as they are.
void FakeObject::correctColors(int32_t oldMask, int32_t newMask) {
    calls << QStringLiteral("correctColors %1 %2").arg(oldMask).arg(newMask);
}

bool FakeObject::setProperty(int32_t id, const QVariant &value) {
    calls << QStringLiteral("setProperty %1 %2").arg(id).arg(value.toString());
    // A counter told where a print run ended moves its start on, as a serialized object does.
    constexpr int32_t kAdvanceSerialStart = 10;
    // Nothing is stored for this id; the serialized flag alone decides whether a change is
    // reported.
    if (id == kAdvanceSerialStart) return serialized;
    int32_t *field = id == 0   ? &drawColor
                     : id == 1 ? &fillColor
                     : id == 2 ? &drawPattern
                     : id == 3 ? &fillPattern
                               : nullptr;
    // True means that something changed. Setting a field to the value it already holds returns
    // false, just as an id without a field does, but the call has been logged either way.
    if (!field || *field == value.toInt()) return false;
    *field = value.toInt();
    return true;
}

QVariant FakeObject::getProperty(int32_t id) {
    switch (id) {
    case 0:
        return drawColor;
    case 1:
        return fillColor;
    case 2:
        return drawPattern;
    case 3:
        return fillPattern;
    // Derived from the fill pattern and readable only: setProperty has no field for this id.
    case 12:
        return fillPattern == 8; // "filled with a gradient"
    default:
        return QVariant();
    }
}

// The range matches the ids for which setProperty has a field, so 10 and 12 are not editable even
// when the object is.
bool FakeObject::isPropertyEditable(int32_t id) {
    return editable && id >= 0 && id <= 3;
}

bool FakeObject::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const FakeObject *>(&other);
    if (!source) return false;
    // The log tells what was called on this very object, so it has to survive the whole-object
    // copy that would replace it with the source's log.
    const QStringList own = calls;
    *this = *source;
    calls = own;
    return true;
}

// The kind, the draw colour and both patterns are not written, so an object read back keeps its
// own values for these.
QString FakeObject::writeObject() const {
    using namespace modStringHandler;
    QString content = box.writeObject();
    content += writeTaggedString(u"Identifier", identifier);
    content +=
        writeTaggedValue(u"Line", QStringLiteral("%1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2));
    content += writeTaggedValue(u"FillColor", fillColor);
    content += writeTaggedBoolean(u"Prompting", prompting);
    content += writeTaggedString(u"DBField", dbField);
    content += writeTaggedValue(u"Corners", QStringLiteral("%1 %2").arg(rdw).arg(rdh));
    return writeTaggedObject(getSaveTag(), content);
}

bool FakeObject::readObject(const QString &buffer) {
    using namespace modStringHandler;
    calls << QStringLiteral("readObject");
    box.readObject(readTaggedObjectText(buffer, u"BoundingBox"));
    const QString id = readTaggedString(buffer, u"Identifier");
    // A text without an identifier keeps the one given at construction, such as "line".
    if (!id.isEmpty()) identifier = id;
    // Splitting an empty text still yields one empty part, so a missing or incomplete entry fails
    // the count of four and the ends keep their values. The corners below work the same way with
    // two.
    const QStringList line = readTaggedString(buffer, u"Line").split(u' ');
    if (line.size() == 4) {
        x1 = line[0].toInt();
        y1 = line[1].toInt();
        x2 = line[2].toInt();
        y2 = line[3].toInt();
    }
    // The current colour serves as the default and survives a missing tag, whereas prompting falls
    // back to false.
    fillColor = readTaggedValue(buffer, u"FillColor", fillColor).toInt();
    prompting = readTaggedBoolean(buffer, u"Prompting", false);
    dbField = readTaggedString(buffer, u"DBField");
    const QStringList corners = readTaggedString(buffer, u"Corners").split(u' ');
    if (corners.size() == 2) {
        rdw = corners[0].toInt();
        rdh = corners[1].toInt();
    }
    return true;
}

// ---- Helpers ----

FakeObject *fake(const clsObject &holder) {
    // Null if the holder's data is not a FakeObject. The pointer is not owning and is good only as
    // long as the data object lives.
    return dynamic_cast<FakeObject *>(holder.getObjectData().get());
}

FakeObject *fake(const std::shared_ptr<clsObject> &holder) {
    return holder ? fake(*holder) : nullptr;
}

// Passing the type with null data leaves it to the holder to create the registered object. The
// fake is used unchecked, so the type must be one registered with a FakeObject; for a line use
// makeLine, as type 0 ignores the box.
clsObjectPtr makeObject(const QString &name, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t type) {
    auto holder = std::make_shared<clsObject>();
    holder->setObjectData(type, nullptr);
    holder->setObjectName(name);
    fake(holder)->box.setBounds(x, y, width, height);
    return holder;
}

// The ends are kept in the order given, so a test can build a line that runs right to left or
// upwards.
clsObjectPtr makeLine(const QString &name, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto holder = std::make_shared<clsObject>();
    holder->setObjectData(0, nullptr);
    holder->setObjectName(name);
    FakeObject *line = fake(holder);
    line->x1 = x1;
    line->y1 = y1;
    line->x2 = x2;
    line->y2 = y2;
    return holder;
}

// Gives position and then size, not two corners: a box at 10,20 that is 30 wide and 40 high reads
// "10,20,30,40". A null box reads "none" and so can be compared like the rest.
QString boxText(const clsBoundingBox *box) {
    if (!box) return QStringLiteral("none");
    return QStringLiteral("%1,%2,%3,%4")
        .arg(box->getX())
        .arg(box->getY())
        .arg(box->getWidth())
        .arg(box->getHeight());
}

QString boxText(const clsObject &holder) {
    return boxText(holder.getBoundingBox().get());
}

// Items count from 1. A missing member shows as "-" and keeps its place, so a gap in the middle
// reads "a,-,c".
QString names(const clsCollObj &list) {
    QStringList out;
    for (int32_t i = 1; i <= list.getNumberOfObjects(); ++i) {
        const auto member = list.getObjectItem(i);
        out << (member ? member->getObjectName() : QStringLiteral("-"));
    }
    return out.join(u',');
}

QString names(const clsCollLayers &layers) {
    QStringList out;
    for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i) {
        const auto layer = layers.getLayerItem(i);
        out << (layer ? layer->getLayerName() : QStringLiteral("-"));
    }
    return out.join(u',');
}

// Takes the text between the fixed prefix and the first line break, so "Error in : abc\r\nmore"
// yields "abc". Messages of another form are skipped, and earlier ones stay listed until
// clearReports, because the whole program shares one service.
QStringList reportedNames() {
    static const QRegularExpression pattern(QStringLiteral("^Error in : (.*?)\r\n"));
    QStringList out;
    for (const auto &shown : messages()->shown()) {
        const auto match = pattern.match(shown.text);
        if (match.hasMatch()) out << match.captured(1);
    }
    return out;
}

void clearReports() {
    messages()->clear();
}

// Counts the pool entries tagged "FREE". Comparing the count before and after an operation shows
// whether it gave its scratch boxes back.
int freePictureBoxes() {
    int free = 0;
    auto &pool = frmScratchPicBoxes::instance();
    for (int i = 0; i < frmScratchPicBoxes::kPictureBoxes; ++i)
        if (pool.picTmp(i) && pool.picTmp(i)->Tag() == QStringLiteral("FREE")) ++free;
    return free;
}

// Drops the alpha byte, so opaque red, 0xFFFF0000, reads 0xFF0000. Red is in the high byte here,
// while a GDI colour value has it in the low byte.
uint32_t rgbAt(const QImage &image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// What python3's zlib makes of the bytes.
QByteArray pythonUnpacks(const QByteArray &packed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("packed.bin");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(packed);
    // Closing flushes the bytes to disk before the other process opens the file.
    file.close();
    QProcess python;
    python.start("python3", {"-c",
                             "import sys, zlib; sys.stdout.buffer.write("
                             "zlib.decompress(open(sys.argv[1], 'rb').read()))",
                             path});
    // A missing interpreter, a timeout and data that zlib rejects, which makes python exit with an
    // error, all end in an empty result.
    if (!python.waitForFinished(lwtest::kProgramWaitMs) || python.exitCode() != 0) return {};
    return python.readAllStandardOutput();
}

// The scale puts 1000 units across a picture built 100 wide and high, so ten units make one step
// and unit 500 falls at 50.
TestCanvas::TestCanvas() : picture(std::make_shared<devices::PictureBox>(100, 100)) {
    picture->setBackColor(0xFFFFFF);
    picture->setUserScale(0, 0, 1000, 1000);
    context.getDeviceInfo()->setDrawDevice(0, picture);
}

// Hands the holder back so that creating and placing an object fit in one expression. The side
// must already have a current layer.
clsObjectPtr place(const clsCollLayersPtr &side, clsObjectPtr holder) {
    side->getCurrentLayer()->getObjects()->addObject(holder);
    return holder;
}

QString fixtureText(const QString &name) {
    QFile file(lwtest::fixturePath(QStringLiteral("document/fixtures/") + name));
    // ASSERT_TRUE needs a void function, so a missing fixture marks the test as failed here and
    // the test carries on with what is returned.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return modStringHandler::bytesToString(file.readAll());
}

// ---- Database settings ----

int64_t FakeDBSettings::getTotalQuantity() const {
    int64_t sum = 0;
    for (const int64_t q : quantities) sum += q;
    return sum;
}

// Finds the record whose running total first reaches the label number, counting from 1. With
// quantities 2 and 3, labels 1 and 2 belong to record 1 and labels 3 to 5 to record 2; label 6
// gives 3, one past the last record.
int32_t FakeDBSettings::getRecordIndex(int64_t labelNumber) const {
    int64_t sum = 0;
    for (size_t i = 0; i < quantities.size(); ++i) {
        sum += quantities[i];
        if (sum >= labelNumber) return int32_t(i + 1);
    }
    return int32_t(quantities.size() + 1);
}

// The index counts from 1, and 0 stands for one outside the selection.
int32_t FakeDBSettings::getPrintSelectionItem(int32_t index) const {
    if (index < 1 || index > int32_t(selection.size())) return 0;
    return selection[size_t(index - 1)];
}

bool FakeDBSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const FakeDBSettings *>(&other);
    if (!source) return false;
    *this = *source;
    return true;
}

bool FakeDBSettings::readObject(const QString &buffer) {
    // Lets a test provoke a failed read; the text held before stays.
    if (buffer == QLatin1String("fail")) return false;
    text = buffer;
    return true;
}

// While the scope lives, documents get their database settings from this maker. The destructor
// clears the maker instead of restoring an earlier one, so scopes must not be nested.
FakeDBSettingsScope::FakeDBSettingsScope() {
    clsDocument::setDBSettingsMaker([] { return std::make_shared<FakeDBSettings>(); });
}

FakeDBSettingsScope::~FakeDBSettingsScope() {
    clsDocument::setDBSettingsMaker(nullptr);
}

// Null unless the document's settings came from the fake maker.
FakeDBSettings *fakeDB(const clsDocument &document) {
    return dynamic_cast<FakeDBSettings *>(document.getDBSettings().get());
}

// ---- The fake document ----

bool FakePageSettings::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const FakePageSettings *>(&other);
    if (!source) return false;
    width = source->width;
    height = source->height;
    return true;
}

QString FakePageSettings::writeObject() const {
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

gdi::RegionPtr FakePageSettings::getClipWin32RegionInPixels(devices::Surface *device) const {
    return modGraphics::lbwCreateEllipticRgn(device, 0, 0, rounded(width) - 1, rounded(height) - 1);
}

bool FakeDesignList::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const FakeDesignList *>(&other);
    if (!source) return false;
    designs.clear();
    for (const Design &d : source->designs) {
        // A new Design brings its own layer collections, which are then filled. Copying the source
        // Design would share its layers, and an edit in one list would show in the other.
        Design copy;
        copy.front->assignObject(*d.front);
        copy.back->assignObject(*d.back);
        designs.push_back(copy);
    }
    return true;
}

QString FakeDesignList::writeObject() const {
    QString out;
    for (const Design &d : designs) out += d.front->writeObject() + d.back->writeObject();
    return out;
}

// The design index counts from 1 and yields null outside the list. Side 0 is the front; any other
// number gives the back.
std::shared_ptr<clsCollLayers> FakeDocument::getSideLayers(int32_t designIndex, int32_t side) {
    if (designIndex < 1 || designIndex > int32_t(designs->designs.size())) return nullptr;
    const auto &design = designs->designs[size_t(designIndex - 1)];
    return side == 0 ? design.front : design.back;
}

void FakeDocument::assignPageSettings(const IPersistentObject *settings) {
    // Null puts the settings back to the size of a default-built FakePageSettings.
    if (settings)
        pageSettings->assignObject(*settings);
    else
        pageSettings->assignObject(FakePageSettings());
}

std::shared_ptr<IPageGeometry> FakeDocument::getPageGeometry() {
    // Lets a test play a document without page geometry while the settings object itself stays in
    // place.
    if (!hasPageSettings) return nullptr;
    return pageSettings;
}

bool FakeDocument::translucentDraw(clsDrawContext *context,
                                   std::shared_ptr<clsUpdateArea> &updateArea) {
    // Draws just the front of the first design, so the list must hold at least one.
    return designs->designs.front().front->translucentDraw(context, updateArea);
}
} // namespace doctest
