// The enumerated fields of every kind of object, as each object's own table lists them, read by
// the reader lwprint opens documents with: a value outside a field's values refuses the document,
// naming the field, the object and what the field held.
#include "lwprint/clsCLDocument.h"

#include "document/IDocumentIDModules.h"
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
#include <QStringList>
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

// Each field of the table in the saved text: the value saved reads back, and -1, one past the
// last value, a fraction, a word and an emptied element are each refused as damage, in the
// words the message gives for the field and the value. Answers how many fields were tried.
template <class Message>
size_t expectEveryFieldRefused(const QString &path, const QString &saved,
                               const std::vector<modEnumeratedFields::Field> &fields,
                               Message message) {
    clsCLDocumentReader reader;
    int result = -1;
    EXPECT_NE(reader.readDocument(path, result), nullptr) << reader.getDamageLine().toStdString();
    size_t tried = 0;
    for (const modEnumeratedFields::Field &field : fields) {
        SCOPED_TRACE(QString::fromUtf16(field.element).toStdString());
        const Place place = placeOf(saved, field);
        EXPECT_GE(place.at, 0) << "the record does not hold the field";
        if (place.at < 0) continue;
        bool whole = false;
        const int stored = place.value.toInt(&whole);
        EXPECT_TRUE(whole && field.takes(stored)) << place.value.toStdString();
        ++tried;
        for (const QString &bad :
             {QString::number(field.first - 1), QString::number(field.last + 1),
              QStringLiteral("0.5"), QStringLiteral("none"), QString()}) {
            SCOPED_TRACE(bad.toStdString());
            EXPECT_TRUE(modFileOperations::writeUnicodeFile(path, replacedAt(saved, place, bad)));
            result = 0;
            EXPECT_EQ(reader.readDocument(path, result), nullptr);
            EXPECT_EQ(result, -1);
            EXPECT_EQ(reader.getDamageLine(), message(QString::fromUtf16(field.element), bad));
        }
    }
    return tried;
}
} // namespace

// Every kind of object the program makes, every enumerated field its table names, its data's
// records included (a counter's, a date's, a time's, a prompt's): each bad value is refused as
// damage naming the field and the object. A Code 128 whose kind read 99 printed its data as a
// made-up EAN-13; a data source of -1 dropped the symbol; an emptied one read as fixed data; a
// text style outside its values dropped the text; a padding of 7 printed a counter unpadded, a
// date formula of 5 printed today's date, a 2D symbol's rows option of 2 was taken as fixed.
TEST(EnumeratedFields, AValueOutsideAnyObjectsFieldRefusesTheDocumentNamingObjectAndField) {
    modSampleDocuments::registerClasses();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Gr\u00f6\u00dfe.lbw"));
    const QString name = QStringLiteral("Zo\u00eb");
    int kindsWithFields = 0;
    size_t fieldsTried = 0;
    QStringList elements;
    for (int32_t kind = 0; kind <= ObjectType::Barcode2d; ++kind) {
        if (kind == ObjectType::None) continue;
        SCOPED_TRACE(kind);
        std::vector<modEnumeratedFields::Field> fields;
        const QString saved = savedWith(path, kind, name, fields);
        ASSERT_FALSE(saved.isEmpty());
        if (!fields.empty()) ++kindsWithFields;
        for (const modEnumeratedFields::Field &field : fields)
            elements << QString::fromUtf16(field.element);
        fieldsTried += expectEveryFieldRefused(
            path, saved, fields, [&](const QString &element, const QString &bad) {
                return QStringLiteral("Error: the document '%1' is damaged: the field '%2' of "
                                      "the object '%3' holds '%4', which is none of its values")
                    .arg(path, element, name, bad);
            });
    }
    // Shapes, texts and their kin, both symbols: the tables were found, not left empty; the
    // records objects hold were found with them.
    EXPECT_GE(kindsWithFields, 12);
    EXPECT_GE(fieldsTried, size_t(80));
    for (const char *held : {"PaddingOption", "DataFormat", "DateFormula", "TimeFormula",
                             "NumOfDataCodewordRowsOption"})
        EXPECT_TRUE(elements.contains(QLatin1String(held))) << held;
}

// The card's magnetic stripe, which no object holds: its coercivity, its tracks' standard and
// their data's fields, found from the document's card modules, are refused the same way, naming
// the field. A coercivity of 2 sent the card printer no coercivity; a standard of 7 was read as
// ISO.
TEST(EnumeratedFields, AValueOutsideTheStripesFieldsRefusesTheDocumentNamingTheField) {
    modSampleDocuments::registerClasses();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Karte \u00e9t\u00e9.lbw"));
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(3375, 2125), QString());
    const std::vector<modEnumeratedFields::Field> fields =
        document->getIDModules()->getEnumeratedFields();
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));
    const QString saved = modFileOperations::readUnicodeFile(path);
    const size_t tried = expectEveryFieldRefused(
        path, saved, fields, [&](const QString &element, const QString &bad) {
            return QStringLiteral("Error: the document '%1' is damaged: its field '%2' holds "
                                  "'%3', which is none of its values")
                .arg(path, element, bad);
        });
    EXPECT_GE(tried, size_t(5));
    const QString first = fields.empty() ? QString() : QString::fromUtf16(fields.front().element);
    EXPECT_EQ(first, QStringLiteral("Coercivity"));
}
