// The counter, date, time, prompted-text and database-text objects: the design value they store
// and the print value they only draw, their answers about variable data, their property
// additions, and their records through the label-object holder.
#include "MemoryRecords.h"
#include "TestSupport.h"
#include "TextFixtures.h"

#include "document/clsObject.h"
#include "foundation/modClassFactory.h"
#include "foundation/modMisc.h"
#include "graphics/clsDataSet.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsSystemData.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsCounter.h"
#include "objects/clsDBField.h"
#include "objects/clsDate.h"
#include "objects/clsPromptedText.h"
#include "objects/clsTime.h"
#include "objects/modDBRecords.h"
#include "objects/modDateFormat.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

using namespace texttest;
using objtest::MemoryRecords;

namespace {
// A context drawing on a picture laid out in mils, in design view (mode 0) or printing label
// position (mode 1); the records of its data set are the ones given.
struct Context {
    MilsDevice device;
    clsDrawContext context;
    explicit Context(int32_t mode, int32_t position = 0) {
        context.setDrawMode(mode);
        context.getPrintContext()->getLabelContext()->setCurrentPosition(position);
        context.getDeviceInfo()->setDrawDevice(
            0, std::shared_ptr<devices::Surface>(&device.picture, [](devices::Surface *) {}));
    }
};

class InstalledRecords {
public:
    explicit InstalledRecords(std::shared_ptr<IDBRecords> records) {
        modDBRecords::setDataSetRecords([records](const clsDataSet &) { return records; });
        modDBRecords::setSettingsRecords([records](const clsDBSettings &) { return records; });
    }
    ~InstalledRecords() {
        modDBRecords::setDataSetRecords(nullptr);
        modDBRecords::setSettingsRecords(nullptr);
    }
};

// The errors reported while it lives, as "name:number".
struct ReportedErrors {
    static QStringList &list() {
        static QStringList reported;
        return reported;
    }
    ReportedErrors() {
        list().clear();
        modMisc::ErrorMessages m;
        m.errorReport = [](int number, const QString &name, const QString &) {
            list() << name + u':' + QString::number(number);
        };
        modMisc::setErrorMessages(m);
    }
    ~ReportedErrors() { modMisc::setErrorMessages({}); }
};

// The settings of the document only stand for the records installed above.
const clsDBSettings *someSettings() {
    static int token;
    return reinterpret_cast<const clsDBSettings *>(&token);
}

QString plain(const clsTextVariableObject &o) {
    return o.getTextProperties().getTextStr();
}
} // namespace

TEST(TextVariableObjects, NewObjectsShowTheirCreationText) {
    struct Case {
        std::function<std::unique_ptr<clsTextVariableObject>()> make;
        const char16_t *text, *identifier, *tag;
        bool editable;
    };
    const Case cases[] = {
        {[] { return std::make_unique<clsCounter>(); }, u"(1)", u"counter", u"Counter", false},
        {[] { return std::make_unique<clsDate>(); }, u"(1)", u"date", u"Date", false},
        {[] { return std::make_unique<clsTime>(); }, u"(1)", u"time", u"Time", false},
        {[] { return std::make_unique<clsPromptedText>(); }, u"?Text?", u"prompted text",
         u"PromptedText", false},
        {[] { return std::make_unique<clsDBField>(); }, u"", u"database field", u"DBField", true},
    };
    for (const Case &c : cases) {
        const auto o = c.make();
        EXPECT_EQ(plain(*o), QString::fromUtf16(c.text));
        EXPECT_EQ(o->getObjectIdentifier(), QString::fromUtf16(c.identifier));
        EXPECT_EQ(o->getSaveTag(), QString::fromUtf16(c.tag));
        EXPECT_EQ(o->getTextProperties().IsEditable(), c.editable)
            << o->getClassName().toStdString();
    }
}

TEST(TextVariableObjects, CountersShowTheFirstValueAndPrintEachLabelsOwn) {
    FakeTextMetrics metrics;
    clsCounter counter;
    counter.getSerialDataProperties().setFixedLength(1); // one digit, no padding
    Context design(0);
    counter.draw(&design.context);
    EXPECT_EQ(plain(counter), u"1");
    const QString stored = counter.getTextProperties().getTextRTF();

    metrics.drawn.clear();
    for (int32_t position : {1, 2, 3}) {
        Context print(1, position);
        counter.draw(&print.context);
    }
    EXPECT_EQ(metrics.texts(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(counter.getTextProperties().getTextRTF(), stored); // printing changes nothing

    // A print drawing that cannot reach a device still puts the stored text back.
    clsDrawContext nowhere;
    nowhere.setDrawMode(1);
    nowhere.getDeviceInfo()->setDrawDevice(0, nullptr);
    counter.draw(&nowhere);
    EXPECT_EQ(counter.getTextProperties().getTextRTF(), stored);

    EXPECT_TRUE(counter.isAutoGenerated());
    EXPECT_TRUE(counter.isSerialized());
    counter.getSerialDataProperties().setStep(0);
    EXPECT_FALSE(counter.isAutoGenerated());
    EXPECT_FALSE(counter.isSerialized());
}

TEST(TextVariableObjects, TheSerialStartMovesOnlyWhenItMayUpdate) {
    clsCounter counter;
    EXPECT_FALSE(counter.isPropertyEditable(10));
    EXPECT_FALSE(counter.setProperty(10, 5));
    EXPECT_EQ(counter.getSerialDataProperties().getStart(), u"1");

    counter.getSerialDataProperties().setUpdateStart(true);
    EXPECT_TRUE(counter.isPropertyEditable(10));
    EXPECT_FALSE(counter.setProperty(10, QStringLiteral("not a position")));
    EXPECT_TRUE(counter.setProperty(10, 5));
    EXPECT_EQ(counter.getSerialDataProperties().getStart(), u"5");
    EXPECT_TRUE(counter.isPropertyEditable(0)); // the text's answer for the others

    // The date and the time give the text's answers.
    clsDate date;
    EXPECT_FALSE(date.setProperty(10, 5));
    EXPECT_FALSE(date.isPropertyEditable(10));
    clsTime time;
    EXPECT_FALSE(time.setProperty(10, 5));
}

TEST(TextVariableObjects, DatesAndTimesPrintTheRunsMomentAndShowTodayAtOnce) {
    const DateTimeLocale english = DateTimeLocale::english();
    modDateFormat::setUserLocale(&english);
    FakeTextMetrics metrics;
    QDateTime clock(QDate(2024, 12, 31), QTime(23, 59, 58));
    clsSystemData::setClock([&clock] { return clock; });
    Context print(1, 1); // the run's date and time are read now
    // The default patterns, and empty ones: the value's own text in the general form, which
    // shows the date of a date object and the time of a time object.
    clsDate date, plainDate;
    clsTime time, plainTime;
    plainDate.getDateDataProperties().setFormatString(QString());
    plainTime.getTimeDataProperties().setFormatString(QString());
    clock = QDateTime(QDate(2025, 1, 1), QTime(0, 0, 5)); // midnight passes during the run
    for (int32_t position : {1, 2}) {
        print.context.getPrintContext()->getLabelContext()->setCurrentPosition(position);
        date.draw(&print.context);
        time.draw(&print.context);
        plainDate.draw(&print.context);
        plainTime.draw(&print.context);
    }
    const QStringList label{"12/31/24", "11:59:58 PM", "12/31/2024", "11:59:58 PM"};
    EXPECT_EQ(metrics.texts(), label + label);
    EXPECT_EQ(plain(date), u"(1)");

    // Accepting a dialog shows the value of this moment without a repaint.
    EXPECT_TRUE(date.setProperty(11, QString()));
    EXPECT_EQ(plain(date), u"1/1/25");
    EXPECT_TRUE(time.setProperty(11, QString()));
    EXPECT_EQ(plain(time), u"12:00:05 AM");
    EXPECT_TRUE(plainDate.setProperty(11, QString()));
    EXPECT_EQ(plain(plainDate), u"1/1/2025");
    EXPECT_TRUE(plainTime.setProperty(11, QString()));
    EXPECT_EQ(plain(plainTime), u"12:00:05 AM");
    clsSystemData::setClock(nullptr);
    modDateFormat::setUserLocale(nullptr);
}

TEST(TextVariableObjects, FailedDrawingsAreReportedUnderEachMembersName) {
    ReportedErrors errors;
    clsCounter().draw(nullptr);
    clsDate().draw(nullptr);
    clsTime().draw(nullptr);
    clsPromptedText().draw(nullptr);
    clsDBField().draw(nullptr);
    EXPECT_EQ(ReportedErrors::list(),
              (QStringList{"Counter.draw:91", "Date.draw:91", "Time.draw :91", "PromptText.draw:91",
                           "DBField.draw:91"}));
}

TEST(TextVariableObjects, AValueFittedToTheBoxStartsFromTheDesignOnEveryLabel) {
    // The value is wider than the design's box: each label shrinks it to fit, stretched in width
    // where that is allowed, always from the design's own size and scaling: a prompted answer on
    // every label, and a database field over records that alternate between two values.
    const auto records = std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{{"City", objtest::Text}},
        std::vector<std::vector<QVariant>>{{QStringLiteral("Springfield")},
                                           {QStringLiteral("Shelbyville")}});
    InstalledRecords installed(records);
    clsPromptedText prompted;
    prompted.getTextProperties().setTextRTF(rtf("?Text?"));
    prompted.getPromptedData().setFieldValue(QStringLiteral("Springfield"));
    clsDBField field;
    field.getTextProperties().setTextRTF(rtf("<<City>>"));
    for (clsTextVariableObject *object : {static_cast<clsTextVariableObject *>(&prompted),
                                          static_cast<clsTextVariableObject *>(&field)}) {
        for (const bool stretch : {false, true}) {
            const std::string name = object->getClassName().toStdString() + (stretch ? " +" : "");
            FakeTextMetrics metrics;
            auto &layout = object->getTextProperties().getStraighTextProperties();
            layout.setFitToBox(true);
            layout.allowWidthScaling(stretch);
            layout.setWidthScaling(1.0);
            object->getTextProperties().recalculateBounds();
            const QString design = object->getTextProperties().getTextRTF();
            for (int32_t position = 1; position <= 6; ++position) {
                records->moveTo(position % 2);
                Context print(1, position);
                object->draw(&print.context);
            }
            ASSERT_EQ(metrics.drawn.size(), 6u) << name;
            EXPECT_LT(metrics.drawn[0].points, 10) << name;
            // Every label of the same value is drawn alike.
            for (size_t n = 2; n < metrics.drawn.size(); ++n) {
                EXPECT_EQ(metrics.drawn[n].points, metrics.drawn[n % 2].points) << name;
                EXPECT_DOUBLE_EQ(metrics.drawn[n].widthScaling, metrics.drawn[n % 2].widthScaling)
                    << name;
            }
            EXPECT_EQ(object->getTextProperties().getTextRTF(), design) << name;
            EXPECT_EQ(layout.getWidthScaling(), 1.0) << name;
        }
    }
}

TEST(TextVariableObjects, PrintingLeavesTheDesignsOutlineWhereItWas) {
    // A label printed (or previewed) lays out a value of another size; the text's outline and
    // place on the design stay as drawn in design view, straight or turned, label after label.
    const auto records = std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{{"City", objtest::Text}},
        std::vector<std::vector<QVariant>>{{QStringLiteral("Springfield, Ærø")}});
    InstalledRecords installed(records);
    clsPromptedText prompted;
    prompted.getPromptedData().setFieldName(QStringLiteral("Name"));
    prompted.getPromptedData().setFieldValue(QStringLiteral("Grüße aus Köln am Rhein"));
    clsDBField field;
    field.getTextProperties().setTextRTF(rtf("<<City>>"));
    for (clsTextVariableObject *object : {static_cast<clsTextVariableObject *>(&prompted),
                                          static_cast<clsTextVariableObject *>(&field)}) {
        for (const double angle : {0.0, 125.0}) {
            const std::string name =
                object->getClassName().toStdString() + " at " + std::to_string(int(angle));
            FakeTextMetrics metrics;
            object->getTextProperties().getStraighTextProperties().setAngle(angle);
            object->getTextProperties().setCoordinates(1000, 2000, 10, 10);
            Context design(0);
            object->draw(&design.context);
            const clsPreciseRect drawn = object->getTextProperties().getOutlineRect();
            for (int32_t position = 1; position <= 3; ++position) {
                Context print(1, position);
                object->draw(&print.context);
                const clsPreciseRect &now = object->getTextProperties().getOutlineRect();
                EXPECT_EQ(now.getLeft(), drawn.getLeft()) << name << " label " << position;
                EXPECT_EQ(now.getTop(), drawn.getTop()) << name << " label " << position;
                EXPECT_EQ(now.getWidth(), drawn.getWidth()) << name << " label " << position;
                EXPECT_EQ(now.getHeight(), drawn.getHeight()) << name << " label " << position;
            }
            // Drawn again in design view, it lies where it lay.
            object->draw(&design.context);
            EXPECT_EQ(object->getTextProperties().getOutlineRect().getLeft(), drawn.getLeft())
                << name;
            EXPECT_EQ(object->getTextProperties().getOutlineRect().getTop(), drawn.getTop())
                << name;
        }
    }
}

TEST(TextVariableObjects, PromptedTextsShowTheirPromptAndPrintTheAnswer) {
    FakeTextMetrics metrics;
    clsPromptedText prompted;
    prompted.getTextProperties().setTextRTF(rtf("\\cf1 ?Text?"));
    prompted.getPromptedData().setFieldName(QStringLiteral("Name"));
    EXPECT_TRUE(prompted.requiresPrompting());
    EXPECT_TRUE(prompted.isAutoGenerated());
    EXPECT_EQ(prompted.getPromptedDataProperties().get(), &prompted.getPromptedData());

    Context design(0);
    prompted.draw(&design.context);
    EXPECT_EQ(plain(prompted), u"Name");
    ASSERT_EQ(metrics.drawn.size(), 1u);
    EXPECT_EQ(metrics.drawn[0].color, 0x0000FFu); // the first character's format
    const QString stored = prompted.getTextProperties().getTextRTF();

    struct Case {
        QString answer;
        QStringList drawn;
        gdi::ColorRef color;
    };
    // Answers are rich text when they hold "{\rtf1\ansi\" in any case.
    QString richAnswer = rtf("\\cf2 Ann");
    richAnswer.replace(QStringLiteral("\\ansi{"), QStringLiteral("\\ansi\\deff0{"));
    QString upperAnswer = QStringLiteral("{\\RTF1\\ANSI\\DEFF0 Bob}");
    const Case cases[] = {
        {QStringLiteral("Ann"), {"Ann"}, 0x0000FF}, // in the format of the first character
        {richAnswer, {"Ann"}, 0xFF0000},            // in its own colour
        // Rich text the box cannot read shows as it is, never in the text's format.
        {upperAnswer, {upperAnswer}, 0},
        {QString(), {}, 0}, // an empty answer prints nothing
    };
    for (const Case &c : cases) {
        metrics.drawn.clear();
        prompted.getPromptedData().setFieldValue(c.answer);
        Context print(1, 1);
        prompted.draw(&print.context);
        EXPECT_EQ(metrics.texts(), c.drawn) << c.answer.toStdString();
        if (!metrics.drawn.empty()) {
            EXPECT_EQ(metrics.drawn[0].color, c.color);
        }
        EXPECT_EQ(prompted.getTextProperties().getTextRTF(), stored);
    }

    clsPromptedText placed;
    placed.setInitialBounds(1000, 2000, 5, 5);
    EXPECT_EQ(placed.getLeft(), 1000);
    EXPECT_EQ(placed.getTop(), 2000);
}

TEST(TextVariableObjects, DatabaseTextsMergeTheRecordOnlyWhenPrinting) {
    FakeTextMetrics metrics;
    const auto records = std::make_shared<MemoryRecords>(
        std::vector<MemoryRecords::Field>{{"FirstName", objtest::Text}, {"Note", objtest::Text}},
        std::vector<std::vector<QVariant>>{{QStringLiteral("Ann"), QString()}});
    clsDBField field;
    field.getTextProperties().setTextRTF(rtf("Dear <<FirstName>>"));
    const QString stored = field.getTextProperties().getTextRTF();

    // Without records, in design view or printing, the tags are drawn.
    Context design(0);
    field.draw(&design.context);
    Context printing(1, 1);
    field.draw(&printing.context);
    EXPECT_EQ(metrics.texts(), (QStringList{"Dear <<FirstName>>", "Dear <<FirstName>>"}));

    InstalledRecords installed(records);
    metrics.drawn.clear();
    field.draw(&design.context);
    field.draw(&printing.context);
    EXPECT_EQ(metrics.texts(), (QStringList{"Dear <<FirstName>>", "Dear Ann"}));
    EXPECT_EQ(field.getTextProperties().getTextRTF(), stored);

    // A line that only held an empty value goes when asked.
    field.getTextProperties().setTextRTF(rtf("<<FirstName>>\\par <<Note>>\\par end"));
    for (bool discard : {false, true}) {
        metrics.drawn.clear();
        field.setDiscardBlankLines(discard);
        field.draw(&printing.context);
        EXPECT_EQ(metrics.texts(), (QStringList{"Ann", "end"}));
        // A kept empty line still moves the next one down.
        ASSERT_EQ(metrics.drawn.size(), 2u);
        EXPECT_EQ(metrics.drawn[1].y - metrics.drawn[0].y, discard ? 200 : 400);
    }

    field.getTextProperties().setTextRTF(rtf("<<Name>> and <<Name>> at <<FirstName>>"));
    EXPECT_TRUE(field.containsDBField(QStringLiteral("Name")));
    EXPECT_FALSE(field.containsDBField(QStringLiteral("name")));
    EXPECT_TRUE(field.containsAnyDBField());
    EXPECT_EQ(field.getFieldNames(), (QStringList{"Name", "Name", "FirstName"}));
    EXPECT_FALSE(field.isLinkedWithDB(nullptr));
    EXPECT_TRUE(field.isLinkedWithDB(someSettings()));
    field.getTextProperties().setTextRTF(rtf("<<Name>>"));
    EXPECT_FALSE(field.isLinkedWithDB(someSettings()));
    EXPECT_FALSE(field.isAutoGenerated() || field.isSerialized() || field.requiresPrompting());
}

TEST(TextVariableObjects, OutlineEdgesAreWholeMilsHalvesToEven) {
    clsCounter counter;
    counter.getTextProperties().setCoordinates(10.5, 11.5, 100.5, 1);
    EXPECT_EQ(counter.getLeft(), 10);
    EXPECT_EQ(counter.getTop(), 12);
    EXPECT_EQ(counter.getWidth(), 100);
}

TEST(TextVariableObjects, RecordsRoundTripThroughTheHolder) {
    modClassFactory::registerFoundationClasses();
    modGraphicsClasses::registerGraphicsClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modTextObjectClasses::registerTextObjectClasses();

    clsCounter counter;
    counter.getSerialDataProperties().setStart(QStringLiteral("7"));
    counter.getTextProperties().setCoordinates(100, 200, 300, 40);
    clsDate date;
    date.getDateDataProperties().setFormatString(QStringLiteral("YYYY"));
    clsTime time;
    time.getTimeDataProperties().setAdjustment(3);
    clsPromptedText prompted;
    prompted.getPromptedData().setFieldName(QStringLiteral("Lot <number>"));
    prompted.getPromptedData().setFieldValue(QStringLiteral("</FieldValue> & <b>"));
    clsDBField field;
    field.getTextProperties().setTextRTF(rtf("<<Code>>"));
    field.setDiscardBlankLines(true);

    const std::pair<int32_t, ILabelObject *> objects[] = {
        {6, &counter}, {12, &date}, {13, &time}, {10, &prompted}, {8, &field}};
    for (const auto &[type, object] : objects) {
        clsObject holder;
        holder.setObjectData(type, object);
        const QString record = holder.writeObject();
        clsObject read;
        ASSERT_TRUE(read.readObject(record));
        ASSERT_TRUE(read.getObjectData()) << type;
        EXPECT_EQ(read.getObjectType(), type);
        EXPECT_EQ(read.getObjectData()->writeObject(), object->writeObject()) << type;
    }

    // A counter's record: its text, an empty line, its serial data, an empty line.
    const QString record = counter.writeObject();
    EXPECT_TRUE(record.startsWith(u"<Counter><Text>"));
    EXPECT_TRUE(record.contains(u"</Text>\r\n\r\n<SerializedData>"));
    EXPECT_TRUE(record.endsWith(u"</SerializedData>\r\n\r\n</Counter>\r\n"));

    // A copy carries the data and the text.
    clsCounter copy;
    copy.assignObject(counter);
    EXPECT_EQ(copy.writeObject(), counter.writeObject());
}

TEST(TextVariableObjects, OlderObjectsHeldTheirTextsAndDataKeysDirectly) {
    // An older document's counter: the text's and the serial data's keys side by side.
    const QString counterText =
        QStringLiteral("<#COORDI#>200|1000|50|60<##COORDI##><#RTFext#>%1<##RTFext##>"
                       "<#ATMIN#>1<##ATMIN##><#ATMAX#>99999<##ATMAX##>"
                       "<#ATSTART#>8<##ATSTART##><#atstep#>2<##atstep##>"
                       "<#ATRCNT#>0<##ATRCNT##><#ATFL#>3<##ATFL##>")
            .arg(rtf("(1)"));
    clsCounter counter;
    counter.readObject(counterText);
    EXPECT_EQ(counter.getLeft(), 50);
    EXPECT_EQ(counter.getWidth(), 1000);
    EXPECT_EQ(plain(counter), u"(1)");
    EXPECT_EQ(counter.getSerialDataProperties().generateSerialNumber(2), u"00A"); // base 36

    clsDate date;
    date.readObject(QStringLiteral("<#COORDI#>100|500|0|0<##COORDI##><ddfs>YYYY</ddfs>"));
    EXPECT_EQ(date.getDateDataProperties().getFormatString(), u"YYYY");
    EXPECT_EQ(date.getHeight(), 100);
}

TEST(TextVariableObjects, AnOlderDatabaseTextNamesItsFieldAsATag) {
    const QString older = QStringLiteral("<#DBF#>Code<##DBF##>\r\n<#RTFext#>%1<##RTFext##>\r\n")
                              .arg(rtf("\\cf1 old"));
    clsDBField field;
    field.readObject(older);
    EXPECT_EQ(plain(field), u"<<Code>>");
    EXPECT_EQ(field.getTextProperties().getFontColor(), 0x0000FF); // the stored font
    EXPECT_FALSE(field.getDiscardBlankLines());

    // A current record with an empty text keeps it empty.
    clsDBField current;
    current.getTextProperties().setTextRTF(QString());
    clsDBField read;
    read.readObject(current.writeObject());
    EXPECT_EQ(plain(read), u"");

    clsDBField none;
    none.readObject(QStringLiteral("<#RTFext#>x<##RTFext##>"));
    EXPECT_EQ(plain(none), u"<<>>");
}
