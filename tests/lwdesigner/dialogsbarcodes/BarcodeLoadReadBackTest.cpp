// Loading a barcode into its dialog and reading it back changes nothing, for every code type and
// every data source; the fixed data survives whichever source is chosen.
#include "BarcodeDialogFixture.h"
#include "document/clsDocument.h"
#include "lwdesigner/dialogs/barcodes/frmBarcode.h"
#include "objects/clsVariableData.h"

#include <QListWidget>

namespace {
using barcodetest::BarcodeDialogFixture;

class LoadReadBack : public BarcodeDialogFixture,
                     public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(LoadReadBack, ReadingBackAnUntouchedDialogGivesTheBarcodeItWasGiven) {
    const auto [codeType, source] = GetParam();
    auto object = barcodeObject(codeType, source);
    place(object);
    const QString before = object->getObjectData()->writeObject();
    auto &d = prime(object);
    auto editor = object->getPropertyEditor();
    const auto working = editor->fetchCurrentObject();
    ASSERT_TRUE(working);
    ASSERT_NE(working.get(), object.get()); // the working copy, never the original
    EXPECT_EQ(working->getObjectData()->writeObject().toStdString(), before.toStdString());
    EXPECT_EQ(barcodeOf(working)->getVariableData()->getFixedInputData().toStdString(),
              fixedData(codeType).toStdString());
    // Through OK: accepted, nothing asked, the fixed data kept whatever the source.
    dialogtest::click(d, "cmdOk");
    EXPECT_TRUE(editor->isAccepted());
    EXPECT_TRUE(messages->shown().empty())
        << (messages->shown().empty() ? "" : messages->shown()[0].text.toStdString());
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getFixedInputData().toStdString(),
              fixedData(codeType).toStdString());
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getDataSource(), source);
    EXPECT_EQ(barcodeOf(object)->getVariableData()->getDBText().toStdString(), "<<Name>>");
    editor->unload();
}

// A file's angle between the quarter turns survives an OK that never touched the rotation
// picker (the canvas and the print draw it at the nearest quarter turn, and say so).
TEST_F(BarcodeDialogFixture, AnAngleBetweenQuarterTurnsSurvivesAnUntouchedOk) {
    for (const double angle : {60.0, -45.5, 330.0}) {
        SCOPED_TRACE(angle);
        auto object = barcodeObject(8); // Code 128
        barcodeOf(object)->getBarcodeProperties()->setAngle(angle);
        place(object);
        auto &d = prime(object);
        auto editor = object->getPropertyEditor();
        dialogtest::click(d, "cmdOk");
        EXPECT_TRUE(editor->isAccepted());
        EXPECT_DOUBLE_EQ(barcodeOf(object)->getBarcodeProperties()->getAngle(), angle);
        editor->unload();
    }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, int>> &param) {
    static const char *const kSources[] = {"Fixed", "Database", "Counter", "Prompt"};
    return "Code" + std::to_string(std::get<0>(param.param)) + kSources[std::get<1>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryCodeTypeAndSource, LoadReadBack,
                         ::testing::Combine(::testing::Range(0, 19), ::testing::Range(0, 4)),
                         caseName);
} // namespace
