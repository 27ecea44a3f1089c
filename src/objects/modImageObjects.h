// objects/modImageObjects.h: how the wrapping picture objects make their inner picture object;
// the picture object installs the maker when its library registers its classes.
#pragma once
#include "IImageObject.h"

#include <functional>
#include <memory>

namespace modImageObjects {
using ImageMaker = std::function<std::unique_ptr<IImageObject>()>;
// Installed by the picture object's registration; none removes it.
void setImageMaker(ImageMaker maker);
// A new picture object in its own defaults, or none before one is installed.
std::unique_ptr<IImageObject> createImage();
} // namespace modImageObjects
