// graphics/clsUserDefinedData.h: the holder for data a user defines for a print run; it holds
// nothing yet.
#pragma once

class clsUserDefinedData {
public:
    void assignObject(const clsUserDefinedData &) {}
};
