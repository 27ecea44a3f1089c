// Any record text read as serial, date, time, prompt and variable-data settings, then the
// values those settings give: reading and computing must never crash or hang, whatever the
// ranges, alphabets, steps, patterns and units a file holds.
#include "objects/clsDateData.h"
#include "objects/clsPromptedData.h"
#include "objects/clsSerializedData.h"
#include "objects/clsTimeData.h"
#include "objects/clsVariableData.h"
#include "objects/modDateFormat.h"
#include "objects/modSerializedData.h"
#include "platform/codepage/Cp1252.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// Each settings object reads the whole input by itself, so one input tries all of them and none
// depends on what another accepted. The computed values are not compared with anything.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size) {
    static const DateTimeLocale english = [] {
        DateTimeLocale l = DateTimeLocale::english();
        modDateFormat::setUserLocale(&l);
        return l;
    }();
    (void)english;
    QString text = cp1252::toUnicode(QByteArray(reinterpret_cast<const char *>(bytes), int(size)));

    clsSerializedData serial;
    serial.readObject(text);
    // The 32-bit extremes, the values around zero and one just past 16 bits. The same object
    // serves all positions, so anything a call changes in it carries over to the next.
    for (int32_t position : {std::numeric_limits<int32_t>::min(), -1, 0, 1, 2, 97, 65537,
                             std::numeric_limits<int32_t>::max()}) {
        serial.generateSerialNumber(position);
        serial.needsUpdate(position);
    }
    const QString alphabet = serial.getNSSymbols();
    const int32_t type = serial.getNumberSystem();
    // The helpers get the number system, alphabet and limits just as the object returns them after
    // reading, whether or not they fit together.
    modSerializedData::incrementText(type, alphabet, serial.getMin(), serial.getMax());
    modSerializedData::decrementText(type, alphabet, serial.getMin(), serial.getMax());
    modSerializedData::convertToNumber(type, alphabet, serial.getStart());
    modSerializedData::convertFromDecimal(type, alphabet, serial.getPrefix());
    modSerializedData::getMaximumValue(type, alphabet);

    // A fixed moment lets a failing input fail again on any day. At 23:59:58, adding two seconds
    // already leads into 12 May.
    const QDateTime when = modDateFormat::makeValue(QDate(2005, 5, 11), QTime(23, 59, 58));
    clsDateData date;
    date.readObject(text);
    date.generateDate(when);
    clsTimeData time;
    time.readObject(text);
    time.generateTime(when);

    clsPromptedData prompt;
    prompt.readObject(text);
    prompt.needsUpdate(3);
    clsPromptedData back;
    // What was written must be readable again; the two objects are not compared.
    back.readObject(prompt.writeObject());

    clsVariableData holder;
    holder.readObject(text);
    holder.getStaticData();
    holder.setProperty(10, 5);
    return 0;
}
