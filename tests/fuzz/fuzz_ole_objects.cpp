// Pictures of binary fields on arbitrary bytes: unwrapping reads nothing outside the stream and
// gives at most the bytes after the headers; whatever is wrapped unwraps to itself, byte for
// byte, and a field holding bytes that are not the wrapped form keeps them as they are.
#include "database/modAccessBitmapObject.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QByteArray bitmap;
    if (modAccessBitmapObject::unwrapOleBitmap(bytes, bitmap)) {
        // The native data is a piece of the stream past the 20-byte header record.
        if (bitmap.size() >= bytes.size() - 20 || !bytes.contains(bitmap)) abort();
    }
    QByteArray back;
    if (!modAccessBitmapObject::unwrapOleBitmap(modAccessBitmapObject::wrapBitmapFile(bytes),
                                                back) ||
        back != bytes)
        abort();
    if (modAccessBitmapObject::isBitmapStream(bytes) != bytes.startsWith("BM")) abort();
    return 0;
}
