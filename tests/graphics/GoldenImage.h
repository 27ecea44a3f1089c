// Comparing a drawn picture with its golden picture under tests/golden/: the one helper of every
// golden picture. Setting the environment variable LW_UPDATE_GOLDENS=1 writes the pictures
// instead (look at them before committing).
#pragma once
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

namespace lwtest {
// Passes when every pixel's channels differ by at most channelTolerance, except at most
// maxDifferentPixels pixels.
::testing::AssertionResult matchesGolden(const QString &name, const QImage &image,
                                         int channelTolerance = 8, int maxDifferentPixels = 0);
} // namespace lwtest
