// The shape label objects and the card modules as the rest of the system creates them: the
// holder's creators for the object types 0 line, 1 and 3 rectangle, 2 ellipse and 4 image, the
// class factory's names, and the shapes the graphics layer clips gradients to. Start-up and
// the tests call it once.
#pragma once

namespace modLabelObjectClasses {
void registerLabelObjectClasses();
} // namespace modLabelObjectClasses
