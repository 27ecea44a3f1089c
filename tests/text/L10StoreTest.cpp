#include "L10Source.h"
#include "ListFixtures.h"
#include "MessageCases.h"
#include "database/modDatabaseClasses.h"
#include "foundation/modFilePaths.h"
#include "platform/ui/ScriptedMessageService.h"
#include "text/modCaptions.h"
#include "text/modL10.h"
#include "text/modL10Qt.h"
#include "text/modMSGDB.h"
#include "text/modMSGFile.h"
#include "text/modMSGTemplate.h"
#include "text/modMessages.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <tuple>

namespace {
// The arguments each parameter type is tried with: a caller's text, and the numbers that choose
// among texts (printer types -1 to 10, crop-mark styles, code sets, track numbers). A parameter
// type without samples does not compile, so no procedure escapes the check.
const QString kCallerText = QStringLiteral("ARG");
template <typename T> struct Samples;
template <> struct Samples<QString> {
    static std::vector<QString> values() { return {kCallerText, QString()}; }
};
template <> struct Samples<QStringList> {
    static std::vector<QStringList> values() { return {{kCallerText}, {}}; }
};
template <> struct Samples<QVariant> {
    static std::vector<QVariant> values() { return {QVariant(kCallerText)}; }
};
template <> struct Samples<int> {
    static std::vector<int> values() {
        std::vector<int> numbers;
        for (int n = -1; n <= 12; ++n) numbers.push_back(n);
        return numbers;
    }
};
template <> struct Samples<const controls::IListControl *> {
    static std::vector<const controls::IListControl *> values() {
        static const lwtest::ListBox fields({QStringLiteral("F1")});
        return {nullptr, &fields};
    }
};

// Calls the procedure with every combination of the samples of its parameters.
template <typename R, typename... Params, typename... Given>
void callWithEverySample(R (*procedure)(Params...), const Given &...given) {
    if constexpr (sizeof...(Given) == sizeof...(Params)) {
        (void)procedure(given...);
    } else {
        using Next = std::decay_t<std::tuple_element_t<sizeof...(Given), std::tuple<Params...>>>;
        for (const Next &value : Samples<Next>::values())
            callWithEverySample(procedure, given..., value);
    }
}

// Every procedure of the message and caption modules, from the lists their headers declare
// them by.
void callEveryProcedure() {
#define LW_CALL(result, name, parameters)                                                          \
    callWithEverySample(static_cast<result(*) parameters>(&name));
    {
        using namespace modMessages;
        LW_MESSAGES_PROCEDURES(LW_CALL)
    }
    {
        using namespace modMSGFile;
        LW_MSGFILE_PROCEDURES(LW_CALL)
    }
    {
        using namespace modMSGDB;
        LW_MSGDB_PROCEDURES(LW_CALL)
    }
    {
        using namespace modMSGTemplate;
        LW_MSGTEMPLATE_PROCEDURES(LW_CALL)
    }
    {
        using namespace modCaptions;
        LW_CAPTIONS_PROCEDURES(LW_CALL)
    }
#undef LW_CALL
}

// Writes a store with rows in the order given (not sorted), as another tool might have left it.
QString writeStore(const QString &folder, const std::vector<std::array<QString, 4>> &rows) {
    const QString path = folder + "/lbwL10.mdb";
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(
            "CREATE TABLE L10Strings (English TEXT, French TEXT, Spanish TEXT, Dutch TEXT)"));
        q.prepare("INSERT INTO L10Strings VALUES (?, ?, ?, ?)");
        for (const auto &row : rows) {
            for (const QString &v : row) q.addBindValue(v.isNull() ? QVariant() : QVariant(v));
            EXPECT_TRUE(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");
    return path;
}

class L10Store : public ::testing::Test {
protected:
    void SetUp() override {
        ui::setMessageService(scripted);
        modDatabaseClasses::registerDatabaseClasses(); // the store is read through the data layer
    }
    void TearDown() override {
        modL10::closeL10Database();
        modL10::setLookupTables(modL10::English, {}, {});
        modL10::setMissingKeyObserver(nullptr);
        modL10::useLanguageInQt(modL10::English);
        ui::setMessageService(nullptr);
    }
    QString fixture() {
        if (!fixturePath.isEmpty()) return fixturePath;
        // Keys escaped as the store holds them, in an order the search could not use as it is.
        return fixturePath = writeStore(
                   dir.path(),
                   {{"Zoom", "Zoom FR", "Zoom ES", ""},
                    {"Page {[%]s} of {[%]s}", "Page {%s} sur {%s}", "Página {%s} de {%s}", ""},
                    {"add", "ajouter", "", ""},
                    {"Close", "", "Cerrar", QString()},
                    {"Don''t stop{\\n}now", "Ne pas{\\n}arrêter", "", ""},
                    {"B", "b FR", "", ""},
                    {"a[_]b", "a FR", "", ""},
                    {"&Yes", "&Oui", "&Sí", ""},
                    {"[%]1{\\n}File not found.", "%1{\\n}Fichier introuvable.", "", ""},
                    {"Left", "Gauche", "Izquierda", ""}});
    }
    QTemporaryDir dir;
    QString fixturePath;
    std::shared_ptr<ui::ScriptedMessageService> scripted =
        std::make_shared<ui::ScriptedMessageService>();
};
} // namespace

TEST_F(L10Store, MissingStoreLeavesEveryTextEnglish) {
    modL10::openL10Database(dir.path() + "/none.mdb", modL10::French);
    EXPECT_FALSE(modL10::isL10Active());
    EXPECT_EQ(modL10::localizeText("Page {%s} of {%s}", 3, 7), "Page 3 of 7");
    EXPECT_TRUE(scripted->shown().empty());
}

TEST_F(L10Store, TranslatesFromTheChosenColumnIgnoringCase) {
    modL10::openL10Database(fixture(), modL10::French);
    EXPECT_TRUE(modL10::isL10Active());
    EXPECT_EQ(modL10::localizeString("ZOOM"), "Zoom FR");
    EXPECT_EQ(modL10::localizeString("Add"), "ajouter");
    EXPECT_EQ(modL10::localizeString("b"), "b FR");
    EXPECT_EQ(modL10::localizeString("A_B"), "a FR");
    EXPECT_EQ(modL10::localizeText("Page {%s} of {%s}", 3, 7), "Page 3 sur 7");
    EXPECT_EQ(modL10::localizeString("Don't stop\r\nnow"), "Ne pas\r\narrêter");
    EXPECT_EQ(modL10::localizeString("Close"), "Close") << "empty translation";
    EXPECT_EQ(modL10::localizeString("Missing"), "Missing");
    modL10::closeL10Database();
    EXPECT_EQ(modL10::localizeString("zoom"), "Zoom FR") << "closing keeps the lists";

    modL10::openL10Database(fixture(), modL10::Spanish);
    EXPECT_EQ(modL10::localizeText("Page {%s} of {%s}", 3, 7), "Página 3 de 7");
    EXPECT_EQ(modL10::localizeString("Close"), "Cerrar");
    modL10::openL10Database(fixture(), modL10::Dutch);
    EXPECT_EQ(modL10::localizeString("Close"), "Close") << "a null value reads as empty";
    EXPECT_TRUE(scripted->shown().empty());
}

// The check of the store hears of every text without a row of its own: none at all, or only the
// row of another letter case, whose translation the lookup still gives.
TEST_F(L10Store, TheObserverHearsOfATextFoundOnlyInAnotherLetterCase) {
    modL10::openL10Database(fixture(), modL10::French);
    QStringList heard;
    modL10::setMissingKeyObserver([&heard](const QString &text) { heard << text; });
    EXPECT_EQ(modL10::localizeString("Zoom"), "Zoom FR");
    EXPECT_EQ(modL10::localizeString("ZOOM"), "Zoom FR");
    EXPECT_EQ(modL10::localizeString("add"), "ajouter");
    EXPECT_EQ(modL10::localizeString("Add"), "ajouter");
    EXPECT_EQ(modL10::localizeString("Close"), "Close") << "its row, without a translation";
    EXPECT_EQ(modL10::localizeString("Missing"), "Missing");
    EXPECT_EQ(modL10::localizeSense("left", "side"), "left");
    EXPECT_EQ(heard, QStringList({"ZOOM", "Add", "Missing", "left|side"}));
}

// Qt's words in the windows it makes are looked up in the store first, then in Qt's own
// translation of the language (the system's qtbase_fr.qm ...); key names, which spell shortcuts,
// stay as they are.
TEST_F(L10Store, QtsOwnWordsComeFromTheStoreThenFromQtsTranslation) {
    // Qt asks once an application object exists; this program makes none of its own.
    int argc = 1;
    char name[] = "test_text";
    char *argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance()) application.emplace(argc, argv);
    const auto qt = [](const char *context, const char *text) {
        return QCoreApplication::translate(context, text);
    };
    modL10::openL10Database(fixture(), modL10::French);
    EXPECT_EQ(qt("QPlatformTheme", "&Yes"), "&Oui");
    EXPECT_EQ(qt("QFileDialog", "%1\nFile not found."), "%1\nFichier introuvable.");
    EXPECT_EQ(qt("QShortcut", "Left"), "Left");
    EXPECT_EQ(qt("QPlatformTheme", "Close"), "Fermer") << "empty translation: Qt's own";
    EXPECT_EQ(qt("QPlatformTheme", "Apply"), "Appliquer") << "no row: Qt's own";

    modL10::openL10Database(fixture(), modL10::Spanish);
    EXPECT_EQ(qt("QPlatformTheme", "&Yes"), "&Sí");
    EXPECT_EQ(qt("QPlatformTheme", "Close"), "Cerrar");
    EXPECT_EQ(qt("QPlatformTheme", "Apply"), "Aplicar");
    modL10::openL10Database(fixture(), modL10::English);
    EXPECT_EQ(qt("QPlatformTheme", "&Yes"), "&Yes");
    EXPECT_EQ(qt("QPlatformTheme", "Apply"), "Apply");
}

// The chosen language gives the process its locale: numbers and dates in Qt's windows and in
// the program's own words are written as the language writes them. English keeps the locale of
// the environment.
TEST_F(L10Store, TheChosenLanguageGivesTheProgramItsLocale) {
    const QLocale environment = QLocale::system();
    const struct {
        int language;
        QLocale::Language locale;
        const char *number, *date;
    } cases[] = {
        {modL10::French, QLocale::French, "1,03", "16/12/2026"},
        {modL10::Spanish, QLocale::Spanish, "1,03", "16/12/26"},
        {modL10::Dutch, QLocale::Dutch, "1,03", "16-12-2026"},
    };
    for (const auto &c : cases) {
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        EXPECT_EQ(QLocale().language(), c.locale) << c.language;
        EXPECT_EQ(QLocale().toString(1.03, 'f', 2), c.number) << c.language;
        EXPECT_EQ(QLocale().toString(QDate(2026, 12, 16), QLocale::ShortFormat), c.date)
            << c.language;
    }
    // English again: the environment's locale where it speaks English, else English's own (C
    // and POSIX included).
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::English);
    EXPECT_EQ(QLocale(), environment.language() == QLocale::English
                             ? environment
                             : QLocale(QLocale::English, QLocale::UnitedStates));
}

// French captions a French user read as another command's say what theirs does.
TEST_F(L10Store, FrenchCaptionsSayWhatTheirCommandsDo) {
    const struct {
        const char *english, *french;
    } cases[] = {
        {"&Wrap to box", "Renvoyer à la &ligne dans le cadre"},
        {"&Stretch to fit", "É&tirer pour ajuster"},
        {"Printing Defaults", "Paramètres d'impression par défaut"},
        {"Image Path", "Chemin de l'image"},
    };
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    for (const auto &c : cases)
        EXPECT_EQ(modL10::localizeString(QString::fromUtf8(c.english)),
                  QString::fromUtf8(c.french));
}

TEST_F(L10Store, LanguagesWithoutAColumnOfTheirOwnMeanEnglish) {
    const QString store = fixture();
    for (int language : {0, 7, -1, 4}) {
        modL10::openL10Database(store, modL10::French);
        modL10::openL10Database(store, language);
        EXPECT_FALSE(modL10::isL10Active()) << language;
        EXPECT_EQ(modL10::localizeString("Don't stop\r\nnow"), "Don't stop\r\nnow") << language;
        EXPECT_EQ(modL10::localizeString("Zoom"), "Zoom") << language;
    }
}

TEST_F(L10Store, UnreadableStoreIsReportedAndStaysEnglish) {
    QFile bad(dir.path() + "/lbwL10.mdb");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Standard Jet DB, not a store this program reads");
    bad.close();
    modL10::openL10Database(bad.fileName(), modL10::French);
    EXPECT_EQ(modL10::localizeString("Zoom"), "Zoom");
    ASSERT_EQ(scripted->shown().size(), 2u) << "the key column and the language's column";
    EXPECT_TRUE(scripted->shown()[0].text.startsWith("Error in : getLanguageStrings"));
}

TEST_F(L10Store, BuildToolRefusesKeysThatDifferOnlyInCase) {
    QFile source(dir.path() + "/keys.tsv");
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("English\tFrench\tSpanish\tDutch\nSave As\t\t\t\nsave as\t\t\t\n");
    source.close();
    QProcess tool;
    tool.start(lwtest::buildPath(LW_L10_BUILD_TOOL), {source.fileName(), dir.path() + "/out.mdb"});
    ASSERT_TRUE(tool.waitForFinished(lwtest::kProgramWaitMs));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardError().contains("differ only in case"));
}

TEST_F(L10Store, ShippedStoreHoldsEveryTextTheProgramsLookUp) {
    std::set<QString> missing;
    modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), modL10::French);
    ASSERT_TRUE(modL10::isL10Active()) << lwtest::buildPath(LW_L10_STORE_PATH).toStdString();
    const lwtest::L10Column french(lwtest::l10SourceRows(), modL10::French);
    modL10::setMissingKeyObserver([&](const QString &text) {
        // The caller's own texts are no keys of the programs; a text looked up again once it is
        // French (an input box's prompt, translated by its caller and by the box) is no key
        // either. A text found only through a row of another letter case has no row of its own.
        if (!text.contains(kCallerText) && !french.shows(text) &&
            !lwtest::sharesRowOfAnotherCase(text))
            missing.insert(text);
    });
    callEveryProcedure();
    QString list;
    for (QString text : missing) list += text.replace("\r\n", "{\\n}") + "\n";
    EXPECT_TRUE(missing.empty()) << "not in data/l10/lbwL10.tsv:\n" << list.toStdString();
}

// A fixed caption a message is filled with is in the message's language, never English words
// inside a translated text; the caller's value stays as it is.
TEST_F(L10Store, AMessagesFixedCaptionIsInItsLanguage) {
    const struct {
        int language;
        QString text;
    } cases[] = {
        {modL10::French, "Labelwright ne permet pas de coller des objets OLE comme texte.\r\n"
                         "[ Type d'objet OLE: Picture ]"},
        {modL10::Spanish,
         "Labelwright no permite pegar objetos OLE como texto.\r\n[ Tipo de objeto OLE: Picture ]"},
        {modL10::Dutch,
         "Labelwright kan geen OLE-objecten als tekst plakken.\r\n[ Type OLE-object: Picture ]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        modL10::openL10Database(lwtest::buildPath(LW_L10_STORE_PATH), c.language);
        ASSERT_TRUE(modL10::isL10Active());
        scripted->clear();
        modMessages::showOLEPasteNotSupportedMsg(QStringLiteral("Picture"));
        ASSERT_EQ(scripted->shown().size(), 1u);
        EXPECT_EQ(scripted->shown()[0].text, c.text);
        modL10::closeL10Database();
    }
}

TEST_F(L10Store, DataFolderReceivesTheShippedStore) {
    ASSERT_TRUE(modFilePaths::prepareDataFolder());
    EXPECT_TRUE(QFileInfo::exists(modFilePaths::getL10DBPath()))
        << modFilePaths::getL10DBPath().toStdString();
    modL10::openL10Database(modL10::Spanish);
    EXPECT_TRUE(modL10::isL10Active());
    EXPECT_EQ(modL10::localizeText("Page {%s} of {%s}", 1, 2), "Página 1 de 2");
}
