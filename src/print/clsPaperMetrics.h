// The size of one paper of a printer and its unprintable margins, in mils.
#pragma once
#include <cstdint>

class clsPaperMetrics {
public:
    int16_t paper_number = 1;
    double width = 8500;
    double height = 11000;
    double left_offset = 0;
    double right_offset = 0;
    double top_offset = 0;
    double bottom_offset = 0;

    void assignObject(const clsPaperMetrics &other) { *this = other; }
};
