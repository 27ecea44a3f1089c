// The enumerated fields of every kind of object, as each object's own table lists them, read by
// the reader lwprint opens documents with: a value outside a field's values refuses the document,
// naming the field, the object and what the field held.
#include "lwprint/clsCLDocument.h"

#include "document/ILabelObject.h"
#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsCollObj.h"
#include "document/clsDesign.h"
#include "document/clsDocument.h"
#include "document/clsLayer.h"
#include "document/clsObject.h"
#include "document/modClasses.h"
#include "document/modUnicodeFile.h"
#include "foundation/modEnumeratedFields.h"
#include "samples/modSampleDocuments.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A document of one label holding one object of the kind, named; its text as written.
QString savedWith(const QString &path, int32_t objectType, const QString &name,
                  std::vector<modEnumeratedFields::Field> &fields) {
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 2000), QString());
    clsObjectPtr holder = modClasses::createObject(objectType);
    if (!holder || !holder->getObjectData()) return QString();
    fields = holder->getObjectData()->getEnumeratedFields();
    document->getDesigns()
        ->getCurrentDesign()
        ->getLayers(0)
        ->getCurrentLayer()
        ->getObjects()
        ->addObjectToBottom(holder);
    holder->setObjectName(name);
    if (!modSampleDocuments::writeDocument(document, path)) return QString();
    return modFileOperations::readUnicodeFile(path);
}

// Where the field's value stands: in the field's record (the first in the designs: the label's
// outline has records of its own), its first element of the field; -1 when it is not there.
struct Place {
    qsizetype at = -1;
    QString value;
};
Place placeOf(const QString &text, const modEnumeratedFields::Field &field) {
    const QString open = QLatin1Char('<') + QString::fromUtf16(field.element) + QLatin1Char('>');
    const QString close = QStringLiteral("</") + QString::fromUtf16(field.element) + u'>';
    const qsizetype record =
        text.indexOf(QLatin1Char('<') + QString::fromUtf16(field.record) + QLatin1Char('>'),
                     text.indexOf(QStringLiteral("<BLOCK ID=DESIGNS")));
    const qsizetype at = record < 0 ? -1 : text.indexOf(open, record);
    const qsizetype end = at < 0 ? -1 : text.indexOf(close, at);
    if (end < 0) return {};
    return {at + open.size(), text.mid(at + open.size(), end - at - open.size())};
}

// The text with the value at the place replaced, its block's size told again.
QString replacedAt(const QString &text, const Place &place, const QString &value) {
    const qsizetype header = text.lastIndexOf(QStringLiteral("<BLOCK ID="), place.at);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("\\G<BLOCK ID=\\w+ SIZE=(\\d+)>")).match(text, header);
    QString changed = text;
    changed.replace(place.at, place.value.size(), value);
    if (header < 0 || !size.hasMatch()) return changed;
    return changed.replace(
        size.capturedStart(1), size.capturedLength(1),
        QString::number(size.captured(1).toInt() + value.size() - place.value.size()));
}
} // namespace

// Every kind of object the program makes, every enumerated field its table names: the value
// saved reads back, and -1, one past the last value, a fraction, a word and an emptied element
// are each refused as damage naming the field and the object. A Code 128 whose kind read 99
// printed its data as a made-up EAN-13; a data source of -1 dropped the symbol; an emptied one
// read as fixed data; a text style outside its values dropped the text.
TEST(EnumeratedFields, AValueOutsideAnyObjectsFieldRefusesTheDocumentNamingObjectAndField) {
    modSampleDocuments::registerClasses();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Gr\u00f6\u00dfe.lbw"));
    const QString name = QStringLiteral("Zo\u00eb");
    int kindsWithFields = 0;
    size_t fieldsTried = 0;
    for (int32_t kind = 0; kind <= ObjectType::Barcode2d; ++kind) {
        if (kind == ObjectType::None) continue;
        SCOPED_TRACE(kind);
        std::vector<modEnumeratedFields::Field> fields;
        const QString saved = savedWith(path, kind, name, fields);
        ASSERT_FALSE(saved.isEmpty());
        clsCLDocumentReader reader;
        int result = -1;
        ASSERT_NE(reader.readDocument(path, result), nullptr)
            << reader.getDamageLine().toStdString();
        if (!fields.empty()) ++kindsWithFields;
        for (const modEnumeratedFields::Field &field : fields) {
            SCOPED_TRACE(QString::fromUtf16(field.element).toStdString());
            const Place place = placeOf(saved, field);
            ASSERT_GE(place.at, 0) << "the record does not hold the field";
            bool whole = false;
            const int stored = place.value.toInt(&whole);
            EXPECT_TRUE(whole && field.takes(stored)) << place.value.toStdString();
            ++fieldsTried;
            for (const QString &bad :
                 {QString::number(field.first - 1), QString::number(field.last + 1),
                  QStringLiteral("0.5"), QStringLiteral("none"), QString()}) {
                SCOPED_TRACE(bad.toStdString());
                ASSERT_TRUE(
                    modFileOperations::writeUnicodeFile(path, replacedAt(saved, place, bad)));
                result = 0;
                EXPECT_EQ(reader.readDocument(path, result), nullptr);
                EXPECT_EQ(result, -1);
                EXPECT_EQ(reader.getDamageLine(),
                          QStringLiteral("Error: the document '%1' is damaged: the field '%2' of "
                                         "the object '%3' holds '%4', which is none of its values")
                              .arg(path, QString::fromUtf16(field.element), name, bad));
            }
        }
    }
    // Shapes, texts and their kin, both symbols: the tables were found, not left empty.
    EXPECT_GE(kindsWithFields, 12);
    EXPECT_GE(fieldsTried, size_t(40));
}
