// The text label object and the variable label objects built on it: their object-type codes for
// the label-object holder and their class names for the class factory.
#pragma once

namespace modTextObjectClasses {
void registerTextObjectClasses();
} // namespace modTextObjectClasses
