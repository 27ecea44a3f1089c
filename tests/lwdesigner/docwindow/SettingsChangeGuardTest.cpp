// Every command of the designer that changes a setting the document's file keeps changes it
// through modChangeRecords::changeDocumentSettings, which marks the document when the settings
// read differently after the change, so that closing asks to save it. This guard takes the
// setters from the settings class itself and reads the designer's sources for a call of one on a
// document's settings that is not inside such a change (each known one listed with why it may).
#include "TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace settingsguard {
// The places that may, as "file name|what the line holds".
const char *const kAllowed[] = {
    // A new document's settings, made before it has a window or a file to mark.
    "frmNewScratchDocument.cpp|settings->setDisplayUnit(",
    "frmNewScratchDocument.cpp|settings->setDoubleSided(",
};

// The setters of the document's settings, "setDisplayUnit" and the rest, read from its header.
QStringList settersOf(const QString &header) {
    QStringList setters;
    // A setter is "void set…(" in the class's declaration.
    static const QRegularExpression declaration(QStringLiteral(R"(\bvoid\s+(set\w+)\s*\()"));
    for (auto it = declaration.globalMatch(header); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!setters.contains(name)) setters << name;
    }
    return setters;
}

bool allowed(const QString &file, const QString &line) {
    for (const char *entry : kAllowed) {
        const QString allowance = QString::fromLatin1(entry);
        if (file == allowance.section(u'|', 0, 0) && line.contains(allowance.section(u'|', 1)))
            return true;
    }
    return false;
}

// The lines of a source that call one of the setters on a document's settings (reached through
// getDocumentSettings(), or a variable named settings) outside a change made through
// changeDocumentSettings, which opens on that line or one of the three before it.
QStringList unmarkedChanges(const QString &file, const QString &source,
                            const QStringList &setters) {
    const QRegularExpression call(
        QStringLiteral(R"((?:getDocumentSettings\(\)|\bsettings)->(?:%1)\()")
            .arg(setters.join(u'|')));
    QStringList found;
    const QStringList lines = source.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.startsWith(QLatin1String("//")) || !call.match(line).hasMatch()) continue;
        bool inChange = false;
        for (qsizetype back = n; back >= 0 && back >= n - 3; --back)
            inChange = inChange || lines[back].contains(QLatin1String("changeDocumentSettings("));
        if (!inChange && !allowed(file, line))
            found << QStringLiteral("%1:%2: %3").arg(file).arg(n + 1).arg(line);
    }
    return found;
}
} // namespace settingsguard

using settingsguard::settersOf;
using settingsguard::unmarkedChanges;

TEST(SettingsChangeGuard, EveryChangeOfADocumentsSettingsMarksTheDocument) {
    const QString root = lwtest::sourceDir();
    QFile header(root + QStringLiteral("/src/document/clsDocumentSettings.h"));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    const QStringList setters = settersOf(QString::fromUtf8(header.readAll()));
    for (const char *known :
         {"setDisplayUnit", "setLockObjects", "setGridSettings", "setDoubleSided", "setPassword"})
        EXPECT_TRUE(setters.contains(QLatin1String(known))) << known;
    QStringList found;
    int files = 0;
    QDirIterator it(root + QStringLiteral("/src/lwdesigner"), {QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        ++files;
        found << unmarkedChanges(it.fileName(), QString::fromUtf8(file.readAll()), setters);
    }
    EXPECT_GE(files, 150);
    EXPECT_TRUE(found.isEmpty())
        << "change them through modChangeRecords::changeDocumentSettings:\n"
        << found.join(u'\n').toStdString();
}

TEST(SettingsChangeGuard, FindsAChangeOutsideAMarkingChangeAndPassesTheOthers) {
    const QStringList setters{QStringLiteral("setDisplayUnit"), QStringLiteral("setLockObjects")};
    const QString source =
        QStringLiteral("document->getDocumentSettings()->setDisplayUnit(unit);\n"
                       "settings->setLockObjects(locked);\n"
                       "// settings->setLockObjects(locked) in a comment\n"
                       "modChangeRecords::changeDocumentSettings(document, editor,\n"
                       "    [&] { settings->setLockObjects(locked); });\n"
                       "preferences->setDisplayUnit(unit);\n"
                       "box->setDisplayUnit(unit);\n");
    EXPECT_EQ(unmarkedChanges(QStringLiteral("frmX.cpp"), source, setters),
              QStringList({"frmX.cpp:1: document->getDocumentSettings()->setDisplayUnit(unit);",
                           "frmX.cpp:2: settings->setLockObjects(locked);"}));
    EXPECT_EQ(unmarkedChanges(QStringLiteral("frmNewScratchDocument.cpp"),
                              QStringLiteral("settings->setDisplayUnit(unit);\n"), setters),
              QStringList());
}
