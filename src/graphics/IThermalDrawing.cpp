/*
 * Holds one installed pointer for the whole program; a new install replaces it.
 */
#include "graphics/IThermalDrawing.h"

namespace {
IThermalDrawing *g_entries = nullptr;
}

void modThermalDrawing::install(IThermalDrawing *entries) {
    g_entries = entries;
}

IThermalDrawing *modThermalDrawing::get() {
    return g_entries;
}
