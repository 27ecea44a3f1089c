// The text label object and the variable label objects (text-based, and the database and
// prompted pictures): their object-type codes for the label-object holder and their class names
// for the class factory.
#pragma once

namespace modTextObjectClasses {
void registerTextObjectClasses();
} // namespace modTextObjectClasses
