// Helpers every suite may use: where the sources and fixtures are, and a scratch folder.
#pragma once
#include <QByteArray>
#include <QString>
#include <ostream>

namespace lwtest {
// The source tree (fixtures live beside their tests under tests/<folder>/).
QString sourceDir();
// A fixture file below tests/: fixturePath("foundation/fixtures/a.lbw").
QString fixturePath(const QString &relative);
// The temporary LABELWRIGHT_HOME of this test process (created before any test runs).
QString homeDir();
} // namespace lwtest

// Readable failure output for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os) {
    *os << '"' << b.toStdString() << '"';
}
