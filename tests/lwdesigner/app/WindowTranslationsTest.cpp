// The guard of the localisation store: every window of the designer walked in each language.
// In English every text a window, message box or file dialog shows has its row in the store with
// a French, a Spanish and a Dutch text; in French, Spanish and Dutch every such text is that
// language's own (a text that keeps its English words missed the lookup). Texts of controls
// tagged "DNT" (font names, file names, symbologies' own names, data) are left as they are.
// In every language the captions a user can reach together have access keys of their own, and
// every caption on screen fits its control. And in every language a screen reader meets in each
// window what WindowAccessibility.h asks for: names of their own in the language, text
// interfaces, drop-down lists whose values read what they show.
#include "DesignerWindows.h"
#include "TestSupport.h"
#include "WindowAccessibility.h"

#include "L10Source.h"
#include "WindowTexts.h"
#include "platform/uiwidgets/CaptionFont.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modL10.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>

namespace {
using lwtest::ShownText;

bool hasLetter(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The test's own data, which the windows show as the user's: the label's texts and names, its
// database's table, fields and records, the walk's files.
bool isTheTestsData(const QString &text) {
    static const QSet<QString> data = {
        QStringLiteral("Labelwright 2.0"),  QStringLiteral("LW-2026"),
        QStringLiteral("Personen"),         QStringLiteral("Vorname"),
        QStringLiteral("Wohnort"),          QStringLiteral("Åsa"),
        QStringLiteral("Tromsø"),           QStringLiteral("Address / 30 up"),
        QStringLiteral("Two files exist."), QStringLiteral("Replace?"),
        QStringLiteral("Überschreiben"),
    };
    return data.contains(text) || text.contains(QDir::tempPath());
}

// A new document's name: its group's name in the language and its number ("Label - 1").
bool isDocumentName(const QString &text, const lwtest::L10Column &column) {
    static const QRegularExpression documentName(QStringLiteral(R"(^(.+) - \d+$)"));
    const QRegularExpressionMatch match = documentName.match(text);
    return match.hasMatch() && column.shows(match.captured(1));
}

// Captions whose English texts have always shared an access key (the program's, and Qt's in its
// own menus): English keeps them; a translation keeps none.
struct KeptClash {
    const char *first;
    const char *second;
};
constexpr KeptClash kKeptClashes[] = {
    {"frmPrintOptions/lblPrintMethod:text", "frmPrintOptions/lblCropMarks:text"},
    {"frmWelcome/optCreate:text", "frmWelcome/cmdCancel:text"},
    {"frmWelcome/optSample:text", "frmWelcome/chkShowAtStartup:text"},
    {"frmSymbols/sstSymbols:tab 1", "frmSymbols/lblFont:text"},
    // Qt's menu of a number box: "&Select All" and "&Step up".
    {"qt_edit_menu/QAction", "qt_edit_menu/QAction"},
};

bool isKeptClash(const lwtest::AccessKeyClash &clash, int language) {
    for (const KeptClash &kept : kKeptClashes) {
        const bool same = (clash.first.where == QLatin1String(kept.first) &&
                           clash.second.where == QLatin1String(kept.second)) ||
                          (clash.first.where == QLatin1String(kept.second) &&
                           clash.second.where == QLatin1String(kept.first));
        if (same) return language == modL10::English;
    }
    return false;
}

class WindowTranslations : public apptest::DesignerWindows,
                           public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        // The windows' font as the users' systems give it: Qt asks for "Sans Serif", which the
        // system's font configuration makes DejaVu Sans, a kerned font (the tests' configuration
        // has no such rule and falls to a font without kerning).
        uiFont = QApplication::font();
        QFont font = uiFont;
        font.setFamilies({QStringLiteral("DejaVu Sans")});
        QApplication::setFont(font);
        ui::useUnkernedLabelFont(); // as at the program's start
        // The icons and the store come before the main window is made, as at the program's
        // start: a toolbar of captions without their pictures runs out of room.
        modIcons::installIconTheme();
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), GetParam());
        modL10::setMissingKeyObserver([this](const QString &text) {
            if (!lwtest::sharesRowOfAnotherCase(text)) lookedUpMissing.insert(text);
        });
        DesignerWindows::SetUp();
    }
    void TearDown() override {
        DesignerWindows::TearDown();
        modL10::setMissingKeyObserver(nullptr);
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
        QApplication::setFont(uiFont);
    }
    std::set<QString> lookedUpMissing;
    QFont uiFont;
};

TEST_P(WindowTranslations, EveryWindowShowsItsTextsInTheLanguageWithAccessKeysOfTheirOwnAndWhole) {
    const int language = GetParam();
    const std::vector<lwtest::L10Row> rows = lwtest::l10SourceRows();
    // In English a text counts only when its row is translated into all three languages.
    std::vector<lwtest::L10Row> counted;
    for (const lwtest::L10Row &row : rows)
        if (language != modL10::English ||
            (!row.texts[1].isEmpty() && !row.texts[2].isEmpty() && !row.texts[3].isEmpty()))
            counted.push_back(row);
    const lwtest::L10Column column(counted, language);

    std::map<QString, QString> untranslated; // text -> where first seen
    QStringList clashes;
    auto check = [&](const QString &text, const QString &where) {
        if (!hasLetter(text) || isTheTestsData(text) || column.shows(text) ||
            isDocumentName(text, column))
            return;
        untranslated.emplace(text, where);
    };
    // What a screen reader meets in the window, each page of its tabs in turn, the names in the
    // language.
    QStringList unreadable;
    const auto readers = [&](QWidget &window) {
        const QString name = window.objectName().isEmpty()
                                 ? QString::fromLatin1(window.metaObject()->className())
                                 : window.objectName();
        for (const QString &fault : apptest::faultsOnEveryPage(window))
            unreadable << name + " (" + window.windowTitle() + "): " + fault;
    };
    QStringList cut;
    // Also the windows' pictures for review: with LW_SCREENSHOT_DIR set (tools/screenshots-
    // languages) each window is saved as it first shows, in a folder of the language.
    const QString pictures = qEnvironmentVariable("LW_SCREENSHOT_DIR");
    const QString languageName = modL10::getLanguageName(language);
    QSet<QString> pictured;
    const QSet<QString> shown = walkEveryWindow([&](QWidget &window) {
        const std::vector<ShownText> texts = lwtest::shownTexts(&window);
        for (const lwtest::CutText &c : lwtest::cutTexts(&window))
            cut << QStringLiteral("%1\t%2 (%3 pixels of %4)")
                       .arg(lwtest::asStoreText(c.text), c.where)
                       .arg(c.has)
                       .arg(c.needed);
        const QString name = window.objectName().isEmpty()
                                 ? QString::fromLatin1(window.metaObject()->className())
                                 : window.objectName();
        if (!pictures.isEmpty() && !pictured.contains(name)) {
            pictured.insert(name);
            QDir().mkpath(pictures + QLatin1Char('/') + languageName);
            window.grab().save(pictures + QLatin1Char('/') + languageName + QLatin1Char('/') +
                               name + QStringLiteral(".png"));
        }
        for (const ShownText &t : texts)
            if (!t.doNotTranslate) check(t.text, t.where);
        for (const lwtest::AccessKeyClash &clash : lwtest::accessKeyClashes(texts))
            if (!isKeptClash(clash, language)) clashes << clash.toString();
        readers(window);
    });
    const QSet<QString> further = walkFurtherStates(readers);
    EXPECT_TRUE(further.contains(QStringLiteral("frmRecord")));
    EXPECT_TRUE(further.contains(QStringLiteral("frmMain")));
    for (const auto &asked : askedOnTheWay()) check(asked.text, asked.where);
    {
        // Qt's own file dialog, its names and descriptions for screen readers included, on an
        // empty folder: the rest it shows is the user's files.
        QTemporaryDir empty;
        QFileDialog qtDialog(nullptr, QString(), empty.path());
        qtDialog.setOption(QFileDialog::DontUseNativeDialog);
        qtDialog.setSidebarUrls({});
        // Its files' names, sizes and dates are the user's; their types are Qt's words.
        for (QAbstractItemView *view : qtDialog.findChildren<QAbstractItemView *>())
            view->setProperty("DNTColumns", QStringLiteral("0,1,3"));
        qtDialog.show();
        for (const ShownText &t : lwtest::shownTexts(&qtDialog))
            if (!t.doNotTranslate) check(t.text, t.where);
    }
    for (const QString &text : lookedUpMissing) check(text, QStringLiteral("looked up"));

    QString report;
    for (const auto &[text, where] : untranslated)
        report += lwtest::asStoreText(text) + QLatin1Char('\t') + where + QLatin1Char('\n');
    EXPECT_TRUE(report.isEmpty()) << "not in the "
                                  << modL10::getLanguageName(language).toStdString()
                                  << " column of data/l10/lbwL10.tsv:\n"
                                  << report.toStdString();
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << "shown in part:\n" << cut.join('\n').toStdString();
    clashes.removeDuplicates();
    EXPECT_TRUE(clashes.isEmpty()) << clashes.join('\n').toStdString();
    unreadable.removeDuplicates();
    unreadable.sort();
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.size() << " faults for screen readers:\n"
                                      << unreadable.join('\n').toStdString();
    // The windows whose readers' faults were reported are checked among the others.
    for (const char *reported :
         {"frmText",           "frmDBField",  "frmBarcode",      "frmNewScratchDocument",
          "frmPrint",          "frmDBFilter", "frmPrintOptions", "frmPageSettings",
          "frmGridProperties", "frmSpacing",  "frmPassword",     "frmMagStripe",
          "frmColors",         "frmWelcome",  "frmTooltip",      "frmPreview",
          "frmOptions",        "frmSymbols",  "frmUccAIList",    "frmVerifyPassword"})
        EXPECT_TRUE(shown.contains(QString::fromLatin1(reported))) << reported;

    // Every form of the sources was walked, but the two the designer never shows: the hidden
    // holder of scratch boxes and the language page, which no command opens.
    QSet<QString> notWalked = everyForm() - shown;
    notWalked -= {QStringLiteral("frmScratchPicBoxes"), QStringLiteral("frmSelectLanguage")};
    EXPECT_TRUE(notWalked.isEmpty())
        << QStringList(notWalked.begin(), notWalked.end()).join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowTranslations,
                         ::testing::Values(modL10::English, modL10::French, modL10::Spanish,
                                           modL10::Dutch),
                         [](const ::testing::TestParamInfo<int> &language) {
                             return modL10::getLanguageName(language.param).toStdString();
                         });
} // namespace
