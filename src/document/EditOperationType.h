// The type codes of the undo operations (clsEditOperation::getOperationType,
// clsEditHistory::getPreviousOperationType); 0 is an operation not yet defined.
#pragma once
#include <cstdint>

namespace EditOperationType {
enum : int32_t {
    None = 0,
    AddLayer = 1,
    DeleteLayer = 2,
    ModifyLayer = 3,
    RepositionLayer = 4,
    AddObject = 5,
    DeleteObject = 6,
    ModifyObject = 7,
    RepositionObject = 8,
    RescaleDocument = 9,
};
} // namespace EditOperationType
