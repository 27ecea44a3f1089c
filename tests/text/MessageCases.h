// Tables of message and caption procedures, and the checks every table runs: the English text,
// style, title and answer of each box, and whether text and title are looked up in the store.
#pragma once
#include "platform/ui/ScriptedMessageService.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace lwtest {
struct MessageCase {
    const char *name;
    std::function<int()> call; // the procedure's answer: a question's bool, otherwise 0
    QString key;               // the English text handed to the wrapper
    QVariantList values;       // filled into the key's placeholders, in order
    int style;
    QString title; // as passed; empty means the product name
    bool localised;
    bool question; // true only on Yes
};

struct CaptionCase {
    const char *name;
    std::function<QString()> call;
    QString key;
    QVariantList values;
};

// Each placeholder "{%s}" of the text replaced by the next value, the rest removed.
QString filled(QString text, const QVariantList &values);

// Runs every case in English and with a French lookup holding a marked translation of each key
// and title, and checks what was shown and answered.
void checkMessageCases(const std::vector<MessageCase> &cases);
void checkCaptionCases(const std::vector<CaptionCase> &cases);

// Installs a lookup (language French) from English texts to translations, escaped and sorted
// as the store does; an empty list makes the lookup English again.
void loadLookup(const std::vector<std::pair<QString, QString>> &rows);

// A test whose message boxes are answered from a script; the lookup is English again after it.
class ScriptedMessages : public ::testing::Test {
protected:
    void SetUp() override { ui::setMessageService(scripted); }
    void TearDown() override {
        loadLookup({});
        ui::setMessageService(nullptr);
    }
    std::shared_ptr<ui::ScriptedMessageService> scripted =
        std::make_shared<ui::ScriptedMessageService>();
};

// Every table, for the check that the store holds every key the procedures look up.
std::vector<MessageCase> generalMessageCases();
std::vector<MessageCase> fileMessageCases();
std::vector<MessageCase> databaseMessageCases();
std::vector<MessageCase> templateMessageCases();
std::vector<CaptionCase> captionCases();
} // namespace lwtest
