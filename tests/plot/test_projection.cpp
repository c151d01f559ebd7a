// Central projection of the horizon frame, checked against the straight line from the eye
// through the point, intersected with the picture plane (an independent construction).
#include <gtest/gtest.h>

#include <cmath>

#include "math/vectors.h"
#include "plot/projection.h"

namespace {

using namespace umbro::math;
using umbro::plot::CentralProjection;
using umbro::plot::EyePoint;
using umbro::plot::PicturePoint;

// Tolerance: the cases are given to six or seven digits; extended precision is far better.
constexpr double Tol = 1e-6;

struct Case {
  const char* name;
  TVector point;
  double x, y;
  bool visible;
};

TEST(CentralProjection, HorizonFramePointsFacingSouth) {
  const Case cases[] = {
      {"south point", MakeVector(1, 0, 0), 0, 0, true},
      {"zenith", MakeVector(0, 0, 1), 0, 1.5714285714, true},
      {"origin", MakeVector(0, 0, 0), 0, -0.3809523810, false},
      {"west point", MakeVector(0, 1, 0), 1.9523809524, -0.3809523810, true},
      {"east point", MakeVector(0, -1, 0), -1.9523809524, -0.3809523810, true},
      {"north point", MakeVector(-1, 0, 0), 0, -16.0, false},
      {"stick top", MakeVector(0, 0, 0.03L), 0, -0.3223809524, false},
  };
  CentralProjection proj;
  for (const Case& c : cases) {
    PicturePoint r;
    proj.ProjectPoint(EyePoint, c.point, r);
    EXPECT_NEAR(static_cast<double>(r.x), c.x, Tol) << c.name;
    EXPECT_NEAR(static_cast<double>(r.y), c.y, Tol) << c.name;
    EXPECT_EQ(r.visible, c.visible) << c.name;
  }
}

TEST(CentralProjection, TurnedHalfWaySwapsNorthAndSouth) {
  CentralProjection proj;
  proj.SetViewMatrix(MakeRotationZ(Pi));
  PicturePoint north, south;
  proj.ProjectPoint(EyePoint, MakeVector(-1, 0, 0), north);
  proj.ProjectPoint(EyePoint, MakeVector(1, 0, 0), south);
  EXPECT_NEAR(static_cast<double>(north.x), 0, Tol);
  EXPECT_NEAR(static_cast<double>(north.y), 0, Tol);
  EXPECT_TRUE(north.visible);
  EXPECT_NEAR(static_cast<double>(south.y), -16.0, 1e-5);
  EXPECT_FALSE(south.visible);
}

TEST(CentralProjection, PointInTheEyePlaneLeavesTheResult) {
  CentralProjection proj;
  PicturePoint r{12.5L, -3.25L, true};
  proj.ProjectPoint(EyePoint, MakeVector(-1.05L, 0.3L, 0.2L), r);
  EXPECT_EQ(r.x, 12.5L);
  EXPECT_EQ(r.y, -3.25L);
  EXPECT_FALSE(r.visible);
}

// Over the whole sky: the projected point lies on the ray from the eye through the point,
// and the visible flag marks exactly the cap within arccos(1/|E|) of the eye's direction.
TEST(CentralProjection, AgreesWithRayConstructionOverTheSky) {
  const Real eyeLen = std::sqrt(1.05L * 1.05L + 0.4L * 0.4L);
  const Real capRadius = std::acos(1 / eyeLen);
  const TVector eyeDir = MakeVector(-1.05L / eyeLen, 0, 0.4L / eyeLen);
  for (Real view : {0.0L, 0.7L, Pi}) {
    CentralProjection proj;
    proj.SetViewMatrix(MakeRotationZ(view));
    for (int az = -180; az <= 180; az += 15) {
      for (int alt = -30; alt <= 90; alt += 10) {
        const TVector p = PolarToVector(TPolar{1, az * DegToRad, alt * DegToRad});
        PicturePoint r;
        proj.ProjectPoint(EyePoint, p, r);
        // The turned point, by azimuth arithmetic instead of the matrix.
        const TVector q = PolarToVector(TPolar{1, az * DegToRad + view, alt * DegToRad});
        const Real t = (1 - EyePoint.X) / (q.X - EyePoint.X);
        EXPECT_NEAR(static_cast<double>(r.x), static_cast<double>(q.Y * t), 1e-9);
        EXPECT_NEAR(static_cast<double>(r.y),
                    static_cast<double>(EyePoint.Z + (q.Z - EyePoint.Z) * t), 1e-9);
        const Real fromEyeDir = std::acos(DotProduct(q, eyeDir));
        if (std::fabs(fromEyeDir - capRadius) > 1e-9) {
          EXPECT_EQ(r.visible, fromEyeDir > capRadius) << az << " " << alt;
        }
      }
    }
  }
}

}  // namespace
