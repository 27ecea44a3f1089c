// The page set-up of a document: its label stock and group, its record and the two older
// layouts, paper sizes and reloading the stock from the library.
#include "DocumentTestSupport.h"
#include "TestSupport.h"
#include "document/clsPageSettings.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {
// An R5 page set-up of the keys given (pound-tagged as those files wrote them) and shapes.
QString r5(std::initializer_list<std::pair<const char *, const char *>> keys,
           const QString &shapes = QString()) {
    QString text;
    // The multi-argument arg() fills both %1 marks and %2 in one pass, so PSDTYP with "1" gives
    // <#PSDTYP#>1<##PSDTYP##>, and a percent sign inside a value would not be substituted again.
    for (const auto &[key, value] : keys)
        text += QStringLiteral("<#%1#>%2<##%1##>\r\n").arg(key, value);
    return text + shapes;
}

// The announced number is passed separately from the shapes themselves, which lets a case announce
// a wrong one.
QString count(int n) {
    return QStringLiteral("<NumberOfShapes>%1</NumberOfShapes>\r\n").arg(n);
}

QString shape(const char *bounds, int type, int mode, const char *roundness = "0") {
    // The values are chained in placeholder order, which differs from the parameter order: the
    // roundness fills %3 before the mode fills %4.
    return QStringLiteral("<ClipShape><#COORDI#>%1<##COORDI##><ShapeType>%2</ShapeType>"
                          "<Roundness>%3</Roundness><CombineMode>%4</CombineMode></ClipShape>")
        .arg(bounds)
        .arg(type)
        .arg(roundness)
        .arg(mode);
}

class LibraryScope {
public:
    explicit LibraryScope(QStringList *asked) {
        clsPageSettings::setTemplateLibrary(
            {.isProductPresent =
                 [asked](int32_t base, const QString &product) {
                     *asked << QStringLiteral("%1:%2").arg(base).arg(product);
                     // Every product but "Unknown" counts as present; the query is logged either
                     // way.
                     return product != "Unknown";
                 },
             .getLabelData =
                 [](int32_t base, const QString &product) {
                     auto stock = std::make_shared<clsTemplateInfo>();
                     // The stock handed back carries the name asked for, so a later reload still
                     // looks up the same product.
                     stock->setProductName(product);
                     // The row count reveals which base was asked: 7 rows for base 1, 5 for any
                     // other.
                     stock->setRows(base == 1 ? 7 : 5);
                     return stock;
                 }});
    }
    // Puts an empty library back, so that no later test calls into a list that is gone.
    ~LibraryScope() { clsPageSettings::setTemplateLibrary({}); }
};
} // namespace

TEST(PageSettings, TheDocumentIsTheSizeOfTheLabelOutline) {
    clsPageSettings settings;
    EXPECT_EQ(settings.getDocumentGroup(), "Label");
    EXPECT_EQ(boxText(settings.getBoundingBox().get()), "0,0,3500,2000");
    // Both values lie exactly halfway and go to the even neighbour: 1000.5 down to 1000, 2001.5 up
    // to 2002.
    settings.setDocumentDimensions(1000.5, 2001.5);
    EXPECT_EQ(settings.getDocumentWidth(), 1000);
    EXPECT_EQ(settings.getDocumentHeight(), 2002);
    settings.getTemplateInfo()->setRows(4);
    settings.getTemplateInfo()->setColumns(3);
    EXPECT_EQ(settings.getLabelsPerPage(), 12);
    // 1048576 rows times 4096 columns is 4294967296, more than 32 bits hold; the expected count is
    // then 0.
    settings.getTemplateInfo()->setRows(1 << 20);
    settings.getTemplateInfo()->setColumns(1 << 12);
    EXPECT_EQ(settings.getLabelsPerPage(), 0);

    // The stock is copied in, not shared.
    clsTemplateInfo stock;
    stock.setPageWidth(4000);
    settings.setTemplateInfo(&stock);
    stock.setPageWidth(5000);
    EXPECT_EQ(settings.getPageWidth(), 4000);
    // A null stock brings back the default page width of 8500 rather than leaving the 4000 set
    // before.
    settings.setTemplateInfo(nullptr);
    EXPECT_EQ(settings.getPageWidth(), 8500);
}

TEST(PageSettings, TheRecordRoundTripsWithTheStockAndItsClipObjects) {
    clsPageSettings settings;
    settings.setDocumentGroup("Custom Templates");
    settings.getTemplateInfo()->setProductName("Disc");
    settings.getTemplateInfo()->getOutlineObject()->setLabelShapeType(2);
    const QString text = settings.writeObject();
    // Pins the order of the record: the group comes first, then the stock, which opens with its
    // clip objects.
    EXPECT_TRUE(text.startsWith("<PageSettings><DocumentGroup>Custom Templates</DocumentGroup>\r\n"
                                "<TemplateInfo><CollObj>"));
    clsPageSettings read;
    read.readObject(text);
    // Writing the read settings again and comparing the texts covers the whole record without
    // naming its fields.
    EXPECT_EQ(read.writeObject(), text);
    EXPECT_EQ(read.getTemplateInfo()->getOutlineObject()->getObjectType(), 2);

    clsPageSettings copy;
    copy.assignObject(settings);
    EXPECT_EQ(copy.writeObject(), text);
    // Without its group the record reads an empty one.
    clsPageSettings groupless;
    // Only the stock's part is given. A new object starts with "Label", so the empty group shows
    // that reading replaced it.
    groupless.readObject(settings.getTemplateInfo()->writeObject());
    EXPECT_EQ(groupless.getDocumentGroup(), "");
}

TEST(PageSettings, PaperNumbersAreLookedUpInTheStandardTableFirst) {
    struct Case {
        int32_t paper;
        double width, height;
    };
    // Sizes are in thousandths of an inch, so millimetres are divided by 25.4 and multiplied by
    // 1000: 297 mm gives 11692.9.
    const Case cases[] = {
        {1, 8500, 11000},      // Letter
        {5, 8500, 14000},      // Legal
        {8, 11692.9, 16535.4}, // A3, 297 x 420 mm
        {0, 8500, 11000},      // no paper: Letter
        {9999, 8500, 11000},   // a number neither the table nor the printer knows
    };
    for (const Case &c : cases) {
        double width = 0, height = 0;
        clsPageSettings::getPaperSize(c.paper, width, height);
        EXPECT_NEAR(width, c.width, 0.5) << c.paper;
        EXPECT_NEAR(height, c.height, 0.5) << c.paper;
    }
    double width = 0, height = 0;
    clsPageSettings::getPaperSize(9, width, height); // A4, 210 x 297 mm
    EXPECT_NEAR(width, 8267.7, 0.1);
    EXPECT_NEAR(height, 11692.9, 0.1);
}

TEST(PageSettings, TheR5LayoutIsReadWithItsGroupsPapersAndShapes) {
    struct Case {
        const char *name;
        QString text;
        const char *group;
        double pageWidth, pageHeight;
    };
    // With 300 dots per inch, 1200 by 600 dots make 4000 by 2000. Paper 5 is 8500 by 14000, and
    // orientation 2 swaps the two sides.
    const Case cases[] = {
        {"envelope: the page is the label",
         r5({{"PSDPI", "300"}, {"PSDW", "1200"}, {"PSDH", "600"}, {"PSDTYP", "1"}}), "Envelope",
         4000, 2000},
        {"business cards", r5({{"PSDTYP", "0"}, {"PSPSZ", "5"}}), "Business Card", 8500, 14000},
        {"labels", r5({{"PSDTYP", "2"}}), "Label", 8500, 11000},
        {"another number", r5({{"PSDTYP", "7"}}), "Label", 8500, 11000},
        {"a negative number", r5({{"PSDTYP", "-1"}}), "Label", 8500, 11000},
        {"landscape turns the paper", r5({{"PSPO", "2"}, {"PSPSZ", "5"}, {"PSDTYP", "2"}}), "Label",
         14000, 8500},
        {"an empty group keeps the one there was", r5({{"PSDTYP", ""}}), "before", 8500, 11000},
        {"a group that is no number keeps it too", r5({{"PSDTYP", "cards"}}), "before", 8500,
         11000},
    };
    for (const Case &c : cases) {
        clsPageSettings settings;
        // No group number yields "before", so a group that was kept can be told from one that was
        // set to "Label".
        settings.setDocumentGroup("before");
        // readBlock rewrites the text it is given, so it gets a copy and the case stays unchanged.
        QString text = c.text;
        settings.readBlock(text);
        EXPECT_EQ(settings.getDocumentGroup(), c.group) << c.name;
        EXPECT_DOUBLE_EQ(settings.getPageWidth(), c.pageWidth) << c.name;
        EXPECT_DOUBLE_EQ(settings.getPageHeight(), c.pageHeight) << c.name;
        // The keys are renamed in the caller's text.
        EXPECT_FALSE(text.contains("<#PS")) << c.name;
    }
}

TEST(PageSettings, R5ShapesAreReadOnlyWhenTheirCountIsRight) {
    // Dots of 300 per inch; the label 600 x 300 dots.
    const auto label = [](const QString &shapes) {
        return r5({{"PSDPI", "300"}, {"PSDW", "600"}, {"PSDH", "300"}}, shapes);
    };
    // The two shapes differ in type and roundness, so the outline's values tell which one it came
    // from.
    const QString two = shape("300|600|0|0", 1, 5, "50") + shape("60|90|30|30", 2, 4);
    struct Case {
        const char *name;
        QString text;
        const char *outline;
        int32_t count, rounding, type;
    };
    // The outline's size matches the label's, 600 by 300 dots at 300 per inch being 2000 by 1000,
    // while the second shape's offset of 30 dots becomes 100. A roundness of 50 is half of the
    // shorter side, 1000, hence 500. Where the count is wrong or absent, one plain outline with
    // rounding 0 remains.
    const Case cases[] = {
        {"two shapes, the last of the text is the outline", label(count(2) + two),
         "100,100,2000,1000", 2, 0, 2},
        {"a corner of half the shorter side", label(count(1) + shape("300|600|0|0", 1, 5, "50")),
         "0,0,2000,1000", 1, 500, 1},
        {"three shapes announced as two", label(count(2) + two + shape("1|1|1|1", 1, 2)),
         "0,0,2000,1000", 1, 0, 1},
        {"no count keeps the outline there was", label(two), "0,0,2000,1000", 1, 0, 1},
    };
    for (const Case &c : cases) {
        clsPageSettings settings;
        settings.readObject(c.text);
        const auto clips = settings.getTemplateInfo()->getClipObjects();
        EXPECT_EQ(clips->getNumberOfObjects(), c.count) << c.name;
        const auto outline = clips->getObjectItem(1);
        EXPECT_EQ(outline->getObjectType(), c.type) << c.name;
        EXPECT_EQ(boxText(*outline), c.outline) << c.name;
        // The rounding column is compared for type 1 only; an outline of another type is expected
        // to answer 100, whatever its case lists.
        EXPECT_EQ(outline->getLabelRDW(), c.type == 1 ? c.rounding : 100) << c.name;
    }
    // Shapes in dots without a resolution cannot be placed: reported, and the label keeps an
    // outline.
    clearReports();
    clsPageSettings settings;
    // The count is right here, so the absent resolution is the only reason left for the report.
    settings.readObject(count(1) + shape("300|600|0|0", 1, 5));
    EXPECT_EQ(reportedNames(), QStringList{"readClipRegionVerR5"});
    EXPECT_EQ(settings.getTemplateInfo()->getClipObjects()->getNumberOfObjects(), 1);
}

TEST(PageSettings, TheOldestLayoutGivesTheLabelSizeInItsUnit) {
    struct Case {
        const char *size;
        const char *type;
        double width, height;
        const char *group;
    };
    // The height comes before the width, then the unit and the resolution. 600 and 900 dots at 300
    // per inch give 2000 high and 3000 wide; 50.8 and 101.6 mm are 2 and 4 inches. Without a
    // resolution the default 3500 by 2000 stays.
    const Case cases[] = {
        {"600|900|0|300", "1", 3000, 2000, "Envelope"},
        {"50.8|101.6|3|0", "0", 4000, 2000, "Business Card"}, // millimetres
        {"600|900|0|0", "", 3500, 2000, "Label"},             // dots without a resolution
    };
    for (const Case &c : cases) {
        clsPageSettings settings;
        QString text = QStringLiteral("<#DOCSIZE#>%1<##DOCSIZE##><#DOCType#>%2<##DOCType##>")
                           .arg(c.size, c.type);
        settings.readOldDOCSettings(text);
        EXPECT_EQ(settings.getDocumentWidth(), c.width) << c.size;
        EXPECT_EQ(settings.getDocumentHeight(), c.height) << c.size;
        EXPECT_EQ(settings.getDocumentGroup(), c.group) << c.size;
        // The old size key is replaced by the newer one in the caller's own text.
        EXPECT_TRUE(text.contains("<DocumentSize>")) << c.size;
    }
}

TEST(PageSettings, TheStockIsReloadedFromItsLibrary) {
    clsPageSettings settings;
    settings.getTemplateInfo()->setProductName("Avery 5160");
    settings.resetDefaults(); // no library: nothing changes
    EXPECT_EQ(settings.getTemplateInfo()->getRows(), 1);

    QStringList asked;
    // Declared after the list it logs to, so it is destroyed first and the callbacks' pointer
    // stays valid throughout.
    LibraryScope library(&asked);
    // The group is still "Label" here, which asks base 0 and so gets 5 rows; "Custom Templates"
    // below asks base 1 and gets 7.
    settings.resetDefaults();
    EXPECT_EQ(settings.getTemplateInfo()->getRows(), 5);
    settings.setDocumentGroup("Custom Templates");
    settings.resetDefaults();
    EXPECT_EQ(settings.getTemplateInfo()->getRows(), 7);
    EXPECT_EQ(settings.getDocumentGroup(), "Custom Templates");
    settings.getTemplateInfo()->setProductName("Unknown");
    // Neither base hands out 2 rows, so finding 2 after the reset shows that a product the library
    // lacks leaves the stock alone.
    settings.getTemplateInfo()->setRows(2);
    settings.resetDefaults();
    EXPECT_EQ(settings.getTemplateInfo()->getRows(), 2);
    // Three entries for four resets: the first ran before there was a library, and the others
    // asked once each.
    EXPECT_EQ(asked, QStringList({"0:Avery 5160", "1:Avery 5160", "1:Unknown"}));
}
