/*
 * Holds one process-wide picture maker and runs it on request.
 */
#include "modImageObjects.h"

namespace modImageObjects {
namespace {
// Built on first use, so its state is ready whenever registration runs.
ImageMaker &installedMaker() {
    static ImageMaker maker;
    return maker;
}
} // namespace

void setImageMaker(ImageMaker maker) {
    installedMaker() = std::move(maker);
}

std::unique_ptr<IImageObject> createImage() {
    return installedMaker() ? installedMaker()() : nullptr;
}
} // namespace modImageObjects
