/*
 * Turns the point, but not the eye, by the view matrix, then follows the ray from the eye through
 * it to the picture plane.
 */
#include "plot/projection.h"

namespace umbro::plot {

namespace {
constexpr Real PicturePlaneX = 1;  // the picture plane X = 1 of the turned frame
}  // namespace

void CentralProjection::ProjectPoint(const TVector& eye, const TVector& point,
                                     PicturePoint& result) const {
  TVector p = point;
  const TVector e = eye;
  math::RotateVector(viewMatrix_, p);
  const TVector fromEye = math::VectorDiff(p, e);
  if (p.X == e.X) {
    result.visible = false;
    return;
  }
  const Real t = (PicturePlaneX - e.X) / (p.X - e.X);
  result.x = (p.Y - e.Y) * t + e.Y;
  result.y = (p.Z - e.Z) * t + e.Z;
  // Positive where the ray from the eye leaves the sky sphere, so its near side is hidden.
  result.visible = math::DotProduct(p, fromEye) > 0;
}

}  // namespace umbro::plot
