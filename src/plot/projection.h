// Central projection of the observer's horizon frame (X south, Y west, Z zenith; the sky is
// the unit sphere around the stick's foot) onto the picture plane X = 1 of the turned frame.
#pragma once

#include "math/vectors.h"

namespace umbro::plot {

using math::Real;
using math::TMatrix3;
using math::TVector;

// The eye: behind the centre of the sky sphere and above it, looking along +X.
inline constexpr TVector EyePoint{0, -1.05L, 0, 0.4L};

// A point of the picture plane in world units (x to the right = west side of the view,
// y upwards) and whether the eye sees it on the far, inner side of the sky dome.
struct PicturePoint {
  Real x = 0;
  Real y = 0;
  bool visible = false;
};

class CentralProjection {
 public:
  // The rotation of the sky about the vertical applied before projecting (MakeRotationZ of
  // the view angle: the centre of the view faces azimuth -angle).
  void SetViewMatrix(const TMatrix3& m) { viewMatrix_ = m; }
  const TMatrix3& ViewMatrix() const { return viewMatrix_; }

  // Projects a world point as seen from eye into the picture plane; `result` keeps its
  // x and y when the turned point lies in the eye's own plane X = eye.X (visible is then
  // false). Points behind the eye come out mirrored and not visible.
  void ProjectPoint(const TVector& eye, const TVector& point, PicturePoint& result) const;

 private:
  TMatrix3 viewMatrix_{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

}  // namespace umbro::plot
