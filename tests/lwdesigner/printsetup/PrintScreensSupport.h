// What the tests of the printing screens share: scripted dialogs and messages, preferences, the
// document classes, and the printers of the private CUPS server ("Virtual" the default, "Raw",
// "Thermal") with the built-in PDF printer.
#pragma once
#include "document/clsDocument.h"
#include "platform/ui/ScriptedMessageService.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QDialog>
#include <QPoint>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

class QWidget;

namespace printui {
class PrintScreens : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The texts of the messages shown since the last call.
    QStringList takeMessages();
    // Answers the next dialog shown (as its class) with the given steps.
    template <class Dialog, class Steps> void answer(Steps steps) {
        runner->addAnswer([steps](QDialog &shown) {
            auto *dialog = dynamic_cast<Dialog *>(&shown);
            ASSERT_TRUE(dialog) << shown.objectName().toStdString();
            steps(*dialog);
        });
    }

    std::shared_ptr<ui::ScriptedMessageService> messages =
        std::make_shared<ui::ScriptedMessageService>();
    std::shared_ptr<common::ScriptedDialogRunner> runner =
        std::make_shared<common::ScriptedDialogRunner>();
};

// A sheet of rows x columns labels of 1000 x 500 mils, 250 mils apart, with margins of 500
// (left) and 1000 (top) on a page of 4500 x 3000 mils (so 3 x 2 fills it but for the margins).
std::shared_ptr<clsDocument> sheetDocument(int32_t rows, int32_t columns,
                                           const QString &printerName = QString());

// Mouse input as a user gives it, on the widget's own pixels.
void press(QWidget *widget, QPoint point);
void dragTo(QWidget *widget, QPoint point);
void release(QWidget *widget, QPoint point);

// Adds a queue to the private server that lists as a printer until removed.
bool addQueue(const QString &name);
bool removeQueue(const QString &name);
} // namespace printui
