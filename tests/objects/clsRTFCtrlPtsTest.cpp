/*
 * Checks that the four corner points survive writing, reading and copying, and that a record with
 * any other number of points falls back to four at the origin. Records come either from
 * writeObject or from text built by pointItem, and corners turns the result into plain pairs so
 * that one comparison covers values and order. The class registration has to run before a record
 * is read.
 */
#include "TestSupport.h"

#include "foundation/modClassFactory.h"
#include "graphics/modGraphicsClasses.h"
#include "objects/clsRTFCtrlPts.h"

#include <gtest/gtest.h>

namespace {
// Registers once for the whole suite, because list items name their class in TypeName and are
// rebuilt from that name.
class clsRTFCtrlPtsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
    }
};

std::vector<std::pair<int, int>> corners(const clsRTFCtrlPts &c) {
    return {{c.getP1()->getX(), c.getP1()->getY()},
            {c.getP2()->getX(), c.getP2()->getY()},
            {c.getP3()->getX(), c.getP3()->getY()},
            {c.getP4()->getX(), c.getP4()->getY()}};
}

const std::vector<std::pair<int, int>> kOrigin(4, {0, 0});

// The count in the first test needs this text to match the written items exactly, line breaks
// included.
QString pointItem(int x, int y) {
    return QStringLiteral("<Item>\r\n<TypeName>clsPoint</TypeName>\r\n<Point><X>%1</X>\r\n<Y>%2</Y>"
                          "\r\n</Point>\r\n\r\n</Item>\r\n")
        .arg(x)
        .arg(y);
}

TEST_F(clsRTFCtrlPtsTest, ANewInstanceWritesFourPointsAtTheOrigin) {
    clsRTFCtrlPts c;
    EXPECT_EQ(c.getPts()->getNumberOfPoints(), 4);
    EXPECT_EQ(corners(c), kOrigin);
    const QString record = c.writeObject();
    EXPECT_TRUE(
        record.startsWith("<RTFCtrlPts><ControlPoints><ArrayList><NumberOfItems>4</NumberOfItems>"))
        << record.toStdString();
    EXPECT_TRUE(record.endsWith("</ControlPoints>\r\n\r\n</RTFCtrlPts>\r\n"))
        << record.toStdString();
    EXPECT_EQ(record.count(pointItem(0, 0)), 4);
}

TEST_F(clsRTFCtrlPtsTest, WrittenCornersReadBackInOrder) {
    clsRTFCtrlPts c;
    c.setP1(10, -20);
    c.setP2(3000, 40);
    c.setP3(2990, 1040);
    c.setP4(-5, 1000);
    clsRTFCtrlPts read;
    // Callers hand in the record that holds this one.
    read.readObject("<StraightTextProperties><Angle>5</Angle>\r\n" + c.writeObject() +
                    "\r\n</StraightTextProperties>\r\n");
    EXPECT_EQ(corners(read), corners(c));
    EXPECT_EQ(corners(read),
              (std::vector<std::pair<int, int>>{{10, -20}, {3000, 40}, {2990, 1040}, {-5, 1000}}));
}

TEST_F(clsRTFCtrlPtsTest, RecordsWithoutExactlyFourPointsGiveFourAtTheOrigin) {
    // The declared count and the real number of items are separate, so list(4, 3) claims four
    // points but holds three.
    auto list = [](int count, int items) {
        QString s =
            QStringLiteral(
                "<RTFCtrlPts><ControlPoints><ArrayList><NumberOfItems>%1</NumberOfItems>\r\n")
                .arg(count);
        for (int i = 0; i < items; ++i) s += pointItem(i + 1, i + 2);
        return s + "</ArrayList>\r\n\r\n</ControlPoints>\r\n\r\n</RTFCtrlPts>\r\n";
    };
    const QString buffers[] = {list(3, 3), list(5, 5), list(4, 3), "", "<Angle>90</Angle>\r\n"};
    for (const QString &buffer : buffers) {
        clsRTFCtrlPts c;
        // Moves a corner off the origin first; otherwise a read that changed nothing would pass
        // too.
        c.setP2(7, 7);
        c.readObject(buffer);
        EXPECT_EQ(c.getPts()->getNumberOfPoints(), 4) << buffer.toStdString();
        EXPECT_EQ(corners(c), kOrigin) << buffer.toStdString();
    }
    // Same builder with a matching count: the points are kept, so the resets above come from the
    // count and not from the layout of the text.
    clsRTFCtrlPts four;
    four.readObject(list(4, 4));
    EXPECT_EQ(corners(four), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 5}}));
}

TEST_F(clsRTFCtrlPtsTest, CopiesAreIndependentAndPointsAreLive) {
    clsRTFCtrlPts source;
    source.setP1(1, 2);
    source.setP4(7, 8);
    clsRTFCtrlPts copy;
    copy.assignObject(source);
    EXPECT_EQ(corners(copy), corners(source));
    source.getP1()->setPoint(100, 200);
    EXPECT_EQ(copy.getP1()->getX(), 1);
    EXPECT_NE(copy.getP1(), source.getP1());
    // The point handed out is the stored one.
    copy.getP3()->setPoint(33, 44);
    // Points count from one here: index 3 is P3.
    EXPECT_EQ(copy.getPts()->getPoint(3)->getX(), 33);
    EXPECT_EQ(copy.getP3()->getY(), 44);
}
} // namespace
