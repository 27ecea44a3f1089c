// The persistent classes of the variable data that the class factory can create.
#pragma once

namespace modVariableDataClasses {
void registerVariableDataClasses();
} // namespace modVariableDataClasses
