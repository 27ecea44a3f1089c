#include "TestSupport.h"

#include <QDir>

namespace lwtest {
QString sourceDir() {
    return QString::fromLocal8Bit(qgetenv("LW_SOURCE_DIR"));
}
QString fixturePath(const QString &relative) {
    return sourceDir() + "/tests/" + relative;
}
QString homeDir() {
    return QString::fromLocal8Bit(qgetenv("LABELWRIGHT_HOME"));
}
} // namespace lwtest
