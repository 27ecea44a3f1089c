// Qt's own words in the windows it makes for the programs, answered from the store like every
// other text: the buttons of message and input boxes, the file dialog, the menus of text boxes,
// number boxes and scroll bars, the window menu of a document window.
#include "modL10.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QTranslator>

namespace modL10 {
namespace {
// The parts of Qt whose words the user reads. Others stay Qt's: key names ("Ctrl", "Del")
// spell shortcuts, and the layout direction's "translation" is a setting.
bool isShownContext(const char *context) {
    static const QSet<QByteArray> shown = {
        "QPlatformTheme", "QMessageBox",        "QInputDialog",
        "QFileDialog",    "QFileSystemModel",   "QAbstractFileIconProvider",
        "QSidebar",       "QMdiSubWindow",      "QDockWidget",
        "QLineEdit",      "QWidgetTextControl", "QAbstractSpinBox",
        "QScrollBar",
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
} // namespace

void translateQtTexts() {
    static StoreTranslator translator;
    static QPointer<QCoreApplication> installedIn;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || installedIn == application) return;
    if (QCoreApplication::installTranslator(&translator)) installedIn = application;
}
} // namespace modL10
