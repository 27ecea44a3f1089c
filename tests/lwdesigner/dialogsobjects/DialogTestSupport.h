// What the property-dialog tests share: a document with the label-object classes registered,
// the designer's dialog table installed, a scripted dialog runner, the preferences, and a
// document saved to a file and read back.
#pragma once
#include "document/clsDocument.h"
#include "document/clsObject.h"
#include "platform/uiwidgets/DialogRunner.h"

#include <QDialog>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

class QLineEdit;

namespace dialogtest {
class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new empty document showing lengths in mils.
    static std::shared_ptr<clsDocument> newDocument();
    // The object at the front of the document's current layer.
    void place(const std::shared_ptr<clsObject> &object);
    clsObjectPtr frontObject(const std::shared_ptr<clsDocument> &document) const;
    // The document written to a file and read back.
    std::shared_ptr<clsDocument> saveAndReopen();
    // The next dialog shown is answered by the action.
    void answer(std::function<void(QDialog &)> action) { runner->addAnswer(std::move(action)); }
    int undoRecords() const { return document->getDocumentHistory()->getBackwardHistoryCount(); }

    QTemporaryDir folder;
    std::shared_ptr<clsDocument> document;
    std::shared_ptr<common::ScriptedDialogRunner> runner;
    std::vector<int> helpAsked;
};

// Types the text into a numeric box (ucTextbox) as a user would.
void typeInto(QWidget *numericBox, const QString &text);
void click(QDialog &dialog, const char *button);
// Types a size into the dialog's font size picker as a user would: the whole text selected,
// the size typed, Return pressed.
void typeFontSize(QDialog &dialog, const QString &points);
} // namespace dialogtest
