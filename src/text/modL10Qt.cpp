// Qt's own words in the windows it makes for the programs, answered from the store like every
// other text: the buttons of message and input boxes, the file dialog, the menus of text boxes,
// number boxes and scroll bars, the window menu of a document window; then Qt's own translation
// where the system has one; and the language's locale for the numbers, dates and sizes.
#include "modL10Qt.h"
#include "foundation/modLocale.h"
#include "modL10.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QTranslator>

namespace modL10 {
namespace {
// The parts of Qt whose words the user reads. Others stay Qt's: key names ("Ctrl", "Del")
// spell shortcuts, and the layout direction's "translation" is a setting.
bool isShownContext(const char *context) {
    static const QSet<QByteArray> shown = {
        "QPlatformTheme",     "QMessageBox",
        "QInputDialog",       "QFileDialog",
        "QFileSystemModel",   "QAbstractFileIconProvider",
        "QSidebar",           "QMdiSubWindow",
        "QDockWidget",        "QLineEdit",
        "QWidgetTextControl", "QAbstractSpinBox",
        "QScrollBar",         "QTabBar",
    };
    return context && shown.contains(QByteArray(context));
}

class StoreTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *,
                      int) const override {
        if (!sourceText || !isL10Active() || !isShownContext(context)) return {};
        // Qt breaks lines with LF alone, the store with its mark.
        QString key = QString::fromUtf8(sourceText);
        key.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QString text = findL10String(key);
        if (text.isEmpty()) return {}; // Qt's own
        text.replace(QStringLiteral("{\\n}"), QStringLiteral("\n"));
        return text;
    }
};

// Qt's own translation of its words, where the system has it (qtbase_fr.qm ...): the words the
// store does not hold. Key names stay as the store leaves them, since they spell shortcuts.
class QtsOwnTranslator : public QTranslator {
public:
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override {
        if (context && qstrcmp(context, "QShortcut") == 0) return {};
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

QtsOwnTranslator &qtsOwnTranslator() {
    static QtsOwnTranslator translator;
    return translator;
}

StoreTranslator &storeTranslator() {
    static StoreTranslator translator;
    return translator;
}

QLocale::Language qtLanguageOf(int language) {
    switch (language) {
    case French:
        return QLocale::French;
    case Spanish:
        return QLocale::Spanish;
    case Dutch:
        return QLocale::Dutch;
    default:
        return QLocale::English;
    }
}
} // namespace

void translateQtTexts() {
    static QPointer<QCoreApplication> installedIn;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || installedIn == application) return;
    if (QCoreApplication::installTranslator(&storeTranslator())) installedIn = application;
}

void useLanguageInQt(int language) {
    modLocale::useLanguage(qtLanguageOf(language));
    const QLocale locale = modLocale::sessionLocale();
    QLocale::setDefault(locale);
    if (!QCoreApplication::instance()) return;
    // Qt asks the translator installed last first: the store's words come before Qt's own.
    QtsOwnTranslator &qts = qtsOwnTranslator();
    QCoreApplication::removeTranslator(&qts);
    QCoreApplication::removeTranslator(&storeTranslator());
    const bool translated = locale.language() != QLocale::English &&
                            qts.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (translated) QCoreApplication::installTranslator(&qts);
    QCoreApplication::installTranslator(&storeTranslator());
}
} // namespace modL10
