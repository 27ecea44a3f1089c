/*
 * Checks which data types are offered for a field type under each numeric kind of data source, and
 * which field types a kind offers at all. The first test calls the list functions directly with a
 * table of expected answers. The second also passes a list box through the fill functions, so that
 * stale entries, an empty result and the initial selection are covered, and ends with the
 * captions.
 */
#include "ListFixtures.h"
#include "database/modDBFieldTypes.h"

#include <gtest/gtest.h>

using namespace modDBDataTypes;

TEST(FieldTypesOffered, OffersOfTheFileKinds) {
    struct Offer {
        int32_t kind;
        const char *fieldType;
        // Compared as a QStringList, so the order of the names counts as well as their presence.
        QStringList dataTypes;
    };
    // A known field type without data types, such as Binary Data for kind 2, gives an empty list,
    // and so does kind 6; an unknown field type for kind 1 gives the single entry "Unknown
    // Format".
    const Offer offers[] = {
        {1, "Text", {"VarWChar", "LongVarWChar"}},
        {1,
         "Number",
         {"Integer", "Currency", "SmallInt", "Single", "Double", "Numeric", "UnsignedTinyInt"}},
        {1, "Date/Time", {"Date"}},
        {1, "Image Data", {"LongVarBinary", "VarBinary", "Binary"}},
        {1,
         "Barcode",
         {"VarWChar", "LongVarWChar", "Integer", "Currency", "Single", "Double", "Numeric"}},
        {2, "Text", {"VarChar"}},
        {2, "Number", {"Currency", "Double"}},
        {2, "Date/Time", {"DBTimeStamp"}},
        {2, "Binary Data", {}},
        {2, "Barcode", {"VarChar", "Currency", "Double"}},
        {3, "Image Path", {"VarChar", "LongVarChar"}},
        {3, "Number", {"Integer", "Currency", "SmallInt", "Single", "Double", "UnsignedTinyInt"}},
        {3, "Boolean", {"Boolean"}},
        {3, "Barcode", {"VarChar", "LongVarChar", "Integer", "Currency", "Single", "Double"}},
        {4, "Number", {"Double"}},
        {4, "Date/Time", {"DBDate"}},
        {4, "Image Data", {"LongVarBinary"}},
        {5, "Text", {"Char", "LongVarChar"}},
        {5, "Number", {"Integer", "Currency", "Double", "Numeric"}},
        {5, "Date/Time", {"DBDate", "DBTimeStamp"}},
        {5, "Barcode", {"Char", "LongVarChar", "Integer", "Currency", "Double", "Numeric"}},
        {1, "Memo", {"Unknown Format"}},
        {6, "Text", {}},
    };
    for (const Offer &o : offers)
        EXPECT_EQ(getFieldsOfType(o.kind, QString::fromLatin1(o.fieldType)), o.dataTypes)
            << o.kind << " " << o.fieldType;
    EXPECT_EQ(getNumberDataTypes(8).size(), 14);
}

TEST(FieldTypesOffered, FieldTypesByKindAndTheirCaptions) {
    const QStringList all{"Text",       "Number",     "Boolean",     "Date/Time",
                          "Image Data", "Image Path", "Binary Data", "Barcode"};
    for (int32_t kind : {0, 1, 4, 5, 7, 8, 9, 10})
        EXPECT_EQ(getAvailableFieldTypes(kind), all) << kind;
    // Kinds 2 and 3 lose both Image Data and Binary Data but keep Image Path.
    const QStringList withoutBinary{"Text",      "Number",     "Boolean",
                                    "Date/Time", "Image Path", "Barcode"};
    for (int32_t kind : {2, 3}) EXPECT_EQ(getAvailableFieldTypes(kind), withoutBinary) << kind;
    for (int32_t kind : {6, 11, -1}) EXPECT_TRUE(getAvailableFieldTypes(kind).isEmpty()) << kind;

    // Starts with an entry so that a fill with nothing to offer must still empty the box.
    lwtest::ListBox box({"stale"});
    fillBoxWithAvailableFieldTypes(&box, 6);
    EXPECT_EQ(box.listCount(), 0);
    fillBoxWithFieldsOfType(&box, "Number", 2);
    EXPECT_EQ(box.listCount(), 2);
    EXPECT_EQ(box.listIndex(), 0);

    EXPECT_EQ(getFieldTypeCaption("Boolean"), "A true or false value.");
    EXPECT_EQ(getFieldTypeCaption("Memo"), "Memo is not supported.");
}
