// The block reader and the header record on arbitrary document texts: no crash, no hang, and
// every block listed lies inside the text, after the one before it.
#include "document/clsBlockReader.h"
#include "document/clsLBWHeader.h"
#include "foundation/modStringHandler.h"
#include "platform/ui/MessageService.h"

#include <cstdint>
#include <cstdlib>

namespace {
// Answers every prompt at once without opening a window, so a message raised while reading cannot
// stall the run.
class SilentMessages : public ui::IMessageService {
public:
    int messageBox(const QString &, int style, const QString &) override {
        return ui::unattendedAnswer(style);
    }
    bool inputBox(const QString &, const QString &, const QString &, QString &text) override {
        text.clear();
        return false;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A static initializer runs once per process, so the service is set before the first input is
    // read and stays for all later ones.
    static const bool ready = [] {
        ui::setMessageService(std::make_shared<SilentMessages>());
        return true;
    }();
    (void)ready;
    const QString text = modStringHandler::bytesToString(
        QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    clsBlockReader reader;
    reader.setBuffer(text);
    int64_t end = 0;
    for (int32_t i = 0; i < reader.getNumberOfBlocks(); ++i) {
        const auto info = reader.getBlockInformation(i);
        if (!info) std::abort();
        const int64_t first = info->getBlockPosition(), length = info->getBlockSize();
        // Positions count from 1: a block at 1 with length 5 ends at 5, so the next may start at 6
        // or later. Gaps are allowed, and so is an empty block.
        if (first < 1 || length < 0 || first - 1 + length > text.size()) std::abort();
        if (first <= end) std::abort(); // blocks follow one another
        end = first - 1 + length;
        if (reader.getBlockData(i).size() != length) std::abort();
    }
    // Indexes run from 0, so the count itself is the first one past the end and must give no
    // block.
    if (reader.getBlockInformation(reader.getNumberOfBlocks())) std::abort();

    clsLBWHeader header;
    header.readObject(text);
    clsLBWHeader again;
    again.readObject(header.writeObject());
    // Compares two written records, not the record with the input, since arbitrary text need not
    // be in the form that writeObject produces.
    if (again.writeObject() != header.writeObject()) std::abort();
    return 0;
}
