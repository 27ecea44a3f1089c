/*
 * Lends the scratch picture boxes and takes them back, telling loans apart by two marks: the box's
 * tag, FREE or ALLOCATED, and a generation number per slot that rises at both lending and freeing.
 * A lease carries the number it was given, and accepts() compares it with the slot's before a box
 * is freed or reallocated. The pool is built on the first call of instance(), which also reads the
 * reserved colour, so modColor::initializeReservedColors has to run before that for the boxes to
 * get the right background.
 */
#include "frmScratchPicBoxes.h"

#include "modColor.h"
#include "platform/richtext/RichTextBoxPool.h"
#include "text/modMessages.h"

#include <algorithm>

namespace {
const QString kFree = QStringLiteral("FREE");
const QString kAllocated = QStringLiteral("ALLOCATED");

std::shared_ptr<frmScratchPicBoxes> &theForm() {
    static std::shared_ptr<frmScratchPicBoxes> form;
    return form;
}
} // namespace

// ---- PicTmpLease ----

PicTmpLease::~PicTmpLease() {
    release();
}

// The source is emptied because copying the raw box pointer alone would leave two leases that both
// try to free the same box.
PicTmpLease::PicTmpLease(PicTmpLease &&other) noexcept
    : m_form(std::move(other.m_form)), m_box(other.m_box), m_generation(other.m_generation) {
    other.m_box = nullptr;
    other.m_form.reset();
}

PicTmpLease &PicTmpLease::operator=(PicTmpLease &&other) noexcept {
    if (this != &other) {
        // The box held so far goes back first; overwriting m_box without this would leave that box
        // tagged ALLOCATED with no lease to free it.
        release();
        m_form = std::move(other.m_form);
        m_box = other.m_box;
        m_generation = other.m_generation;
        other.m_box = nullptr;
        other.m_form.reset();
    }
    return *this;
}

// lock() keeps the pool alive during the call. freePicTmp empties the lease itself; the lines
// after it serve the case where the pool is already gone.
void PicTmpLease::release() {
    if (!m_box) return;
    if (auto form = m_form.lock()) form->freePicTmp(*this);
    m_box = nullptr;
    m_form.reset();
}

// ---- the pool ----

frmScratchPicBoxes &frmScratchPicBoxes::instance() {
    auto &form = theForm();
    if (!form) {
        // The pointer is stored before formLoad runs, so a call of instance() made while loading
        // gets this object and does not build a second one.
        form.reset(new frmScratchPicBoxes());
        form->formLoad();
    }
    return *form;
}

// Leases hold weak pointers, so they do not keep the pool alive. References taken from instance()
// end here, and the next call builds a new pool.
void frmScratchPicBoxes::unload() {
    theForm().reset();
}

frmScratchPicBoxes::frmScratchPicBoxes() {
    for (int i = 0; i < kPictureBoxes; ++i)
        m_picTmp[i] = std::make_unique<ScratchPictureBox>(i, m_name);
}

frmScratchPicBoxes::~frmScratchPicBoxes() = default;

void frmScratchPicBoxes::formLoad() {
    resetPictureBoxes();
    clearPictureBoxes();
    richtext::CharFormat format;
    format.fontName = modDefaults::getDefaultFontName();
    format.halfPoints = modDefaults::getDefaultFontSize() * 2;
    format.color = static_cast<uint32_t>(modDefaults::getDefaultTextColor());
    richtext::RichTextBoxPool::instance().setDefaultFormat(format);
    resetRichTextBoxes();
    clearRichTextBoxes();
    m_defaultFillColor = modColor::replaceReservedColor(0);
    m_defaultForeColor = modColor::replaceReservedColor(0);
}

ScratchPictureBox *frmScratchPicBoxes::picTmp(int index) const {
    return index >= 0 && index < kPictureBoxes ? m_picTmp[index].get() : nullptr;
}

// A lease still out becomes stale: accepts() rejects it at first for the FREE tag and, once the
// box is lent again, for the raised generation.
void frmScratchPicBoxes::resetPictureBoxes() {
    for (auto &box : m_picTmp) {
        resizePicTmp(box.get(), 0, 0);
        box->setTag(kFree);
    }
}

void frmScratchPicBoxes::clearPictureBoxes() {
    for (auto &box : m_picTmp)
        box->setBackColor(static_cast<gdi::ColorRef>(modColor::reservedColor));
}

PicTmpLease frmScratchPicBoxes::allocatePicTmp(double width, double height, int32_t backColor) {
    for (int i = 0; i < kPictureBoxes; ++i) {
        ScratchPictureBox *box = m_picTmp[i].get();
        if (box->Tag() != kFree) continue;
        // Sizing the box clears it to its new colour without the picture: it is not cleared
        // before that as well.
        box->removePictureUncleared();
        box->setAutoSize(false);
        box->setAutoRedraw(true);
        box->setBackColorUncleared(static_cast<gdi::ColorRef>(backColor));
        resizePicTmp(box, width, height);
        resetDrawProperties(box);
        box->setTag(kAllocated);
        // The first loan of a slot has generation 1, freeing makes it 2 and the next loan gets 3,
        // so an old lease cannot match. weak_from_this needs the form to be owned by a shared_ptr,
        // as instance() arranges.
        return PicTmpLease(weak_from_this(), box, ++m_generation[i]);
    }
    modMessages::showPictureBoxAllocationErrorMsg();
    return {};
}

bool frmScratchPicBoxes::hasFreePicTmp() const {
    return std::any_of(m_picTmp.begin(), m_picTmp.end(),
                       [](const auto &box) { return box->Tag() == kFree; });
}

// Reads the box without a null check, so callers first make sure that the lease has a box and that
// this pool is the one that lent it.
bool frmScratchPicBoxes::accepts(const PicTmpLease &lease) const {
    const ScratchPictureBox *box = lease.m_box;
    const int index = box->Index();
    return index >= 0 && index < kPictureBoxes && m_picTmp[index].get() == box &&
           box->containerName() == m_name && m_generation[index] == lease.m_generation &&
           box->Tag() == kAllocated;
}

bool frmScratchPicBoxes::freePicTmp(PicTmpLease &lease) {
    if (!lease.m_box) return false;
    // The lease keeps its contents on this path, unlike the stale case below. A lease whose pool
    // has been destroyed also ends up here, as lock() then gives null.
    if (lease.m_form.lock().get() != this) {
        modMessages::showPictureBoxFreeErrorMsg();
        return false;
    }
    if (!accepts(lease)) {
        // A stale lease: the box is free or lent to someone else; leave it alone.
        lease.m_box = nullptr;
        lease.m_form.reset();
        return false;
    }
    ScratchPictureBox *box = lease.m_box;
    // Cleared once, when it is sized, without the picture.
    box->removePictureUncleared();
    resizePicTmp(box, 0, 0);
    box->setTag(kFree);
    ++m_generation[box->Index()];
    lease.m_box = nullptr;
    lease.m_form.reset();
    return true;
}

// The generation is not raised, so the caller's lease stays valid for the resized box.
bool frmScratchPicBoxes::reallocatePicTmp(PicTmpLease &lease, double width, double height,
                                          int32_t backColor) {
    if (!lease.m_box || lease.m_form.lock().get() != this || !accepts(lease)) return false;
    ScratchPictureBox *box = lease.m_box;
    box->setPicture(QImage());
    box->setBackColor(static_cast<gdi::ColorRef>(backColor));
    resizePicTmp(box, width, height);
    box->cls();
    box->setTag(kAllocated);
    return true;
}

void frmScratchPicBoxes::resetDrawProperties(ScratchPictureBox *box) {
    if (!box) return;
    box->setDrawWidth(1);
    box->setDrawMode(13);
    box->setDrawStyle(0);
    box->setFillStyle(1);
    box->setFillColor(static_cast<gdi::ColorRef>(m_defaultFillColor));
    box->setFontName(m_defaultFontName);
    box->setFontSize(m_defaultFontSize);
    box->setFontBold(false);
    box->setFontItalic(false);
    box->setFontTransparent(true);
    box->setForeColor(static_cast<gdi::ColorRef>(m_defaultForeColor));
}

bool frmScratchPicBoxes::resizePicTmp(ScratchPictureBox *box, double width, double height) {
    if (!box) return false;
    box->setSize(static_cast<float>(width), static_cast<float>(height));
    // The scale uses the size read back from the box, not the arguments, so the coordinates match
    // what the box really took.
    box->setUserScale(0, 0, box->Width(), box->Height());
    return true;
}

void frmScratchPicBoxes::resetRichTextBoxes() {
    richtext::RichTextBoxPool::instance().resetRichTextBoxes();
}

void frmScratchPicBoxes::clearRichTextBoxes() {
    richtext::RichTextBoxPool::instance().clearRichTextBoxes(
        static_cast<uint32_t>(modColor::reservedColor));
}

QString frmScratchPicBoxes::getDefaultRTF() const {
    return richtext::RichTextBoxPool::instance().getDefaultRTF();
}
