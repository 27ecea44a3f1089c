#pragma once
// Where two pictures first differ, for a failure message: "none" when they are the same.
#include <QImage>
#include <QString>
#include <string>

inline std::string firstDifference(const QImage &a, const QImage &b) {
    if (a.size() != b.size() || a.format() != b.format()) return "size or format";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 beside %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toStdString();
    return "none";
}
