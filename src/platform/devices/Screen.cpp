#include "platform/devices/Screen.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QXmlStreamReader>

namespace devices {

namespace {
// The names the font configuration in effect (FONTCONFIG_FILE, as the program's shipped
// fonts.conf) maps to installed fonts of the same metrics: <alias binding="same"> with its
// preferred family. Documents name these fonts (Arial, Times New Roman, Courier New), so they
// are offered like installed ones.
QStringList metricAliases(const QStringList &installed) {
    QFile file(qEnvironmentVariable("FONTCONFIG_FILE"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) return {};
    QStringList aliases;
    QXmlStreamReader xml(&file);
    QString alias;
    bool inAlias = false, inPrefer = false, same = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("alias")) {
                inAlias = true;
                same = xml.attributes().value(QLatin1String("binding")) == QLatin1String("same");
                alias.clear();
            } else if (inAlias && xml.name() == QLatin1String("prefer")) {
                inPrefer = true;
            } else if (inAlias && xml.name() == QLatin1String("family")) {
                const QString family = xml.readElementText().trimmed();
                if (!inPrefer && alias.isEmpty())
                    alias = family;
                else if (inPrefer && same && !alias.isEmpty() && installed.contains(family) &&
                         !installed.contains(alias) && !aliases.contains(alias))
                    aliases << alias;
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("prefer")) inPrefer = false;
            if (xml.name() == QLatin1String("alias")) inAlias = false;
        }
    }
    return aliases;
}

// The font database names a family that several foundries make "Family [Foundry]", once for
// each; a font is chosen by its family alone, so each family is listed once, by its name.
QStringList familyNames(const QStringList &listed) {
    QStringList names;
    for (const QString &entry : listed) {
        QString name = entry;
        if (name.endsWith(u']')) {
            const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
            if (open > 0) name.truncate(open);
        }
        if (!names.contains(name)) names << name;
    }
    return names;
}

QStringList fontFamilies() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) return {};
    static const QStringList families = [] {
        const QStringList installed = familyNames(QFontDatabase::families());
        return installed + metricAliases(installed);
    }();
    return families;
}
} // namespace

int Screen::FontCount() {
    return int(fontFamilies().size());
}

QString Screen::Fonts(int index) {
    return fontFamilies().value(index);
}

Screen &screen() {
    static Screen s;
    return s;
}

} // namespace devices
