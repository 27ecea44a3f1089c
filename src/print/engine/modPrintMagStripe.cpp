/*
 * Turns up to three track texts into printer commands and delivers them. encodeMagStripeTracks
 * reads printer and type from the context, then encodeTrack builds each command through
 * getTrackCommand and sends it as a printed line or as drawn text, as deliveryOf decides. The
 * session's back end is told of each command afterwards. The type numbers are spelled out in
 * deliveryOf, getTrackStart and getTrackCommand alike, so a new printer type needs a case in all
 * three.
 */
#include "print/engine/modPrintMagStripe.h"

#include "document/clsDocument.h"
#include "foundation/modMisc.h"
#include "graphics/clsDrawContext.h"
#include "objects/IMagStripeEncoder.h"
#include "objects/clsRtfBox.h"
#include "objects/modSTF.h"
#include "platform/spooler/Printer.h"
#include "platform/spooler/Spooler.h"
#include "platform/vb/VbError.h"
#include "print/clsPrinterSettings.h"
#include "print/engine/modLBDSession.h"

namespace modPrintMagStripe {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kBar = QStringLiteral("|");

bool isTrackNumber(int32_t n) {
    return n >= 1 && n <= 3;
}
// Joins prefix, number and suffix, so "~", 2 and ";" give "~2;". A number outside 1 to 3 gives an
// empty string, without even the prefix.
QString numbered(const char *prefix, int32_t trackNumber, const char *suffix) {
    if (!isTrackNumber(trackNumber)) return {};
    return QLatin1String(prefix) + QString::number(trackNumber) + QLatin1String(suffix);
}

// How a command reaches the printer: not at all, as a line printed on the printer object, or as
// text drawn on the device.
enum class Delivery { None, PassThrough, Drawn };
Delivery deliveryOf(int32_t printerType) {
    switch (printerType) {
    case 1:
        return Delivery::PassThrough;
    case 0:
    case 2:
    case 3:
    case 4:
    case 5:
    case 10:
        return Delivery::Drawn;
    default:
        return Delivery::None;
    }
}

// Falls back to 0 where modLBD::getContextPrinterType would answer kNoPrinter. With that value
// deliveryOf would choose None and the tracks would be dropped.
int32_t contextPrinterType(clsDrawContext *context) {
    const auto document = modLBD::getContextDocument(context);
    const auto settings = document ? document->getPrinterSettings() : nullptr;
    return settings ? settings->getPrinterType() : 0;
}

class Encoder : public IMagStripeEncoder {
public:
    void encodeMagStripeTracks(clsDrawContext *context, const QString &track1,
                               const QString &track2, const QString &track3,
                               int32_t coercivity) override {
        // The qualified name is needed: inside the class the plain name finds this member, which
        // would call itself without end.
        modPrintMagStripe::encodeMagStripeTracks(context, track1, track2, track3, coercivity);
    }
};
} // namespace

QString getZebraTrackStart(int32_t trackNumber) {
    return numbered("~", trackNumber, "");
}
QString getFargoTrackStart(int32_t trackNumber) {
    // Track 1 opens with a different sign from the other two: "~1%", "~2;" and "~3;".
    return numbered("~", trackNumber, trackNumber == 1 ? "%" : ";");
}
QString getCoercivityOption(int32_t coercivity) {
    if (coercivity == 0) return QStringLiteral("COEL,");
    if (coercivity == 1) return QStringLiteral("COEH,");
    return {};
}
QString getMagicardTrackStart(int32_t trackNumber, int32_t coercivity) {
    // Tested here as well as in numbered, since otherwise track 4 with coercivity 1 would yield a
    // bare "COEH," with no track in front.
    if (!isTrackNumber(trackNumber)) return {};
    return numbered("~", trackNumber, ",") + getCoercivityOption(coercivity);
}
QString getDatacardTrackStart(int32_t trackNumber) {
    return getFargoTrackStart(trackNumber);
}
QString getMaticaTrackStart(int32_t trackNumber) {
    return numbered("|", trackNumber, "");
}
QString getEvolisTrackStart(int32_t trackNumber) {
    return numbered("|", trackNumber, "");
}

// The line break closes the command: track 1 with text AB gives "~1AB" followed by CR and LF.
QString getZebraTrackCommand(int32_t trackNumber, const QString &text) {
    return getZebraTrackStart(trackNumber) + text + kCrLf;
}
QString getFargoTrackCommand(int32_t trackNumber, const QString &text) {
    return getFargoTrackStart(trackNumber) + text + QLatin1Char('?');
}
// Nothing closes this form: track 1 with text AB and coercivity 1 gives "~1,COEH,AB".
QString getMagicardTrackCommand(int32_t trackNumber, const QString &text, int32_t coercivity) {
    return getMagicardTrackStart(trackNumber, coercivity) + text;
}
QString getDatacardTrackCommand(int32_t trackNumber, const QString &text) {
    return getDatacardTrackStart(trackNumber) + text + QLatin1Char('?');
}
// The bar both opens and closes the command, so track 2 with text 123 gives "|2123|".
QString getMaticaTrackCommand(int32_t trackNumber, const QString &text) {
    return getMaticaTrackStart(trackNumber) + text + kBar;
}
QString getEvolisTrackCommand(int32_t trackNumber, const QString &text) {
    return getEvolisTrackStart(trackNumber) + text + kBar;
}

// Only type 2 uses the coercivity; the other types ignore it.
QString getTrackStart(int32_t trackNumber, int32_t printerType, int32_t coercivity) {
    switch (printerType) {
    case 0:
    case 10:
        return getZebraTrackStart(trackNumber);
    case 1:
        return getFargoTrackStart(trackNumber);
    case 2:
        return getMagicardTrackStart(trackNumber, coercivity);
    case 3:
        return getDatacardTrackStart(trackNumber);
    case 4:
        return getMaticaTrackStart(trackNumber);
    case 5:
        return getEvolisTrackStart(trackNumber);
    default:
        return {};
    }
}

QString getTrackCommand(int32_t trackNumber, int32_t printerType, const QString &text,
                        int32_t coercivity) {
    switch (printerType) {
    case 0:
    case 10:
        return getZebraTrackCommand(trackNumber, text);
    case 1:
        return getFargoTrackCommand(trackNumber, text);
    case 2:
        return getMagicardTrackCommand(trackNumber, text, coercivity);
    case 3:
        return getDatacardTrackCommand(trackNumber, text);
    case 4:
        return getMaticaTrackCommand(trackNumber, text);
    case 5:
        return getEvolisTrackCommand(trackNumber, text);
    default:
        return {};
    }
}

void encodeTrack(devices::Surface *printer, int32_t printerType, int32_t trackNumber,
                 const QString &text, int32_t coercivity) {
    const QString command = getTrackCommand(trackNumber, printerType, text, coercivity);
    switch (deliveryOf(printerType)) {
    case Delivery::PassThrough:
        sendPassThroughCmd(printer, command);
        break;
    case Delivery::Drawn:
        sendRTBCmd(printer, command);
        break;
    case Delivery::None:
        break;
    }
}

void encodeMagStripeTracks(clsDrawContext *context, const QString &track1, const QString &track2,
                           const QString &track3, int32_t coercivity) {
    if (!context) return;
    // Held here for the whole loop, because encodeTrack receives only the raw pointer.
    const auto printer = context->getDeviceInfo()->getPrinterObject();
    const int32_t type = contextPrinterType(context);
    const QString *tracks[3] = {&track1, &track2, &track3};
    for (int32_t n = 1; n <= 3; ++n) {
        const QString &text = *tracks[n - 1];
        // A skipped track does not shift the others: with track 2 empty, track 3 is still sent as
        // number 3.
        if (text.isEmpty()) continue;
        encodeTrack(printer.get(), type, n, text, coercivity);
        // encodeTrack returns no result, so the notice means that a command was issued for a type
        // that takes them, not that the printer accepted it.
        if (deliveryOf(type) != Delivery::None)
            modLBD::lbdStripeCommandSent(context, getTrackCommand(n, type, text, coercivity));
    }
}

bool sendPassThroughCmd(devices::Surface *device, const QString &command) {
    // The line goes to the printer object: the device when it is one, else the current printer.
    auto *printer = dynamic_cast<spooler::Printer *>(device);
    // Declared outside the block so that the current printer stays alive until printText below has
    // run.
    std::shared_ptr<spooler::Printer> current;
    if (!printer) {
        current = spooler::currentPrinter();
        printer = current.get();
    }
    // Having no printer at all and a failed print end in the same report.
    if (printer && printer->printText(command)) return true;
    modMisc::reportError(QStringLiteral("sendPassThroughCmd"), vb::errPrinter);
    return false;
}

bool sendRTBCmd(devices::Surface *device, const QString &command) {
    clsRtfBox holder;
    richtext::RichTextBox *box = holder.getRtfBox();
    if (!device || !box) {
        // A missing device or box is reported as an unset object, a failed drawing further down as
        // a printer error.
        modMisc::reportError(QStringLiteral("sendRTBCmd"), vb::errObjectNotSet);
        return false;
    }
    box->setText(command);
    // Selects the whole text. The length is read back from the box rather than from the command,
    // so the selection matches what the box holds.
    box->setSelStart(0);
    box->setSelLength(int(box->Text().size()));
    if (modSTF::drawText(device, 0, 0, box, 0, 0, 1.0)) return true;
    modMisc::reportError(QStringLiteral("sendRTBCmd"), vb::errPrinter);
    return false;
}

void install() {
    // Static because install hands over its address, which must stay valid after this function
    // returns. Calling it again installs the same object.
    static Encoder encoder;
    modMagStripeEncoder::install(&encoder);
}

} // namespace modPrintMagStripe
