/*
 * Runs tables of message and caption cases against a scripted message service, which records the
 * boxes shown and returns queued answers. Each case runs first with an empty English lookup and
 * then with one in which its text carries the prefix "FR ", so a text that is looked up can be
 * told from one that is not. loadLookup replaces the installed tables as a whole, so each pass
 * loads its own, and both checks end in English.
 */
#include "MessageCases.h"

#include "platform/ui/ScriptedMessageService.h"
#include "text/modL10.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace lwtest {
namespace {
const QString kCrLf = QStringLiteral("\r\n");
QString marked(const QString &text) {
    return QStringLiteral("FR ") + text;
}

// Every test of this program runs with the text library's services installed, as both programs do.
class InstalledServices : public ::testing::Environment {
public:
    void SetUp() override { modL10::installServices(); }
};
// GoogleTest takes ownership of the environment and deletes it. Initialising this constant
// registers it before the tests run.
[[maybe_unused]] const auto *const kServices =
    ::testing::AddGlobalTestEnvironment(new InstalledServices);
} // namespace

// With the single value 3, "Page {%s} of {%s}" becomes "Page 3 of ": the loop ends after one round
// and the leftover placeholder is removed.
QString filled(QString text, const QVariantList &values) {
    for (const QVariant &v : values) {
        const qsizetype at = text.indexOf(QLatin1String("{%s}"));
        if (at < 0) break;
        text.replace(at, 4, v.toString());
    }
    return text.remove(QLatin1String("{%s}"));
}

void loadLookup(const std::vector<std::pair<QString, QString>> &rows) {
    std::vector<std::pair<QString, QString>> escaped;
    for (const auto &[english, translation] : rows) {
        QString t = translation;
        escaped.emplace_back(modL10::escapeL10Key(english),
                             t.replace(kCrLf, QStringLiteral("{\\n}")));
    }
    // The lookup searches the keys by halving, so they must be in the order of its own comparison.
    std::sort(escaped.begin(), escaped.end(), [](const auto &a, const auto &b) {
        return modL10::compareKeys(a.first, b.first) < 0;
    });
    // std::unique compares neighbours, so it must follow the sort. Of equal keys one row stays.
    escaped.erase(std::unique(escaped.begin(), escaped.end(),
                              [](const auto &a, const auto &b) {
                                  return modL10::compareKeys(a.first, b.first) == 0;
                              }),
                  escaped.end());
    QStringList keys, translations;
    for (const auto &[key, translation] : escaped) {
        keys << key;
        translations << translation;
    }
    modL10::setLookupTables(rows.empty() ? modL10::English : modL10::French, keys, translations);
}

void checkMessageCases(const std::vector<MessageCase> &cases) {
    auto scripted = std::make_shared<ui::ScriptedMessageService>();
    ui::setMessageService(scripted);
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString title = c.title.isEmpty() ? QStringLiteral("Labelwright") : c.title;
        const QString english = c.localised ? filled(c.key, c.values) : c.key;

        loadLookup({});
        scripted->clear();
        scripted->queueAnswer(ui::IDYES);
        EXPECT_EQ(c.call(), c.question ? 1 : 0);
        ASSERT_EQ(scripted->shown().size(), 1u);
        EXPECT_EQ(scripted->shown()[0].text, english);
        EXPECT_EQ(scripted->shown()[0].style, c.style);
        EXPECT_EQ(scripted->shown()[0].title, title);
        if (c.question) {
            scripted->queueAnswer(ui::IDNO);
            EXPECT_EQ(c.call(), 0) << "No";
            scripted->queueAnswer(ui::IDCANCEL);
            EXPECT_EQ(c.call(), 0) << "Cancel";
        }

        // Both rows are loaded even when localised is false: the text must then stay English
        // although a translation exists, while the title must still be translated.
        loadLookup({{c.key, marked(c.key)}, {title, marked(title)}});
        scripted->clear();
        c.call();
        ASSERT_EQ(scripted->shown().size(), 1u);
        EXPECT_EQ(scripted->shown()[0].text, c.localised ? filled(marked(c.key), c.values) : c.key)
            << "localised: " << c.localised;
        EXPECT_EQ(scripted->shown()[0].title, marked(title));
    }
    loadLookup({});
    ui::setMessageService(nullptr);
}

void checkCaptionCases(const std::vector<CaptionCase> &cases) {
    for (const CaptionCase &c : cases) {
        SCOPED_TRACE(c.name);
        loadLookup({});
        EXPECT_EQ(c.call(), filled(c.key, c.values));
        loadLookup({{c.key, marked(c.key)}});
        EXPECT_EQ(c.call(), filled(marked(c.key), c.values));
    }
    loadLookup({});
}
} // namespace lwtest
