// Tagged-text records of points, boxes and control points.
#include "TestSupport.h"
#include "foundation/modClassFactory.h"
#include "graphics/clsBoundingBox.h"
#include "graphics/clsControlPoints.h"
#include "graphics/modGraphicsClasses.h"

#include <gtest/gtest.h>

namespace {
// Objects are created from their class names given as text, so the names are registered before
// each test. SetUp runs once per test, so registration is repeated when several tests share a
// process.
struct Registered : ::testing::Test {
    void SetUp() override {
        modClassFactory::registerFoundationClasses();
        modGraphicsClasses::registerGraphicsClasses();
    }
};
} // namespace

TEST_F(Registered, NewBoxAndPointRecords) {
    EXPECT_EQ(clsBoundingBox().writeObject(),
              QStringLiteral("<BoundingBox><X>0</X>\r\n<Y>0</Y>\r\n<Width>1</Width>\r\n"
                             "<Height>1</Height>\r\n</BoundingBox>\r\n"));
    EXPECT_EQ(clsPoint(-3, 7).writeObject(),
              QStringLiteral("<Point><X>-3</X>\r\n<Y>7</Y>\r\n</Point>\r\n"));
}

TEST_F(Registered, ReadingRoundsHalvesToEvenAndMissingValuesReadZero) {
    clsBoundingBox b;
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -4.5 gives -4. Height is
    // left out and reads 0, not the 1 that a new box starts with, so reading replaces every value.
    b.readObject(QStringLiteral("<BoundingBox><X>12.5</X><Y>13.5</Y><Width>-4.5</Width>"
                                "</BoundingBox>"));
    EXPECT_EQ(b.getX(), 12);
    EXPECT_EQ(b.getY(), 14);
    EXPECT_EQ(b.getWidth(), -4);
    EXPECT_EQ(b.getHeight(), 0);
    // Starting from 5, 5 shows that both zeros come from the reading: X is not a number and Y is
    // absent.
    clsPoint p(5, 5);
    p.readObject(QStringLiteral("<Point><X>abc</X></Point>"));
    EXPECT_EQ(p.getX(), 0);
    EXPECT_EQ(p.getY(), 0);
    clsBoundingBox round;
    // A negative size and a value close to the 32-bit limit must survive writing and reading
    // unchanged.
    round.setBounds(-100, 2000000000, 7, -1);
    clsBoundingBox back;
    back.readObject(round.writeObject());
    EXPECT_EQ(back, round);
}

TEST_F(Registered, ControlPointsRecordHoldsThePointList) {
    clsControlPoints cp;
    cp.addPoint(10, 20);
    EXPECT_EQ(cp.writeObject(),
              QStringLiteral("<ControlPoints><ArrayList><NumberOfItems>1</NumberOfItems>\r\n"
                             "<Item>\r\n<TypeName>clsPoint</TypeName>\r\n<Point><X>10</X>\r\n"
                             "<Y>20</Y>\r\n</Point>\r\n\r\n</Item>\r\n</ArrayList>\r\n\r\n"
                             "</ControlPoints>\r\n"));
    cp.addPoint(-5, 7);
    cp.addPoint(0, 99);
    clsControlPoints back;
    back.readObject(cp.writeObject());
    ASSERT_EQ(back.getNumberOfPoints(), 3);
    // Points are numbered from 1, so 2 is the second point added, (-5, 7), and 3 is the last, (0,
    // 99).
    EXPECT_EQ(back.getPoint(2)->getX(), -5);
    EXPECT_EQ(back.getPoint(3)->getY(), 99);

    // A count of 3 with two items leaves the list empty.
    QString broken = cp.writeObject();
    // Cuts the last item out of the text but leaves the count at 3. The 9 is the 7 characters of
    // the closing tag plus the line break after it.
    broken.remove(broken.lastIndexOf(QStringLiteral("<Item>")),
                  broken.lastIndexOf(QStringLiteral("</Item>")) + 9 -
                      broken.lastIndexOf(QStringLiteral("<Item>")));
    clsControlPoints empty;
    // The point put in beforehand shows that a failed reading also drops what the list held
    // before.
    empty.addPoint(1, 1);
    empty.readObject(broken);
    EXPECT_EQ(empty.getNumberOfPoints(), 0);
}

TEST_F(Registered, FactoryMakesAndCopiesTheClasses) {
    auto box = modClassFactory::createInstance(QStringLiteral("clsBoundingBox"));
    ASSERT_TRUE(box);
    // Assigning works only from an object of the same class: the box takes over another box's
    // values but refuses a point below.
    EXPECT_TRUE(box->assignObject(clsBoundingBox(1, 2, 3, 4)));
    EXPECT_EQ(*std::static_pointer_cast<clsBoundingBox>(box), clsBoundingBox(1, 2, 3, 4));
    EXPECT_FALSE(box->assignObject(clsPoint(1, 2)));
    EXPECT_TRUE(modClassFactory::createInstance(QStringLiteral("clsPoint")));
    EXPECT_TRUE(modClassFactory::createInstance(QStringLiteral("clsControlPoints")));
}
