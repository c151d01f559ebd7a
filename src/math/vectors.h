// Vectors, polar vectors, 3x3 matrices and guarded angle functions in extended precision.
// Every angle is in radians; every value is a long double (80-bit x87 on the desktop,
// IEEE binary128 in WebAssembly).
#pragma once

namespace umbro::math {

using Real = long double;

// Written out to 36 digits: some standard libraries (WebAssembly's) give std::numbers::pi
// for long double only to double precision.
inline constexpr Real Pi = 3.141592653589793238462643383279502884L;
inline constexpr Real TwoPi = 2 * Pi;
inline constexpr Real DegToRad = Pi / 180;
inline constexpr Real RadToDeg = 180 / Pi;

// The degree sign appended to angles on screen (code 176 of the Latin-1 code page).
inline constexpr char DegreeSign = static_cast<char>(176);

// A Cartesian vector that carries its length. The four fields stay contiguous in this
// order (Len, X, Y, Z): ScaleVector walks them as one array.
struct TVector {
  Real Len = 0, X = 0, Y = 0, Z = 0;
};

// A polar vector: radius, longitude from +X towards +Y, latitude from the X-Y plane towards +Z.
// Places on Earth: R = 1, east longitude, north latitude.
struct TPolar {
  Real R = 0, Lon = 0, Lat = 0;
};

// A 3x3 matrix, row by row: m[i][j] multiplies component j into component i.
struct TMatrix3 {
  Real m[3][3] = {};
};

// Tangent of x; where |cos x| < 1e-7 it is +-1e7 with the sign of the cosine.
Real SafeTan(Real x);

// Arc sine in [-pi/2, pi/2]; exact at +-1, x itself for |x| <= 1e-7.
// Arguments outside [-1, 1] are clamped to the nearest end (rounding in callers can
// push a sine a hair past 1; the limit angle is the meaningful answer).
Real ArcSine(Real x);

// Angle of the point (x, y) in (-pi, pi]; 0 at the origin.
Real ArcTangent2(Real y, Real x);

TVector MakeVector(Real x, Real y, Real z);
// a - b with its length; the inputs' Len fields are not used.
TVector VectorDiff(const TVector& a, const TVector& b);
// Scales Len, X, Y, Z by k; Len stays positive (a negative k reverses the direction).
void ScaleVector(TVector& v, Real k);
Real DotProduct(const TVector& a, const TVector& b);
// Cartesian form of p; Len is p.R as given (not recomputed).
TVector PolarToVector(const TPolar& p);
// v = m v, Len recomputed.
void RotateVector(const TMatrix3& m, TVector& v);
// Rotation by a about Z, from +X towards +Y.
TMatrix3 MakeRotationZ(Real a);

}  // namespace umbro::math
