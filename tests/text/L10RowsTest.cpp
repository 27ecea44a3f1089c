// The rows of the localisation store one by one: every key has its French, Spanish and Dutch
// text, and each text keeps what the program and the user rely on in its key: the "{%s}" the
// values fill, the line breaks, the tags in their order, the access key, the blanks around it
// and the marks that end or open it (the colon of a caption, the ellipsis of a command that asks
// more, the arrows of a wizard's buttons).
#include "L10Source.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
using lwtest::L10Row;

const char *const kLanguages[] = {"English", "French", "Spanish", "Dutch"};

// Field tags, special-character tags, numbered arguments and markup, in their order.
QStringList tagsOf(const QString &text) {
    static const QRegularExpression tag(
        QStringLiteral(R"(<<[^<>]*>>|\[\[[^\]]*\]\]|%[0-9]|<[A-Za-z/][^<>]*>)"));
    QStringList tags;
    for (auto it = tag.globalMatch(text); it.hasNext();) tags << it.next().captured();
    return tags;
}

// The access-key marks ("&x") of a caption. A written ampersand ("&&" in a caption, "& " in a
// tool tip or message) marks nothing.
struct AccessKeys {
    int marks = 0;
    QChar key;
};
AccessKeys accessKeysOf(const QString &text) {
    AccessKeys a;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&')) continue;
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('&')) {
            ++i;
        } else if (!next.isSpace()) {
            ++a.marks;
            a.key = next;
        }
    }
    return a;
}

QString leadingBlanks(const QString &text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == QLatin1Char(' ')) ++n;
    return text.left(n);
}
QString trailingBlanks(const QString &text) {
    qsizetype n = 0;
    while (n < text.size() && text.at(text.size() - 1 - n) == QLatin1Char(' ')) ++n;
    return text.right(n);
}
// The marks that end a text ("...", ":", "?", ">>") and those that open it ("<", "* ").
QString closingMarks(const QString &text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && QStringLiteral(".:?!>*").contains(t.at(t.size() - 1 - n))) ++n;
    return t.right(n);
}
QString openingMarks(const QString &text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && QStringLiteral("<*").contains(t.at(n))) ++n;
    return t.left(n);
}

// Spanish opens every question with "¿" and closes it with "?".
bool questionsClosed(const QString &text) {
    int open = 0;
    for (const QChar c : text) {
        if (c == QChar(0xBF)) {
            ++open;
        } else if (c == QLatin1Char('?')) {
            if (open == 0) return false;
            --open;
        }
    }
    return open == 0;
}

// What is wrong with one row, one line a fault.
QStringList rowFaults(const L10Row &row) {
    QStringList faults;
    const QString &key = row.texts[0];
    const AccessKeys keyMarks = accessKeysOf(key);
    // A question the English key leaves open ("Do you want to save {%s}") is closed in every
    // language once the Spanish asks it: its marks before the "?" are the language's own.
    const bool asks = row.texts[2].trimmed().endsWith(QLatin1Char('?')) &&
                      !closingMarks(key).endsWith(QLatin1Char('?'));
    for (int language = 1; language <= 3; ++language) {
        const QString &text = row.texts[language];
        const QString name = QString::fromLatin1(kLanguages[language]);
        auto fault = [&](const QString &what) { faults << name + QStringLiteral(": ") + what; };
        if (text.isEmpty()) {
            fault(QStringLiteral("no translation"));
            continue;
        }
        if (text.count(QStringLiteral("{%s}")) != key.count(QStringLiteral("{%s}")))
            fault(QStringLiteral("placeholders {%s}"));
        if (text.count(QStringLiteral("{\\n}")) != key.count(QStringLiteral("{\\n}")))
            fault(QStringLiteral("line breaks {\\n}"));
        if (tagsOf(text) != tagsOf(key))
            fault(QStringLiteral("tags %1 instead of %2")
                      .arg(tagsOf(text).join(' '), tagsOf(key).join(' ')));
        const AccessKeys marks = accessKeysOf(text);
        if (marks.marks != keyMarks.marks)
            fault(QStringLiteral("access key marks"));
        else if (marks.marks > 0 && !(marks.key.unicode() < 128 && marks.key.isLetterOrNumber()))
            fault(QStringLiteral("access key on '%1', not a plain letter or digit").arg(marks.key));
        if (leadingBlanks(text) != leadingBlanks(key) ||
            trailingBlanks(text) != trailingBlanks(key))
            fault(QStringLiteral("blanks at the ends"));
        if (language == 2 && !questionsClosed(text))
            fault(QStringLiteral("a question opened with '\u00bf' and not closed with '?'"));
        if (asks) {
            if (!closingMarks(text).endsWith(QLatin1Char('?')))
                fault(QStringLiteral("the question is not closed with '?'"));
        } else if (closingMarks(text) != closingMarks(key))
            fault(QStringLiteral("ends in '%1' instead of '%2'")
                      .arg(closingMarks(text), closingMarks(key)));
        if (openingMarks(text) != openingMarks(key))
            fault(QStringLiteral("opens with '%1' instead of '%2'")
                      .arg(openingMarks(text), openingMarks(key)));
    }
    return faults;
}

TEST(L10Rows, EveryRowHasEveryLanguageAndKeepsWhatItsKeyHolds) {
    const std::vector<L10Row> rows = lwtest::l10SourceRows();
    ASSERT_GT(rows.size(), 1000u);
    QString report;
    for (const L10Row &row : rows)
        for (const QString &fault : rowFaults(row))
            report += QStringLiteral("line %1 \"%2\": %3\n").arg(row.line).arg(row.texts[0], fault);
    EXPECT_TRUE(report.isEmpty()) << "data/l10/lbwL10.tsv:\n" << report.toStdString();
}

// The check finds each kind of fault in a row made to hold it, and passes a sound row.
TEST(L10Rows, EachKindOfFaultIsFound) {
    struct Case {
        std::array<QString, 4> texts;
        const char *fault; // the fault of the French text; "" for none
    };
    const Case cases[] = {
        {{"Page {%s} of {%s}", "Page {%s} sur {%s}", "Página {%s} de {%s}", "Pagina {%s} van {%s}"},
         ""},
        {{"&Save As...", "Enregistrer &sous...", "Guardar &como...", "Opslaan &als..."}, ""},
        {{"Page {%s} of {%s}", "Page {%s}", "x", "x"}, "French: placeholders {%s}"},
        {{"One{\\n}Two", "Un deux", "x", "x"}, "French: line breaks {\\n}"},
        {{"Hello <<Name>> in <<Town>>", "Bonjour <<Town>> à <<Name>>", "x", "x"},
         "French: tags <<Town>> <<Name>> instead of <<Name>> <<Town>>"},
        {{"&File", "Fichier", "x", "x"}, "French: access key marks"},
        {{"Filter && Sort", "Filtre et tri", "x", "x"}, ""},
        {{"Filter && Sort", "Filtre &tri", "x", "x"}, "French: access key marks"},
        {{"Filter & sort status", "État du filtre", "x", "x"}, ""},
        {{"&Next", "Sui&vant", "x", "x"}, ""},
        {{"&Edit", "&Édition", "x", "x"}, "French: access key on 'É', not a plain letter or digit"},
        {{"Open...", "Ouvrir", "x", "x"}, "French: ends in '' instead of '...'"},
        {{"Width:", "Largeur :", "x", "x"}, ""},
        {{"< &Back", "Pré&cédent", "x", "x"}, "French: opens with '' instead of '<'"},
        {{" Preview", "Aperçu", "x", "x"}, "French: blanks at the ends"},
        {{"Close", "", "x", "x"}, "French: no translation"},
        // The Spanish asks, so every language closes the question the key leaves open.
        {{"Do you want to save {%s}", "Voulez-vous enregistrer {%s} ?", "¿Desea guardar {%s}?",
          "Wilt u {%s} opslaan?"},
         ""},
        {{"Do you want to save {%s}", "Voulez-vous enregistrer {%s}", "¿Desea guardar {%s}?",
          "Wilt u {%s} opslaan?"},
         "French: the question is not closed with '?'"},
        {{"Did you know...", "Le saviez-vous ?", "¿Sabía que...?", "Wist u dat...?"}, ""},
    };
    for (const Case &c : cases) {
        L10Row row;
        row.texts = c.texts;
        const QStringList faults = rowFaults(row).filter(QStringLiteral("French"));
        if (QString::fromUtf8(c.fault).isEmpty())
            EXPECT_TRUE(faults.isEmpty())
                << c.texts[0].toStdString() << ": " << faults.join(", ").toStdString();
        else
            EXPECT_EQ(faults, QStringList{QString::fromUtf8(c.fault)}) << c.texts[0].toStdString();
    }
}

TEST(L10Rows, ASpanishQuestionOpenedWithItsMarkIsClosed) {
    const struct {
        const char *spanish;
        bool sound;
    } cases[] = {
        {"¿Desea guardarlo?", true},           {"Se guardó. ¿Desea cerrarlo?", true},
        {"¿Desea guardarlo", false},           {"¿Sabía que...", false},
        {"Se guardó. ¿Desea cerrarlo", false},
    };
    for (const auto &c : cases) {
        L10Row row;
        row.texts = {"Key", "Clé", QString::fromUtf8(c.spanish), "Sleutel"};
        const QStringList faults =
            rowFaults(row).filter(QStringLiteral("Spanish: a question opened"));
        EXPECT_EQ(faults.isEmpty(), c.sound)
            << c.spanish << ": " << faults.join(", ").toStdString();
    }
}

// The texts of a form (a Qt Designer file) that a window shows and the walk of a window looks
// up: every string of a property or attribute but those marked notr="true" (a raster operation,
// a date pattern, the product's name and address, a sample, a page never translated) and the
// properties that are settings, not words. Each is "where\ttext".
QStringList formTexts(const QString &form, const QByteArray &xml) {
    static const QSet<QString> settings = {
        QStringLiteral("Tag"),
        QStringLiteral("styleSheet"),
        QStringLiteral("L10Context"),
        QStringLiteral("DNTColumns"),
        QStringLiteral("DNTToolTip"),
        QStringLiteral("DNTAccessibleName"),
        QStringLiteral("lbwFilterString"),
    };
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    QStringList texts;
    QString widget, property;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const QString element = reader.name().toString();
        if (element == QLatin1String("widget") || element == QLatin1String("action"))
            widget = reader.attributes().value(QLatin1String("name")).toString();
        else if (element == QLatin1String("property") || element == QLatin1String("attribute"))
            property = reader.attributes().value(QLatin1String("name")).toString();
        else if (element == QLatin1String("string")) {
            const bool marked =
                reader.attributes().value(QLatin1String("notr")) == QLatin1String("true");
            const QString text = reader.readElementText();
            if (!marked && !settings.contains(property) && text.contains(letter))
                texts << form + QLatin1Char('/') + widget + QLatin1Char(':') + property +
                             QLatin1Char('\t') + text;
        }
    }
    EXPECT_FALSE(reader.hasError())
        << form.toStdString() << ": " << reader.errorString().toStdString();
    return texts;
}

// The texts of the forms without a row of the store in their own letter case, "where\ttext"
// each.
QStringList formTextsWithoutRow(const QString &form, const QByteArray &xml,
                                const lwtest::L10Column &keys) {
    QStringList missing;
    for (const QString &text : formTexts(form, xml))
        if (!keys.shows(text.section(QLatin1Char('\t'), 1))) missing << text;
    return missing;
}

TEST(L10Rows, EveryTextOfTheFormsHasItsRowUnlessMarkedAsNeverTranslated) {
    const lwtest::L10Column keys(lwtest::l10SourceRows(), 0);
    QStringList missing;
    int forms = 0;
    QDirIterator it(lwtest::sourceDir() + QStringLiteral("/src"), {QStringLiteral("*.ui")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++forms;
        missing << formTextsWithoutRow(QFileInfo(file).baseName(), file.readAll(), keys);
    }
    EXPECT_GE(forms, 99);
    EXPECT_TRUE(missing.isEmpty()) << "not in data/l10/lbwL10.tsv, nor marked notr=\"true\":\n"
                                   << missing.join(QLatin1Char('\n')).toStdString();
}

// The guard tells a text without a row from one with its row, a marked one and a setting. A text
// whose row has another letter case has none of its own (the lookup would give it the
// translation of that row, "ACTIVÉ" of "ON" for the date's "On"), but for the few that share
// their row on purpose ("Left" and "LEFT").
TEST(L10Rows, TheFormsGuardFindsAnUnmarkedTextWithoutARow) {
    const std::vector<L10Row> rows = {
        {0, {"Swap Fill", "Permuter le remplissage", "Intercambiar relleno", "Vulling omwisselen"}},
        {0, {"ON", "ACTIVÉ", "ACTIVADO", "AAN"}},
        {0, {"LEFT", "Gauche", "Izquierda", "Links"}},
    };
    const lwtest::L10Column keys(rows, 0);
    const QByteArray form = R"(<ui version="4.0"><widget class="QDialog" name="frmX">
        <property name="windowTitle"><string>No Such Row</string></property>
        <widget class="QPushButton" name="cmdSwap">
         <property name="text"><string>swap fill</string></property>
         <property name="toolTip"><string>Swapped Nowhere</string></property>
         <property name="Tag" stdset="0"><string>DNT</string></property>
        </widget>
        <widget class="QLabel" name="lblPattern">
         <property name="text"><string notr="true">M/D/YY</string></property>
         <property name="styleSheet"><string>font-weight: bold</string></property>
        </widget>
        <widget class="QComboBox" name="cboOn">
         <item><property name="text"><string>On</string></property></item>
         <item><property name="text"><string>Left</string></property></item>
        </widget>
        <widget class="QTabWidget" name="sstTabs"><widget class="QWidget" name="tab">
         <attribute name="title"><string>Tab Without Row</string></attribute></widget></widget>
        </widget></ui>)";
    EXPECT_EQ(formTextsWithoutRow(QStringLiteral("frmX"), form, keys),
              QStringList({"frmX/frmX:windowTitle\tNo Such Row", "frmX/cmdSwap:text\tswap fill",
                           "frmX/cmdSwap:toolTip\tSwapped Nowhere", "frmX/cboOn:text\tOn",
                           "frmX/tab:title\tTab Without Row"}));
    const QByteArray sameCase = R"(<ui version="4.0"><widget class="QDialog" name="frmY">
        <property name="windowTitle"><string>Swap Fill</string></property></widget></ui>)";
    EXPECT_EQ(formTextsWithoutRow(QStringLiteral("frmY"), sameCase, keys), QStringList());
}
} // namespace
