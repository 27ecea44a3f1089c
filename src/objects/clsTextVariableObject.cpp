/*
 * Implements a label object whose text is worked out when it is drawn, by wrapping an inner text
 * object that does the layout, hit testing and drawing. draw asks the derived class for a design
 * or print value and puts it into the inner text. A design value stays there, while a print value
 * is undone by PrintValueScope, which also keeps the printed bounds for getDrawnArea. Saving
 * combines the inner text's record with the data of the derived class.
 */
#include "clsTextVariableObject.h"

#include "foundation/modDefaults.h"
#include "foundation/modMisc.h"
#include "foundation/modStringHandler.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/clsDrawContext.h"
#include "platform/vb/VbNumber.h"

#include <limits>

namespace {
constexpr int32_t kObjectNotSet = 91;

int32_t whole(double v) {
    const double r = vb::roundHalfEven(v);
    // The range test is negated so that NaN, which fails both comparisons, also gives 0, as do
    // infinities and values beyond 32 bits. Halves go to the even neighbour: 2.5 gives 2 and 3.5
    // gives 4.
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        return 0;
    return int32_t(r);
}
} // namespace

// The inner text exists from construction on, and the methods here use it without a null check.
clsTextVariableObject::clsTextVariableObject() : m_text(std::make_unique<clsText>()) {}

void clsTextVariableObject::initializeText(const QString &creationText) {
    m_text->setTextRTF(creationText);
    // A design draw replaces the text with the generated value, so typed text would not last.
    m_text->setEditable(false);
    m_text->setFontColor(modDefaults::getDefaultTextColor());
    m_text->setFontName(modDefaults::getDefaultFontName());
    m_text->setFontSize(modDefaults::getDefaultFontSize());
}

void clsTextVariableObject::reportDrawError(int32_t errorNumber) const {
    modMisc::reportError(getDrawErrorName(), errorNumber);
}

// ---- Drawing ----

clsTextVariableObject::PrintValueScope::PrintValueScope(clsTextVariableObject &owner)
    : m_owner(owner), m_text(*owner.m_text), m_rtf(m_text.getTextRTF()),
      m_outline(m_text.getOutlineRect()) {
    // The layout is copied by value, because printing may change the one inside the text and the
    // destructor needs the state from before.
    m_layout.assignObject(m_text.getStraighTextProperties());
}

clsTextVariableObject::PrintValueScope::~PrintValueScope() {
    // The bounds must be read before anything is put back, while the text still holds the printed
    // value. Afterwards they would be those of the design text.
    m_owner.m_printedOutline = m_text.getBoundingBox();
    m_text.setTextRTF(m_rtf);
    m_text.setStraighTextProperties(&m_layout);
    // The outline is restored last, so whatever the two setters above do to it does not remain.
    m_text.getOutlineRect() = m_outline;
}

void clsTextVariableObject::draw(clsDrawContext *context) {
    // Without a context the error is reported and both the text and the kept printed outline stay
    // untouched.
    if (!context) {
        reportDrawError(kObjectNotSet);
        return;
    }
    // Mode 0 is the design view. Its value stays in the text after drawing, and the printed
    // outline is dropped so that getDrawnArea falls back to the update area.
    if (context->getDrawMode() == 0) {
        m_printedOutline.reset();
        m_text->replaceText(getDesignValue(*context).text);
        m_text->draw(context);
        return;
    }
    // This has to come before the value is put in, since it saves the text as it stands. Its
    // destructor runs after the draw below, so the next print starts from the design text again.
    const PrintValueScope kept(*this);
    const Value value = getPrintValue(*context);
    // A rich value goes in as RTF and a plain one as characters. The design branch above does not
    // look at this flag.
    if (value.richText)
        m_text->substituteTextRTF(value.text);
    else
        m_text->substituteText(value.text);
    m_text->draw(context);
}

// ---- Handed to the inner text ----

gdi::RegionPtr clsTextVariableObject::getWin32RegionInPixels(devices::Surface *destDevice) {
    return m_text->getWin32RegionInPixels(destDevice);
}
gdi::RegionPtr clsTextVariableObject::getWin32Region() {
    return m_text->getWin32Region();
}
std::shared_ptr<clsBoundingBox> clsTextVariableObject::getBoundingBox() const {
    return m_text->getBoundingBox();
}
std::shared_ptr<clsBoundingBox> clsTextVariableObject::getUpdateArea() const {
    return m_text->getUpdateArea();
}
std::shared_ptr<clsBoundingBox> clsTextVariableObject::getDrawnArea() const {
    // The caller gets a copy, so changing it does not alter the kept outline.
    return m_printedOutline ? std::make_shared<clsBoundingBox>(*m_printedOutline) : getUpdateArea();
}
std::shared_ptr<clsControlPoints> clsTextVariableObject::getControlPoints() const {
    return m_text->getControlPoints();
}
void clsTextVariableObject::move(int32_t dx, int32_t dy) {
    m_text->move(dx, dy);
}
void clsTextVariableObject::modify(int32_t dxMin, int32_t dyMin, int32_t dxMax, int32_t dyMax) {
    m_text->modify(dxMin, dyMin, dxMax, dyMax);
}
void clsTextVariableObject::reshape(int32_t x, int32_t y, int32_t width, int32_t height) {
    m_text->reshape(x, y, width, height);
}
void clsTextVariableObject::resize(int32_t width, int32_t height) {
    m_text->resize(width, height);
}
void clsTextVariableObject::rescale(double xScale, double yScale) {
    m_text->rescale(xScale, yScale);
}
void clsTextVariableObject::showGhostImage(devices::Surface *canvas, gdi::Dc *screenDc,
                                           int32_t dxMin, int32_t dyMin, int32_t dxMax,
                                           int32_t dyMax) {
    m_text->showGhostImage(canvas, screenDc, dxMin, dyMin, dxMax, dyMax);
}
bool clsTextVariableObject::isPointOnObject(int32_t x, int32_t y) {
    return m_text->isPointOnObject(x, y);
}
bool clsTextVariableObject::isRectOnObject(const clsBoundingBox *rect) {
    return m_text->isRectOnObject(rect);
}
bool clsTextVariableObject::isResizable() {
    return m_text->isResizable();
}
bool clsTextVariableObject::isAspectLocked() {
    return m_text->isAspectLocked();
}
bool clsTextVariableObject::isCenterLocked() {
    return m_text->isCenterLocked();
}
void clsTextVariableObject::correctColors(int32_t oldMaskColor, int32_t newMaskColor) {
    m_text->correctColors(oldMaskColor, newMaskColor);
}
void clsTextVariableObject::drawThumbnailPicture(clsDrawContext *context) {
    m_text->drawThumbnailPicture(context);
}
bool clsTextVariableObject::setProperty(int32_t propertyId, const QVariant &value) {
    return m_text->setProperty(propertyId, value);
}
QVariant clsTextVariableObject::getProperty(int32_t propertyId) {
    return m_text->getProperty(propertyId);
}
bool clsTextVariableObject::isPropertyEditable(int32_t propertyId) {
    return m_text->isPropertyEditable(propertyId);
}

// Each of these four values is rounded separately, so left plus width can differ by one from the
// rounded right edge. With left 10.4 and width 5.4 the sum is 10 + 5 = 15, while 15.8 rounds to
// 16.
int32_t clsTextVariableObject::getLeft() const {
    return whole(m_text->getLeft());
}
int32_t clsTextVariableObject::getTop() const {
    return whole(m_text->getTop());
}
int32_t clsTextVariableObject::getWidth() const {
    return whole(m_text->getWidth());
}
int32_t clsTextVariableObject::getHeight() const {
    return whole(m_text->getHeight());
}

void clsTextVariableObject::setTextProperties(const clsText *text) {
    // The contents are copied into the existing inner text, which is not replaced. Null leaves it
    // as it is.
    if (text) m_text->assignObject(*text);
}

// ---- Persistence ----

QString clsTextVariableObject::writeObject() const {
    // The inner text writes a record under its own tag, which lets readObject pick it out again
    // from the data that follows.
    const QString crlf = QStringLiteral("\r\n");
    return modStringHandler::writeTaggedObject(getSaveTag(),
                                               m_text->writeObject() + crlf + writeData() + crlf);
}

bool clsTextVariableObject::readObject(const QString &buffer) {
    m_text->readObject(modStringHandler::readTaggedObjectText(buffer, m_text->getSaveTag()));
    // The derived class gets the whole buffer, not the rest after the text, and has to find its
    // own part by tag, as clsTime does.
    readData(buffer);
    return true;
}
