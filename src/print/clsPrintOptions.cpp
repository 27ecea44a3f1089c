/*
 * Holds the choices for a print run and converts them to and from tagged text. A copy count
 * arrives in two ways: setCopies raises it to at least 1, while readObject keeps an unprintable
 * one together with its text, so that it can be refused and quoted later. assignObject carries
 * both along.
 */
#include "print/clsPrintOptions.h"

#include "foundation/modNumericHandler.h"
#include "foundation/modStringHandler.h"
#include "print/PrintFields.h"

using print_detail::readTaggedInt;

clsPrintOptions::clsPrintOptions() {
    setDefaultValues();
}

void clsPrintOptions::setDefaultValues() {
    setPrintingOrder(0);
    setCopies(1);
    setPageBreak(false);
    setPrintDirection(0);
    setStartPrintingAt(0);
}

void clsPrintOptions::setCopies(int32_t copies) {
    // No upper limit is applied here: 2000000 is stored, and areCopiesPrintable then answers
    // false.
    m_copies = copies < 1 ? 1 : copies;
    m_copiesSaved.clear();
}

void clsPrintOptions::setPageBreakAndStart(bool pageBreak, int32_t startCell) {
    setPageBreak(pageBreak);
    setStartPrintingAt(pageBreak ? 0 : startCell);
}

void clsPrintOptions::assignObject(const clsPrintOptions &other) {
    setPrintingOrder(other.getPrintingOrder());
    m_copies = other.getCopies(); // a saved count that cannot print stays one
    // Goes with m_copies, since getCopiesAsSaved quotes this text ahead of the number.
    m_copiesSaved = other.m_copiesSaved;
    setPageBreak(other.getPageBreak());
    setPrintDirection(other.getPrintDirection());
    setStartPrintingAt(other.getStartPrintingAt());
}

bool clsPrintOptions::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsPrintOptions *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}

bool clsPrintOptions::readObject(const QString &buffer) {
    int32_t value = 0;
    // A number beyond 32 bits leaves the order as it was; a missing element gives 0.
    if (readTaggedInt(buffer, u"PrintingOrder", value)) setPrintingOrder(value);
    // As saved, held within 32 bits (see getCopies); missing or empty, one copy.
    m_copies = modNumericHandler::roundSaturated(
        modStringHandler::readTaggedValue(buffer, u"Copies", 1).toDouble());
    // Must come after m_copies is set, because areCopiesPrintable tests it. A saved 0 stays 0 with
    // the text "0"; a saved 5 needs no text.
    m_copiesSaved =
        areCopiesPrintable()
            ? QString()
            : modStringHandler::readTaggedVariant(buffer, u"Copies").toString().trimmed();
    if (readTaggedInt(buffer, u"PrintDirection", value)) setPrintDirection(value);
    if (readTaggedInt(buffer, u"StartPrintingAt", value)) setStartPrintingAt(value);
    setPageBreak(modStringHandler::readTaggedBoolean(buffer, u"PageBreak", false));
    return true;
}

QString clsPrintOptions::writeObject() const {
    using namespace modStringHandler;
    // Copies is written from the number, not from the text in m_copiesSaved.
    return writeTaggedObject(getSaveTag(),
                             writeTaggedValue(u"PrintingOrder", m_printingOrder) +
                                 writeTaggedValue(u"Copies", m_copies) +
                                 writeTaggedValue(u"PrintDirection", m_printDirection) +
                                 writeTaggedValue(u"StartPrintingAt", m_startPrintingAt) +
                                 writeTaggedBoolean(u"PageBreak", m_pageBreak));
}
