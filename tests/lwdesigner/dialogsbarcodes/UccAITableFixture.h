// A small application-identifier table of its own for each test (SSCC, batch, serial, a lot
// family with digits 1 to 9 and the net weight family 3100-3105), installed as the process-wide
// table, with the preferences, a scripted message service and a scripted dialog runner.
#pragma once
#include "barcode/modBarcode.h"
#include "barcode/object/clsUccAIDB.h"
#include "barcode/object/modBarcodeClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMisc.h"
#include "foundation/modMiscObjects.h"
#include "platform/ui/HelpService.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"
#include "text/modL10.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace aifixture {
// With LW_SCREENSHOT_DIR set (tools/screenshots-barcodes) the window is saved there as a picture
// for review, under the name given; never compared.
inline void saveScreenshot(QWidget &window, const QString &name) {
    const QString folder = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(window.grab().save(folder + u'/' + name + QStringLiteral(".png")));
    }
}

inline clsUccAIRow row(const char *ai, const char *description, bool numeric, int32_t minLen,
                       int32_t maxLen, bool check, bool predefined, int32_t digitMin = 0,
                       int32_t digitMax = 9) {
    clsUccAIRow r;
    r.setAI(ai);
    r.setDescription(description);
    r.setIsDataNumeric(numeric);
    r.setMinLen(minLen);
    r.setMaxLen(maxLen);
    r.setUsesDataCheckDigit(check);
    r.setHasPredefinedLength(predefined);
    r.setDigitMin(digitMin);
    r.setDigitMax(digitMax);
    return r;
}

inline std::vector<clsUccAIRow> rows() {
    return {row("00", "SSCC", true, 18, 18, true, true),
            row("01", "GTIN", true, 14, 14, true, true),
            row("10", "BATCH/LOT", false, 1, 20, false, false),
            row("21", "SERIAL", false, 1, 20, false, false),
            row("23x", "LOT NUMBER", true, 1, 19, false, false, 1, 9),
            row("310y", "NET WEIGHT (kg)", true, 6, 6, false, true, 0, 5)};
}

class UccAITableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath("lbw.mdb");
        QString error;
        ASSERT_TRUE(clsUccAIDB::createDB(path, rows(), "test rows", &error)) << error.toStdString();
        // The barcode classes as the program registers them, with this table in place of its own.
        modBarcodeClasses::registerBarcodeClasses();
        ASSERT_TRUE(modBarcode::initializeBarcodeEncodingTables());
        modMisc::setUccAIDBMaker([path](bool &loaded) {
            auto table = std::make_shared<clsUccAIDB>();
            loaded = table->loadDB(path);
            return table;
        });
        ASSERT_TRUE(modMisc::createUccAIDB());
        ASSERT_TRUE(modMisc::createPreferences());
        modL10::installServices(); // the message texts take their values
        ui::setMessageService(messages);
        common::setDialogRunner(runner);
        ui::setContextHelp([this](int topic) { helpAsked.push_back(topic); });
    }
    void TearDown() override {
        ui::setContextHelp(nullptr);
        common::setDialogRunner(nullptr);
        ui::setMessageService(nullptr);
        modMisc::setLocalizer(nullptr);
        modMisc::releasePreferences();
        modMisc::releaseUccAIDB();
        modMisc::setUccAIDBMaker(nullptr);
    }
    QString preferredAI() const { return modMisc::getPreferences()->getAI(); }

    QTemporaryDir folder;
    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
    std::vector<int> helpAsked;
};
} // namespace aifixture
