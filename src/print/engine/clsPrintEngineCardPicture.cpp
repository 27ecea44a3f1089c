// Printing through the card picture: the label rendered once a page into an off-screen picture
// at the print resolution, repainted only where variable objects change, and painted at every
// cell.
#include "print/engine/clsPrintEngine.h"

#include "document/clsDocument.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "graphics/clsClipControl.h"
#include "graphics/clsUpdateArea.h"
#include "graphics/modGraphics.h"
#include "platform/daziza/modDaziza.h"
#include "platform/devices/PictureBox.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Region.h"
#include "platform/vb/VbError.h"
#include "print/engine/modLBDSession.h"

#include <QRect>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kPictureDevice = 0;
constexpr int32_t kIntersectClip = 1;
constexpr int32_t kReplaceClip = 5;

// A surface of the scratch pool as a draw device: the pool keeps it, the context only uses it.
std::shared_ptr<devices::Surface> borrowed(devices::Surface *surface) {
    return std::shared_ptr<devices::Surface>(std::shared_ptr<void>(), surface);
}

// The screen's pixels per inch: 1000 mils in screen pixels, rounded.
double screenResolution() {
    return std::nearbyint(modMeasurements::convertMilsToPixels(1000));
}

int32_t wholeMils(double v) {
    return int32_t(std::nearbyint(v));
}

// The visible layers' objects whose boxes meet a tile, painted as the layers paint them: the
// back layer first, in each layer the back object first.
void drawObjectsInTiles(clsDrawContext &context, const clsCollLayers &layers,
                        const clsUpdateArea &area) {
    auto meetsTile = [&area](const clsObject &object) {
        const auto box = object.getUpdateArea();
        if (!box) return true;
        for (int32_t t = 1; t <= area.getNumberOfTiles(); ++t)
            if (box->intersectsWith(area.getTile(t).get())) return true;
        return false;
    };
    for (int32_t l = layers.getNumberOfLayers(); l >= 1; --l) {
        const auto layer = layers.getLayerItem(l);
        if (!layer || !layer->isVisible()) continue;
        const auto objects = layer->getObjects();
        for (int32_t o = objects->getNumberOfObjects(); o >= 1; --o) {
            const auto object = objects->getObjectItem(o);
            if (object && meetsTile(*object)) object->draw(&context);
        }
    }
}

// The pixels of the picture that the objects meeting the tiles can draw on: each tile's mils,
// its last ones included, and a pixel around them (a turned symbol reaches into the mil after
// its box, and its bars' rounding to whole dots one pixel further). Repainted no narrower, the
// picture is the one drawn whole.
gdi::RegionPtr tilePixels(const devices::Surface &card, const clsUpdateArea &area) {
    QRegion pixels;
    for (int32_t t = 1; t <= area.getNumberOfTiles(); ++t) {
        const auto tile = area.getTile(t);
        if (!tile) continue;
        const int left = card.pixelX(tile->getXMin()), top = card.pixelY(tile->getYMin());
        const int right = card.pixelX(double(tile->getXMax()) + 1);
        const int bottom = card.pixelY(double(tile->getYMax()) + 1);
        pixels |= QRect(QPoint(left - 1, top - 1), QPoint(right, bottom));
    }
    return std::make_unique<gdi::Region>(pixels);
}

bool fillWhite(devices::Surface *box, double x1, double y1, double x2, double y2) {
    return modGraphics::lbwRectangle(box, wholeMils(x1), wholeMils(y1), wholeMils(x2),
                                     wholeMils(y2), 0, 0, kWhite, 0, kWhite);
}
} // namespace

void clsPrintEngine::releaseCardPicture() {
    // The box goes back to the pool at the screen's resolution it was lent with.
    if (ScratchPictureBox *box = m_cardPicture ? m_cardPicture->getPicBox() : nullptr)
        box->setResolution(int(screenResolution()));
    m_cardPicture.reset();
    m_cardImage = QImage();
    m_flippedCardImage = QImage();
}

bool clsPrintEngine::resizePicCard(const clsDocument &document, int32_t printResolution) {
    releaseCardPicture();
    const double width = document.getPageSettings()->getDocumentWidth();
    const double height = document.getPageSettings()->getDocumentHeight();
    m_cardPicture.emplace();
    ScratchPictureBox *box = m_cardPicture->getPicBox();
    // The pool reports its own exhaustion.
    if (!box) return false;
    // The label's dots at the print resolution, each mil of the design exactly as many dots as
    // on the printer: a picture sized through the screen's mils, or scaled to the label's mils
    // over its rounded dots, drew narrower bars than the printer does.
    const double dots = printResolution / 1000.0;
    const double widthDots = std::max(1.0, std::nearbyint(width * dots));
    const double heightDots = std::max(1.0, std::nearbyint(height * dots));
    // The pool sizes its boxes in mils of the screen (its pixels per inch over 1000 a mil).
    const double poolMilsPerPixel = 1000 / screenResolution();
    if (!(widthDots * poolMilsPerPixel < std::numeric_limits<int32_t>::max() &&
          heightDots * poolMilsPerPixel < std::numeric_limits<int32_t>::max()) ||
        !m_cardPicture->reallocatePicBox(int32_t(std::nearbyint(widthDots * poolMilsPerPixel)),
                                         int32_t(std::nearbyint(heightDots * poolMilsPerPixel)),
                                         kWhite)) {
        modMisc::reportError(QStringLiteral("resizePicCard"), vb::errInvalidPicture);
        return false;
    }
    // Drawn at the print resolution, so that sizes in points (fonts) come out as printed.
    box->setResolution(printResolution);
    // Its mils are its dots back at the print resolution (the label's without a resolution).
    if (dots > 0)
        box->setUserScale(0, 0, box->widthPixels() / dots, box->heightPixels() / dots);
    else
        box->setUserScale(0, 0, width, height);
    return true;
}

std::shared_ptr<clsUpdateArea>
clsPrintEngine::replaceAutoFields(clsDrawContext &workingContext,
                                  const std::shared_ptr<clsCollLayers> &layers) {
    if (!layers) return nullptr;
    const auto document = workingContext.getDocument();
    if (!document) return nullptr;
    auto area = std::make_shared<clsUpdateArea>();
    // The variable objects take their values for this label by drawing into a small scratch
    // picture that is never shown; the draw device of the working copy is that picture, so
    // nothing reaches the run's printer.
    clsPictureBox scratch;
    ScratchPictureBox *box = scratch.getPicBox();
    if (!box || !scratch.reallocatePicBox(1000, 1000, kWhite)) return area;
    box->setUserScale(0, 0, document->getPageSettings()->getDocumentWidth(),
                      document->getPageSettings()->getDocumentHeight());
    workingContext.getDeviceInfo()->setDrawDevice(kPictureDevice, borrowed(box));
    const clsDBSettings *dbSettings = document->getDBSettings()->asDBSettings();
    for (int32_t l = 1; l <= layers->getNumberOfLayers(); ++l) {
        const auto layer = layers->getLayerItem(l);
        if (!layer) continue;
        const auto objects = layer->getObjects();
        for (int32_t o = 1; o <= objects->getNumberOfObjects(); ++o) {
            const auto object = objects->getObjectItem(o);
            if (!object) continue;
            if (!object->isLinkedWithDB(dbSettings) && !object->isSerialized() &&
                !object->isAutoGenerated())
                continue;
            auto before = object->getDrawnArea();
            object->draw(&workingContext);
            auto after = object->getDrawnArea();
            if (before && after && before->intersectsWith(after.get())) {
                before->unionWith(after.get());
                area->addTile(before);
            } else {
                if (before) area->addTile(before);
                if (after) area->addTile(after);
            }
        }
    }
    return area;
}

bool clsPrintEngine::updateCardPicture(clsDrawContext &context, bool firstLabel,
                                       const std::shared_ptr<clsCollLayers> &layers) {
    ScratchPictureBox *card = m_cardPicture ? m_cardPicture->getPicBox() : nullptr;
    if (!card || !layers) return false;
    clsDrawContext working;
    working.assignObject(context);
    std::shared_ptr<clsUpdateArea> area = replaceAutoFields(working, layers);
    const auto document = context.getDocument();
    clsClipControl clip;
    if (gdi::RegionPtr region = document->getPageSettings()->getClipWin32RegionInPixels(card)) {
        // Repainted in parts, the picture is clipped to less than the label: what must print
        // whole is still checked against the label's edge.
        working.setLabelShape(std::make_shared<const gdi::Region>(*region));
        clip.setClipRegion(card, 0, region, kReplaceClip);
    }
    working.getDeviceInfo()->setDrawDevice(kPictureDevice, borrowed(card));
    if (firstLabel) {
        fillWhite(card, card->scaleLeft(), card->scaleTop(), card->scaleLeft() + card->scaleWidth(),
                  card->scaleTop() + card->scaleHeight());
        std::shared_ptr<clsUpdateArea> whole;
        layers->translucentDraw(&working, whole);
    } else if (area && area->getNumberOfTiles() > 0) {
        // Only the tiles are drawn again: the rest of the picture stays as it was.
        gdi::RegionPtr tiles = tilePixels(*card, *area);
        card->dc().fillRegion(*tiles, gdi::Brush::solid(kWhite));
        clsClipControl tilesClip;
        tilesClip.setClipRegion(card, 0, tiles, kIntersectClip);
        if (layers->isTranslucent())
            layers->translucentDraw(&working, area);
        else
            drawObjectsInTiles(working, *layers, *area);
        tilesClip.restoreClipRegion();
    }
    clip.restoreClipRegion();
    m_cardImage = card->picture();
    m_flippedCardImage = QImage();
    return true;
}

bool clsPrintEngine::paintCardPicture(clsDrawContext &context, double x, double y, bool inverted) {
    ScratchPictureBox *card = m_cardPicture ? m_cardPicture->getPicBox() : nullptr;
    if (!card) return false;
    // The picture's own mils (the label's, to less than half a dot): on a device of the print
    // resolution its span is its dots exactly, so nothing of it is stretched by one dot.
    const double w = card->scaleWidth(), h = card->scaleHeight();
    if (m_cardImage.isNull()) m_cardImage = card->picture();
    const QImage *picture = &m_cardImage;
    if (inverted) {
        if (m_flippedCardImage.isNull()) {
            QImage source = m_cardImage;
            QImage mirrored(source.size(), QImage::Format_RGB32);
            mirrored.setDotsPerMeterX(source.dotsPerMeterX());
            mirrored.setDotsPerMeterY(source.dotsPerMeterY());
            {
                gdi::Dc from(&source), to(&mirrored);
                if (modDaziza::lbwFlipHorizontal(to, 0, 0, from, 0, 0, source.width(),
                                                 source.height()) == 0)
                    m_flippedCardImage = mirrored;
            }
        }
        if (!m_flippedCardImage.isNull()) picture = &m_flippedCardImage;
    }
    const auto device = context.getDeviceInfo()->getDrawDevice();
    if (!device) return false;
    if (device->isPrinter()) return modLBD::lbdPaintPicture(&context, *picture, x, y, w, h);
    if (auto *box = dynamic_cast<devices::PictureBox *>(device.get())) {
        box->paintPicture(*picture, x, y, w, h);
        return true;
    }
    const int l = device->pixelX(x), t = device->pixelY(y);
    return device->dc().drawImage(QRect(l, t, device->pixelX(x + w) - l, device->pixelY(y + h) - t),
                                  *picture, picture->rect());
}
