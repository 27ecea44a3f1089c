// Any record text read as a text object and as the variable label objects built on it: reading,
// writing back and the answers about the text must never crash or hang, whatever the outline,
// style, layouts, flags and text a file holds; what is written reads back to the same record.
#include "objects/clsCounter.h"
#include "objects/clsDBField.h"
#include "objects/clsDBPicture.h"
#include "objects/clsPromptedText.h"
#include "objects/clsText.h"
#include "platform/codepage/Cp1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    const QString text =
        cp1252::toUnicode(QByteArray(reinterpret_cast<const char *>(bytes), int(size)));

    clsText object;
    object.readObject(text);
    const QString record = object.writeObject();
    clsText again;
    again.readObject(record);
    if (again.writeObject() != record) std::abort();
    (void)object.getTextStr();
    (void)object.getFontSize();
    (void)object.getProperty(8);
    (void)object.isPointOnObject(0, 0);
    object.move(1, 1);

    clsCounter counter;
    counter.readObject(text);
    (void)counter.writeObject();
    clsPromptedText prompted;
    prompted.readObject(text);
    (void)prompted.writeObject();
    clsDBField field;
    field.readObject(text);
    (void)field.getFieldNames();
    clsDBPicture picture;
    picture.readObject(text);
    (void)picture.writeObject();
    return 0;
}
