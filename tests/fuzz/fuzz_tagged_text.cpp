// Tagged-text readers and the array list on arbitrary bytes: no crash, no hang, and texts written
// by writeTaggedString always read back unchanged.
#include "foundation/clsArrayList.h"
#include "foundation/modClassFactory.h"
#include "foundation/modStringHandler.h"
#include "platform/ui/MessageService.h"
#include "platform/vb/VbNumber.h"
#include "platform/vb/VbText.h"

#include <cstdint>
#include <cstdlib>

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

class clsFuzzItem : public IPersistentObject {
public:
    QString name;
    double value = 0;
    bool flag = false;
    QString getClassName() const override { return QStringLiteral("clsFuzzItem"); }
    QString getSaveTag() const override { return QStringLiteral("FuzzItem"); }
    QString writeObject() const override {
        using namespace modStringHandler;
        return writeTaggedObject(u"FuzzItem", writeTaggedString(u"Name", name) +
                                                  writeTaggedValue(u"Value", value) +
                                                  writeTaggedBoolean(u"Flag", flag));
    }
    bool readObject(const QString &buffer) override {
        using namespace modStringHandler;
        name = readTaggedString(buffer, u"Name");
        value = readTaggedValue(buffer, u"Value").toDouble();
        flag = readTaggedBoolean(buffer, u"Flag", false);
        return true;
    }
    bool assignObject(const IPersistentObject &other) override {
        const auto *o = dynamic_cast<const clsFuzzItem *>(&other);
        if (o) *this = *o;
        return o != nullptr;
    }
};

bool setUp() {
    ui::setMessageService(std::make_shared<SilentMessages>());
    modClassFactory::registerFoundationClasses();
    modClassFactory::registerClass<clsFuzzItem>(QStringLiteral("clsFuzzItem"));
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    using namespace modStringHandler;
    const QString text =
        bytesToString(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));

    // A tag of the input's own choosing: the text before the first NUL, the buffer after it.
    const qsizetype nul = text.indexOf(QChar(0));
    const QString ownTag = nul > 0 && nul < 40 ? text.left(nul) : QStringLiteral("A");
    const QString buffer = nul >= 0 ? text.mid(nul + 1) : text;

    for (const QString &tag : {ownTag, QStringLiteral("Item"), QStringLiteral("K")}) {
        readTaggedValue(buffer, tag, QVariant(1));
        readTaggedString(buffer, tag);
        readTaggedBoolean(buffer, tag, true);
        readTaggedVariant(buffer, tag);
        readTaggedPicture(buffer, tag);
        readTaggedObjectText(buffer, tag);
        ReadSectionsBetween(buffer, tag);
        ReadR5BoundsBetween(buffer, tag);
        int32_t a, b, c, d;
        ReadR5LineBetween(buffer, tag, a, b, c, d);
        replacePoundTags(buffer, tag, QStringLiteral("New"));
        getTextBetween(buffer, 1, u"[[", u"]]");
    }
    vb::val(buffer);
    vb::like(buffer, ownTag); // patterns of the input's choosing must not take long
    toCharCodeList(buffer);
    fromCharCodeList(buffer);

    clsArrayList list;
    list.readObject(buffer);
    clsArrayList copy;
    copy.assignObject(list);
    if (copy.writeObject() != list.writeObject()) std::abort();

    // Any text survives the element and the code-page bytes, but for a text that itself holds
    // "&LT;" or "&GT;": the format reads those back as "<" and ">".
    if (text.contains(QLatin1String("&LT;")) || text.contains(QLatin1String("&GT;"))) return 0;
    const QString element = writeTaggedString(u"T", text);
    bool lossless = false;
    const QString stored = bytesToString(stringToBytes(element, &lossless));
    if (!lossless || readTaggedString(stored, u"T") != text) std::abort();
    return 0;
}
