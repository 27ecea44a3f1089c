// The small procedures lwprint relies on: unit abbreviations, splitting at a separator, appending
// to a file, looking names up in lists, and the property dialogs it never opens.
#include "foundation/modFileOperations.h"
#include "foundation/modMeasurements.h"
#include "foundation/modStringHandler.h"
#include "foundation/modUtilities.h"
#include "objects/modPropertyEditor.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks small helpers against fixed expectations: tables of inputs with their results for units,
// splitting and dialog lookups, direct calls for file appending and list searches. Much of it is
// about edge input such as empty text, stray blanks, a missing separator, a null list or a missing
// folder, where the helpers give a fallback value or do nothing. The tests share no fixture. Only
// the dialog test changes state outside itself, by installing a provider, and it clears that again
// at its end.
TEST(SharedProcedures, UnitAbbreviationsAreComparedInAnyCaseAndDefaultToInches) {
    // -1: no unit of that name (found as none; inches for the lookup with a default).
    const std::pair<const char *, int> cases[] = {
        {"ml", 0},   {"in", 1}, {"cm", 2}, {"mm", 3}, {"pt", 4},    {"pc", 5},
        {"cc", 6},   {"dd", 7}, {"ag", 8}, {"dm", 9}, {"tw", 10},   {"hm", 11},
        {" mm ", 3}, {"MM", 3}, {"Cm", 2}, {"", -1},  {"mils", -1}, {"m m", -1},
    };
    // Both lookups run on each row. For "mils" (-1) the first must give 1, inches, while the
    // second must give an empty optional, which value_or turns into -1. Blanks around a name are
    // ignored, but a blank inside is not: " mm " is 3, "m m" is unknown.
    for (const auto &[text, code] : cases) {
        EXPECT_EQ(modMeasurements::getMeasuringUnitForCaption(text), code < 0 ? 1 : code) << text;
        EXPECT_EQ(modMeasurements::findMeasuringUnitForCaption(text).value_or(-1), code) << text;
    }
}

TEST(SharedProcedures, TextIsSplitAtTheFirstSeparatorWithoutTrimming) {
    struct SplitCase {
        const char *text, *separator, *before, *after;
    };
    // Without a separator the whole text counts as the part after it: "0.05" gives "" and "0.05".
    // An empty first part therefore doesn't tell whether the separator was missing or came first,
    // as in "-3".
    const SplitCase cases[] = {
        {"0.05 mm", " ", "0.05", "mm"},
        {"0.05", " ", "", "0.05"},
        {"2-3", "-", "2", "3"},
        {"3-", "-", "3", ""},
        {"-3", "-", "", "3"},
        {"a--b", "-", "a", "-b"},
        {"", "-", "", ""},
        {" a b ", " ", "", "a b "},
    };
    for (const SplitCase &c : cases) {
        EXPECT_EQ(modStringHandler::getTextBefore(c.text, c.separator), c.before) << c.text;
        EXPECT_EQ(modStringHandler::getTextAfter(c.text, c.separator), c.after) << c.text;
    }
}

TEST(SharedProcedures, AppendingAddsToTheEndAndNothingLeavesAMissingFileMissing) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/log.txt";
    // Has to run before the other appends: only while the file doesn't exist yet can it show that
    // empty data creates none.
    modFileOperations::appendToFile(path, QByteArray());
    EXPECT_FALSE(QFile::exists(path));
    modFileOperations::appendToFile(path, "first\r\n");
    modFileOperations::appendToFile(path, "second\r\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "first\r\nsecond\r\n");
    modFileOperations::appendToFile(dir.path() + "/none/log.txt", "x"); // silently nothing
    // The missing parent folder is not created either.
    EXPECT_FALSE(QFile::exists(dir.path() + "/none"));
}

TEST(SharedProcedures, KeysAndMembersAreFoundTrimmedInAnyCase) {
    const QStringList keys = {"copies", "printer"};
    EXPECT_TRUE(modUtilities::isKeyInCollection(" COPIES ", &keys));
    // A name of blanks only matches no key.
    EXPECT_FALSE(modUtilities::isKeyInCollection("   ", &keys));
    EXPECT_FALSE(modUtilities::isKeyInCollection("pages", &keys));
    EXPECT_FALSE(modUtilities::isKeyInCollection("copies", nullptr));

    // Positions count from 1, and 0 means not found. " TRAY 1" equals both the first and the third
    // member, so 1 shows that the search stops at the first.
    const QStringList bins = {"Tray 1", " Tray 2", "tray 1"};
    EXPECT_EQ(modUtilities::getIndexInCollection(" TRAY 1", &bins), 1); // the first equal one
    EXPECT_EQ(modUtilities::getIndexInCollection("Tray 2", &bins), 0);  // members keep blanks
    EXPECT_EQ(modUtilities::getIndexInCollection("", &bins), 0);
    EXPECT_EQ(modUtilities::getIndexInCollection("Tray 1", nullptr), 0);
}

TEST(SharedProcedures, PropertyDialogsComeOnlyFromAnInstalledProvider) {
    using namespace modPropertyEditor;
    // Each getter is paired with the editor it must ask for. The enum values also index the
    // dialogs array below, which is as long as this table, so they must stay within 0 to 14.
    const std::pair<std::shared_ptr<IPropertyEditor> (*)(), Editor> lookups[] = {
        {getBarcode2dPropertyEditor, Editor::Barcode2d},
        {getBarcodePropertyEditor, Editor::Barcode},
        {getObjectGroupPropertyEditor, Editor::ObjectGroup},
        {getLinePropertyEditor, Editor::Line},
        {getRectanglePropertyEditor, Editor::Rectangle},
        {getImagePropertyEditor, Editor::Image},
        {getEllipsePropertyEditor, Editor::Ellipse},
        {getTextPropertyEditor, Editor::Text},
        {getCounterPropertyEditor, Editor::Counter},
        {getDatePropertyEditor, Editor::Date},
        {getTimePropertyEditor, Editor::Time},
        {getDBPicturePropertyEditor, Editor::DBPicture},
        {getPromptedImagePropertyEditor, Editor::PromptedImage},
        {getPromptedTextPropertyEditor, Editor::PromptedText},
        {getDBFieldPropertyEditor, Editor::DBField},
    };
    // lwprint installs none: no object has a dialog there.
    for (const auto &[lookup, editor] : lookups) EXPECT_EQ(lookup(), nullptr);

    struct Dialog : IPropertyEditor {
        void setOriginalObject(std::shared_ptr<clsObject> &) override {}
        std::shared_ptr<clsObject> getOriginalObject() const override { return nullptr; }
        std::shared_ptr<clsObject> fetchCurrentObject() override { return nullptr; }
        void setDocument(std::shared_ptr<clsDocument>) override {}
        std::shared_ptr<clsDocument> getDocument() const override { return nullptr; }
        void hideApply(bool) override {}
        bool isAccepted() const override { return false; }
        void setAccepted(bool) override {}
        void show() override {}
    };
    std::shared_ptr<IPropertyEditor> dialogs[std::size(lookups)];
    // One separate object per editor, so a getter asking for the wrong editor returns a different
    // pointer and fails.
    for (auto &dialog : dialogs) dialog = std::make_shared<Dialog>();
    setProvider([&](Editor editor) { return dialogs[static_cast<int>(editor)]; });
    for (const auto &[lookup, editor] : lookups)
        EXPECT_EQ(lookup(), dialogs[static_cast<int>(editor)]) << static_cast<int>(editor);
    // The provider holds a reference to the local dialogs array, so it must be gone before the
    // test returns.
    setProvider(nullptr);
}
