#include "modDocumentFile.h"

#include "clsLBWFile.h"
#include "clsUnicodeData.h"
#include "foundation/modEnumeratedFields.h"
#include "modCompression.h"
#include "text/modL10.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cstdint>

namespace {
// Whether the file begins as a packed document does (the container's tag); stated receives the
// unpacked size its header states. Only a regular file is opened (a pipe is never waited on).
bool isPackedFile(const QString &path, uint32_t &stated) {
    stated = 0;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(8);
    if (head.size() < 4) return false;
    uint32_t tag = 0;
    for (int i = 3; i >= 0; --i) tag = (tag << 8) | uint8_t(head[i]);
    if (head.size() == 8)
        for (int i = 7; i >= 4; --i) stated = (stated << 8) | uint8_t(head[i]);
    return tag == clsUnicodeData::kTag;
}

// Megabytes, rounded up.
qint64 megabytes(qint64 bytes) {
    return (bytes + (1 << 20) - 1) >> 20;
}
} // namespace

namespace modDocumentFile {
bool readDocumentFile(const QString &path, clsLBWFile &file, QString &reason) {
    reason.clear();
    clsUnicodeData packed;
    const bool unpacked = !path.isEmpty() && packed.readFromFile(path);
    modEnumeratedFields::clearDamage();
    const int16_t read = file.readObject(unpacked ? packed.getOriginalData() : QString());
    // A field holding none of its values (a symbol's kind, a text's style) is damage the
    // document is refused for, whatever else was read: it would print as other than designed.
    if (const modEnumeratedFields::Damage damage = modEnumeratedFields::damage();
        !damage.element.isEmpty()) {
        modEnumeratedFields::clearDamage();
        reason = damage.object.isEmpty()
                     ? modL10::localizeText(QStringLiteral("Error: the document '{%s}' is "
                                                           "damaged: its field '{%s}' holds "
                                                           "'{%s}', which is none of its values"),
                                            path, damage.element, damage.value)
                     : modL10::localizeText(QStringLiteral("Error: the document '{%s}' is "
                                                           "damaged: the field '{%s}' of the "
                                                           "object '{%s}' holds '{%s}', which "
                                                           "is none of its values"),
                                            path, damage.element, damage.object, damage.value);
        return false;
    }
    if (read == 0) {
        // Every design of the document is in one part: a document read without it would open,
        // and print, as an empty label.
        if (file.holdsDesigns()) return true;
        reason = modL10::localizeText(
            QStringLiteral("Error: the document '{%s}' is damaged: its part '{%s}' is missing"),
            path, QStringLiteral("DESIGNS"));
        return false;
    }
    uint32_t stated = 0;
    if (!unpacked && isPackedFile(path, stated) && stated > modCompression::kMaxUnpackedBytes)
        // Refused before anything is unpacked or any room made for it.
        reason = modL10::localizeText(
            QStringLiteral("Error: the document '{%s}' unpacks too large: it states {%s} MB, more "
                           "than the {%s} MB a document may hold"),
            path, megabytes(stated), megabytes(modCompression::kMaxUnpackedBytes));
    else if (!unpacked && isPackedFile(path, stated))
        reason = modL10::localizeText(QStringLiteral("Error: the document '{%s}' is damaged or cut "
                                                     "short: its packed contents cannot be "
                                                     "unpacked"),
                                      path);
    else if (file.isDamaged() && file.getDamagedPart().isEmpty())
        reason = modL10::localizeText(
            QStringLiteral("Error: the document '{%s}' is damaged or cut short"), path);
    else if (file.isDamaged() && file.endsAfterDamagedPart())
        reason = modL10::localizeText(
            QStringLiteral("Error: the document '{%s}' is cut short after its part '{%s}'"), path,
            file.getDamagedPart());
    else if (file.isDamaged())
        reason = modL10::localizeText(
            QStringLiteral("Error: the document '{%s}' is damaged or cut short in its part "
                           "'{%s}'"),
            path, file.getDamagedPart());
    return false;
}
} // namespace modDocumentFile
