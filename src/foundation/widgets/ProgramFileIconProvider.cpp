/*
 * Names files by kind from a small extension table, leaving everything else to Qt.
 */
#include "ProgramFileIconProvider.h"

#include "text/modL10.h"

#include <QFileInfo>

namespace {
struct ProgramFileType {
    const char *extension;
    const char *typeName;
};
// Extensions stand without a dot, as QFileInfo::suffix() returns them.
constexpr ProgramFileType kProgramFileTypes[] = {
    {"lbw", "Labelwright Label"},
    {"lbt", "Labelwright Template"},
};
} // namespace

// Only existing files match, so a folder called "x.lbw" keeps Qt's name.
QString ProgramFileIconProvider::type(const QFileInfo &info) const {
    if (info.isFile())
        for (const ProgramFileType &kind : kProgramFileTypes)
            if (info.suffix().compare(QLatin1String(kind.extension), Qt::CaseInsensitive) == 0)
                return modL10::localizeString(QString::fromLatin1(kind.typeName));
    return QFileIconProvider::type(info);
}

ProgramFileIconProvider *ProgramFileIconProvider::instance() {
    static ProgramFileIconProvider provider;
    return &provider;
}
