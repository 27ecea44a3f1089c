// objects/IMagStripeEncoder.h: the card printer's magnetic-stripe encoder as the stripe reaches
// it when it is drawn for a printed card. The print library installs the implementation (the
// commands of each card-printer family); until it does no encoder exists and nothing is sent.
#pragma once
#include <QString>
#include <cstdint>

class clsDrawContext;

class IMagStripeEncoder {
public:
    virtual ~IMagStripeEncoder() = default;
    // Sends each non-empty track text, tracks 1, 2, 3 in order, as the encoding command of the
    // card printer of the context's document, with the coercivity (0 low, 1 high).
    virtual void encodeMagStripeTracks(clsDrawContext *context, const QString &track1,
                                       const QString &track2, const QString &track3,
                                       int32_t coercivity) = 0;
};

namespace modMagStripeEncoder {
// nullptr removes it. The caller keeps the object alive.
void install(IMagStripeEncoder *encoder);
// The installed encoder, or nullptr.
IMagStripeEncoder *get();
} // namespace modMagStripeEncoder
