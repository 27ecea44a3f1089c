// Document settings, with their ruler and grid records.
#include "DocumentTestSupport.h"
#include "document/clsDocumentSettings.h"
#include "graphics/modColor.h"

#include <gtest/gtest.h>

namespace {
// Wraps inner elements in the outer tag with the CRLF ending that writeObject also produces, so a
// case lists just the keys it cares about.
QString settingsRecord(const QString &inside) {
    return QStringLiteral("<DocumentSettings>") + inside +
           QStringLiteral("</DocumentSettings>\r\n");
}
} // namespace

// The whole string is compared, so element order, line ends and the blank line after each nested
// record are all fixed. The ruler and grid records bring their own CRLF and the outer record adds
// another. The grid colour is written in decimal: 0xC0C0C0 is 12632256.
TEST(DocumentSettings, ANewDocumentsRecordIsWrittenExactly) {
    clsDocumentSettings settings;
    EXPECT_EQ(settings.writeObject(),
              "<DocumentSettings><DisplayUnit>1</DisplayUnit>\r\n"
              "<LockObjects>False</LockObjects>\r\n"
              "<RulerSettings><RulerVisibility>True</RulerVisibility>\r\n</RulerSettings>\r\n\r\n"
              "<GridSettings><GridSize>100</GridSize>\r\n<GridColor>12632256</GridColor>\r\n"
              "<GridStyle>1</GridStyle>\r\n<GridVisibility>True</GridVisibility>\r\n"
              "</GridSettings>\r\n\r\n"
              "<DoubleSided>False</DoubleSided>\r\n<PASSWORD></PASSWORD>\r\n"
              "</DocumentSettings>\r\n");
}

// Each value set here differs from what a new object writes, so a key that was not written or not
// read back would show as a default.
TEST(DocumentSettings, EveryValueRoundTripsAndAPasswordKeepsItsAngleBrackets) {
    clsDocumentSettings settings;
    settings.setDisplayUnit(3);
    settings.setLockObjects(true);
    settings.getRulerSettings()->setVisibility(false);
    settings.getGridSettings()->setGridSize(50);
    settings.getGridSettings()->setGridColor(0x123456);
    settings.getGridSettings()->setGridStyle(2);
    settings.getGridSettings()->setGridVisibility(false);
    settings.setDoubleSided(true);
    settings.setPassword("<secret>");
    const QString text = settings.writeObject();
    // The brackets are escaped in upper case, which keeps the password's text from looking like a
    // tag when the record is searched for its keys.
    EXPECT_TRUE(text.contains("<PASSWORD>&LT;secret&GT;</PASSWORD>"));
    clsDocumentSettings read;
    ASSERT_TRUE(read.readObject(text));
    EXPECT_EQ(read.getDisplayUnit(), 3);
    EXPECT_TRUE(read.getLockObjects());
    EXPECT_FALSE(read.getRulerSettings()->getVisibility());
    EXPECT_EQ(read.getGridSettings()->getGridSize(), 50);
    EXPECT_EQ(read.getGridSettings()->getGridColor(), 0x123456);
    EXPECT_EQ(read.getGridSettings()->getGridStyle(), 2);
    EXPECT_FALSE(read.getGridSettings()->getGridVisibility());
    EXPECT_TRUE(read.getDoubleSided());
    EXPECT_EQ(read.getPassword(), "<secret>");
    // Writing the object that was read must give the same text, so escaping is undone once on
    // reading and applied once on writing.
    EXPECT_EQ(read.writeObject(), text);
}

TEST(DocumentSettings, MissingKeysAndTheGridRule) {
    struct Case {
        const char *inside;
        int32_t unit, gridSize, gridColor;
        bool ruler;
    };
    // The grid is replaced only when GridSize is present and not zero. Size 0 with colour 1
    // therefore leaves 77 and 0x445566 alone, while size 50 without a colour takes effect and the
    // colour becomes 0. A unit of 2.5 is read as 2, and lower-case "false" is accepted although
    // the writer uses "False".
    const Case cases[] = {
        {"", 0, 77, 0x445566, true}, // no DisplayUnit: mils; no GridSize: the grid stays
        {"<GridSize>0</GridSize>\r\n<GridColor>1</GridColor>\r\n", 0, 77, 0x445566, true},
        {"<GridSize>50</GridSize>\r\n", 0, 50, 0, true}, // no colour: black
        {"<DisplayUnit>2.5</DisplayUnit>\r\n<RulerVisibility>false</RulerVisibility>\r\n", 2, 77,
         0x445566, false},
    };
    for (const Case &c : cases) {
        clsDocumentSettings settings;
        // 77 and 0x445566 are neither the defaults nor values in the records, so a kept grid can
        // be told from a reset or a freshly read one.
        settings.getGridSettings()->setGridSize(77);
        settings.getGridSettings()->setGridColor(0x445566);
        settings.readObject(settingsRecord(QString::fromLatin1(c.inside)));
        // A missing DisplayUnit gives 0, not the 1 a new object starts with, so reading an empty
        // record is not the same as a reset.
        EXPECT_EQ(settings.getDisplayUnit(), c.unit) << c.inside;
        EXPECT_EQ(settings.getGridSettings()->getGridSize(), c.gridSize) << c.inside;
        EXPECT_EQ(settings.getGridSettings()->getGridColor(), c.gridColor) << c.inside;
        EXPECT_EQ(settings.getRulerSettings()->getVisibility(), c.ruler) << c.inside;
        EXPECT_FALSE(settings.getDoubleSided());
        EXPECT_EQ(settings.getPassword(), "");
    }
}

TEST(DocumentSettings, TheOlderFormsAreRead) {
    struct Case {
        const char *text;
        int32_t unit;
        bool ruler;
    };
    // The unit is the third field of DOCSIZE: "3500|2000|3" gives 3, while a missing or zero field
    // gives 1. Without a DOCFrul key the ruler stays visible.
    const Case docProp[] = {
        {"<#DOCSIZE#>3500|2000|3<##DOCSIZE##>\r\n<#DOCFrul#>False<##DOCFrul##>\r\n", 3, false},
        {"<#DOCSIZE#>3500|2000<##DOCSIZE##>\r\n", 1, true}, // fewer than three fields: inches
        {"<#DOCSIZE#>3500|2000|0<##DOCSIZE##>\r\n", 1, true},
    };
    for (const Case &c : docProp) {
        clsDocumentSettings settings;
        // The lock is set first because this form carries no key for it; a reader that reset the
        // object would turn it off.
        settings.setLockObjects(true);
        // Each row needs its own named string, since the reader takes the text by reference and
        // changes it.
        QString text = QString::fromLatin1(c.text);
        settings.readOldDOCSettings(text);
        EXPECT_EQ(settings.getDisplayUnit(), c.unit) << c.text;
        EXPECT_EQ(settings.getRulerSettings()->getVisibility(), c.ruler) << c.text;
        EXPECT_TRUE(settings.getLockObjects());       // untouched
        EXPECT_TRUE(text.contains("<DocumentSize>")); // the caller's text is rewritten
    }
    clsDocumentSettings r5;
    QString text = "<#PSDSM#>6<##PSDSM##><#DLO#>True<##DLO##><#DRV#>False<##DRV##>";
    r5.readObjectVerR5(text);
    EXPECT_EQ(r5.getDisplayUnit(), 6);
    EXPECT_TRUE(r5.getLockObjects());
    EXPECT_FALSE(r5.getRulerSettings()->getVisibility());
    // The same object is read into again, so its unit is 6 beforehand. Ending at 1 shows that zero
    // is turned into 1 and not merely ignored.
    QString zero = "<#PSDSM#>0<##PSDSM##>";
    r5.readObjectVerR5(zero);
    EXPECT_EQ(r5.getDisplayUnit(), 1);
}

TEST(DocumentSettings, TheReservedColourIsWrittenAsItsReplacement) {
    clsDocumentSettings settings;
    settings.getGridSettings()->setGridColor(modColor::reservedColor);
    const QString expected =
        QStringLiteral("<GridColor>%1</GridColor>").arg(modColor::replacementColor);
    // If the two constants were equal, the check below would pass without any replacement taking
    // place.
    EXPECT_NE(modColor::reservedColor, modColor::replacementColor);
    EXPECT_TRUE(settings.writeObject().contains(expected));
}

TEST(DocumentSettings, CopiesAndResets) {
    clsDocumentSettings source;
    source.setDisplayUnit(4);
    source.setPassword("pw");
    source.getGridSettings()->setGridSize(25);
    clsDocumentSettings copy;
    copy.assignObject(source);
    EXPECT_EQ(copy.writeObject(), source.writeObject());
    // The grid must be a separate object, otherwise a later change to the copy would also alter
    // the source.
    EXPECT_NE(copy.getGridSettings(), source.getGridSettings());

    // The setter takes its argument by reference and stores a new object in it when it is empty,
    // so a named variable is needed.
    std::shared_ptr<clsGridSettings> none;
    copy.setGridSettings(none); // back to the preference defaults
    ASSERT_TRUE(none);
    // The copy held 25 from the source until now, so 100 can come only from the reset.
    EXPECT_EQ(copy.getGridSettings()->getGridSize(), 100);
    EXPECT_EQ(copy.getGridSettings()->getGridColor(), 0xC0C0C0);
    std::shared_ptr<clsRulerSettings> ruler = std::make_shared<clsRulerSettings>();
    ruler->setVisibility(false);
    copy.setRulerSettings(ruler);
    EXPECT_FALSE(copy.getRulerSettings()->getVisibility());
    // The ruler's values are copied into the document's own object; the caller's pointer is not
    // kept.
    EXPECT_NE(copy.getRulerSettings(), ruler);
}
