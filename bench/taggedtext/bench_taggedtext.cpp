// Writing and reading back an array list of 10,000 small persistent objects as tagged text,
// beside QXmlStreamReader reading the same content as XML. Prints both and their ratio.
#include "foundation/clsArrayList.h"
#include "foundation/modClassFactory.h"
#include "foundation/modStringHandler.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {
constexpr int kItems = 10000;

// The list item of all three benchmarks. Its class name is also the name main registers with the
// class factory and the TypeName written to the XML, from which readXml creates the object again,
// so these must stay equal.
class clsBenchPoint : public IPersistentObject {
public:
    QString name;
    double x = 0, y = 0;
    bool visible = false;

    QString getClassName() const override { return QStringLiteral("clsBenchPoint"); }
    QString getSaveTag() const override { return QStringLiteral("BenchPoint"); }
    QString writeObject() const override {
        using namespace modStringHandler;
        return writeTaggedObject(
            u"BenchPoint", writeTaggedString(u"Name", name) + writeTaggedValue(u"X", x) +
                               writeTaggedValue(u"Y", y) + writeTaggedBoolean(u"Visible", visible));
    }
    // Finds each field by its tag, so the tags must match those in writeObject. It returns true
    // whatever the buffer holds; a coordinate that is not a number becomes 0.
    bool readObject(const QString &buffer) override {
        using namespace modStringHandler;
        name = readTaggedString(buffer, u"Name");
        x = readTaggedValue(buffer, u"X").toDouble();
        y = readTaggedValue(buffer, u"Y").toDouble();
        visible = readTaggedBoolean(buffer, u"Visible", false);
        return true;
    }
    // An object of another class makes the cast give null: this one then stays unchanged and the
    // result is false.
    bool assignObject(const IPersistentObject &other) override {
        const auto *o = dynamic_cast<const clsBenchPoint *>(&other);
        if (o) *this = *o;
        return o != nullptr;
    }
};

clsArrayList makeList() {
    clsArrayList list;
    for (int i = 0; i < kItems; ++i) {
        auto p = std::make_shared<clsBenchPoint>();
        // The angle brackets, as in "Point 8 <1>", make the XML writer escape every name and the
        // XML reader turn it back.
        p->name = QStringLiteral("Point %1 <%2>").arg(i).arg(i % 7);
        p->x = i * 12.5;
        p->y = -i;
        p->visible = i % 2;
        list.add(p);
    }
    return list;
}

// The same content as XML: the element names of the tagged text, XML escapes for the text.
QString toXml(const clsArrayList &list) {
    QString xml;
    QXmlStreamWriter w(&xml);
    w.writeStartElement(QStringLiteral("ArrayList"));
    w.writeTextElement(QStringLiteral("NumberOfItems"), QString::number(list.getNumberOfItems()));
    for (const auto &item : list.getList()) {
        // The static cast holds only because makeList puts nothing but clsBenchPoint objects into
        // the list.
        const auto &p = static_cast<const clsBenchPoint &>(*item);
        w.writeStartElement(QStringLiteral("Item"));
        w.writeTextElement(QStringLiteral("TypeName"), p.getClassName());
        w.writeStartElement(QStringLiteral("BenchPoint"));
        w.writeTextElement(QStringLiteral("Name"), p.name);
        w.writeTextElement(QStringLiteral("X"), QString::number(p.x));
        w.writeTextElement(QStringLiteral("Y"), QString::number(p.y));
        w.writeTextElement(QStringLiteral("Visible"),
                           p.visible ? QStringLiteral("True") : QStringLiteral("False"));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    return xml;
}

// Reads the XML into the same objects, created through the class factory.
int readXml(const QString &xml, clsArrayList &list) {
    list.clear();
    QXmlStreamReader r(xml);
    std::shared_ptr<clsBenchPoint> current;
    // atEnd also becomes true after a parse error, so broken XML ends the loop and the count shows
    // how many items were begun.
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement) continue;
        // A view into the reader's own data: it is compared before readElementText moves the
        // reader on, and must not be used after that.
        const QStringView name = r.name();
        if (name == u"TypeName") {
            // toXml writes TypeName ahead of the fields, so current is set when they arrive. The
            // object goes into the list first and is filled through current afterwards. ArrayList,
            // NumberOfItems, Item and BenchPoint match no branch and are passed over.
            current = std::static_pointer_cast<clsBenchPoint>(
                modClassFactory::createInstance(r.readElementText()));
            list.add(current);
        } else if (current && name == u"Name") {
            current->name = r.readElementText();
        } else if (current && name == u"X") {
            current->x = r.readElementText().toDouble();
        } else if (current && name == u"Y") {
            current->y = r.readElementText().toDouble();
        } else if (current && name == u"Visible") {
            current->visible = r.readElementText().compare(u"true", Qt::CaseInsensitive) == 0;
        }
    }
    return list.getNumberOfItems();
}

void TaggedTextWrite(benchmark::State &state) {
    const clsArrayList list = makeList();
    for (auto _ : state) benchmark::DoNotOptimize(list.writeObject());
}

void TaggedTextRead(benchmark::State &state) {
    // The text is made once, outside the timed loop. The list is inside it, so creating and
    // destroying 10,000 objects counts as reading, just as in XmlStreamRead; that keeps the two
    // times comparable.
    const QString text = makeList().writeObject();
    for (auto _ : state) {
        clsArrayList list;
        list.readObject(text);
        // A reader that dropped items would look fast, so a wrong count turns the result into an
        // error.
        if (list.getNumberOfItems() != kItems) state.SkipWithError("items lost");
    }
}

void XmlStreamRead(benchmark::State &state) {
    const QString xml = toXml(makeList());
    for (auto _ : state) {
        clsArrayList list;
        if (readXml(xml, list) != kItems) state.SkipWithError("items lost");
    }
}

BENCHMARK(TaggedTextWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(TaggedTextRead)->Unit(benchmark::kMillisecond);
BENCHMARK(XmlStreamRead)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration so the ratio can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override {
        // Times come in each benchmark's own unit, here milliseconds, which the line printed by
        // main relies on. A later run of the same name replaces the earlier one.
        for (const Run &run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
};
} // namespace

int main(int argc, char **argv) {
    modClassFactory::registerFoundationClasses();
    modClassFactory::registerClass<clsBenchPoint>(QStringLiteral("clsBenchPoint"));
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys are the function names given to BENCHMARK; renaming a function means changing them
    // here too. A filter on the command line may leave out either benchmark, and then no ratio is
    // printed. The test for a time above 0 guards the division.
    const auto tagged = reporter.times.find("TaggedTextRead");
    const auto xml = reporter.times.find("XmlStreamRead");
    if (tagged != reporter.times.end() && xml != reporter.times.end() && xml->second > 0)
        std::printf("Reading %d objects: tagged text %.2f ms, XML stream reader %.2f ms, "
                    "ratio %.2f\n",
                    kItems, tagged->second, xml->second, tagged->second / xml->second);
    benchmark::Shutdown();
    return 0;
}
