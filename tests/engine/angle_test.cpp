/*
 * Runs one table of vector pairs through the unsigned angle, the 2D signed angle and the 3D signed
 * angle, all in degrees.
 */
#include <gtest/gtest.h>

#include "engine/math.h"
#include "support/case_name.h"

using namespace engine;

struct AngleCase {
    Vector2 u, v;
    // Signed angles are positive counterclockwise, so (1, 0) to (0, -1) is 90 unsigned and -90
    // signed.
    float unsignedDeg, signedDeg;
};

void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << c.u.x << " " << c.u.y << " to " << c.v.x << " " << c.v.y;
}
class Angles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Angles, UnsignedAndSigned) {
    const AngleCase c = GetParam();
    EXPECT_NEAR(Angle(c.u, c.v), c.unsignedDeg, 1e-3);
    EXPECT_NEAR(SignedAngle(c.u, c.v), c.signedDeg, 1e-3);
    // Around +z the 3D overload must agree with the 2D one, including 180 for opposite vectors and
    // 0 for a zero vector.
    EXPECT_NEAR(SignedAngle(Vector3(c.u), Vector3(c.v), {0, 0, 1}), c.signedDeg, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, Angles,
                         ::testing::Values(AngleCase{{1, 0}, {0, 1}, 90, 90},
                                           AngleCase{{1, 0}, {0, -1}, 90, -90},
                                           AngleCase{{1, 0}, {-1, 0}, 180, 180},  // zero cross: +
                                           AngleCase{{1, 0}, {1, 1}, 45, 45},
                                           AngleCase{{0, 0}, {1, 1}, 0, 0},
                                           AngleCase{{2, 0}, {2, 0}, 0, 0}),
                         crease::testing::CaseName());
