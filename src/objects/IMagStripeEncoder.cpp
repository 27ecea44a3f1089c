/*
 * Keeps one program-wide encoder pointer; each install replaces the previous without deleting it.
 */
#include "IMagStripeEncoder.h"

namespace {
IMagStripeEncoder *g_encoder = nullptr;
}

void modMagStripeEncoder::install(IMagStripeEncoder *encoder) {
    g_encoder = encoder;
}

IMagStripeEncoder *modMagStripeEncoder::get() {
    return g_encoder;
}
