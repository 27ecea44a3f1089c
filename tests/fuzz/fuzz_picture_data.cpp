// The picture record on arbitrary texts, and on valid zlib streams of arbitrary bytes with
// arbitrary claimed sizes: no crash, no hang, memory bounded by what the stream holds.
// An input starting with "Z" is such a stream: 4 bytes of claimed file length, then the bytes.
#include "document/clsPictureData.h"
#include "document/modCompression.h"
#include "foundation/modStringHandler.h"
#include "platform/ui/MessageService.h"

#include <QImageReader>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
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

QString recordOf(int32_t claimed, const QByteArray &packed) {
    using namespace modStringHandler;
    return writeTaggedObject(u"PictureData",
                             writeTaggedValue(u"PicOriginalSize", claimed) +
                                 writeTaggedValue(u"PicCompressedSize", int(packed.size())) +
                                 writeTaggedString(u"PicCompressedData", bytesToString(packed)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = [] {
        ui::setMessageService(std::make_shared<SilentMessages>());
        // A picture of the largest size allowed is legal, and under the sanitizers copying its
        // hundreds of megabytes takes longer than a run may; the largest sizes are tested in the
        // picture loading tests, the safety of reading here.
        QImageReader::setAllocationLimit(4);
        return true;
    }();
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QString text;
    if (size >= 5 && data[0] == 'Z') {
        int32_t claimed = 0;
        std::memcpy(&claimed, data + 1, sizeof claimed);
        QByteArray packed;
        if (!modCompression::compressBytes(packed, bytes.mid(5))) return 0;
        QByteArray unpacked;
        int32_t length = claimed;
        if (modCompression::uncompressBytes(unpacked, length, packed) && unpacked != bytes.mid(5))
            std::abort();
        text = recordOf(claimed, packed);
    } else {
        text = modStringHandler::bytesToString(bytes);
    }

    clsPictureData record;
    record.readObject(text);
    const QImage picture = record.getOriginalPicture();
    if (!picture.isNull()) {
        // What was read can be written and read again alike.
        clsPictureData copy;
        copy.setOriginalPicture(picture);
        clsPictureData again;
        again.readObject(copy.writeObject());
        if (again.getOriginalPicture().size() != picture.size()) std::abort();
    }
    return 0;
}
