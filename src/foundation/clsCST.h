// Customer data kept with the preferences: this version holds none and writes none.
#pragma once

class clsCST {
public:
    void assignObject(const clsCST *other); // copies nothing
    void readCSTData();                     // reads nothing
    void writeCSTData();                    // writes nothing
};
