// The recorded path of the Sun marker and of the shadow's tip, in pixels.
//
// Daily mode: the positions of the last 24 hours with the Sun up, at most one kept point per
// 1/1000 day (the newest position is always the end of the path), so a whole day is traced
// at any time step within a fixed size; a time with the Sun down leaves a gap. 24-hour mode:
// one slot per day for the last 366 days, a little more than a year, so the analemma's figure
// stays closed while the newest days draw over the oldest; a day on which the Sun is down
// leaves a gap.
#pragma once

#include <cstdint>
#include <deque>

#include "math/vectors.h"

namespace umbro::simulation {

using math::Real;

struct TracePoint {
  std::int32_t SunX = 0, SunY = 0;  // centre of the Sun marker
  std::int32_t TipX = 0, TipY = 0;  // tip of the shadow
};

struct TraceSlot {
  bool Present = false;  // false: a gap (the Sun was down on that day)
  TracePoint Point;
  Real JulianDay = 0;
};

class Traces {
 public:
  // Largest number of slots ever held.
  static constexpr std::size_t MaxSlots = 1002;
  // Days of the 24-hour mode that the traces hold: a year and a little more.
  static constexpr std::size_t DaysPerRound = 366;

  void Clear();
  // Daily mode, the Sun up at Julian date jd: adds the point (or moves the newest one when
  // it lies less than 1/1000 day after the last kept point) and forgets points more than a
  // day older than jd.
  void RecordDaily(Real jd, const TracePoint& point);
  // Daily mode, the Sun down: ends the path's piece (one gap however long the Sun stays
  // down); the next point starts a new piece.
  void RecordGap();
  // 24-hour mode: the next day's slot, a gap when `present` is false. From the 367th day on
  // the oldest day's slot goes as the newest comes.
  void RecordDay(bool present, const TracePoint& point);

  const std::deque<TraceSlot>& Slots() const { return slots_; }
  std::size_t Count() const { return slots_.size(); }

 private:
  std::deque<TraceSlot> slots_;
  bool newestIsProvisional_ = false;  // the last slot is replaced by the next daily point
};

}  // namespace umbro::simulation
