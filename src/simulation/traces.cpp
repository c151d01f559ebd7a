/*
 * Keeps the shadow trace as a queue of slots, oldest first: daily recording trims it by date and
 * count, day-by-day recording by count alone.
 */
#include "simulation/traces.h"

#include <cmath>

namespace umbro::simulation {

using math::Real;

namespace {
constexpr Real KeptPointSpacingDays = 1.0L / 1000;  // at most 1000 kept points a day
constexpr Real TracedSpanDays = 1.0L;               // the daily trace covers one day
constexpr Real SpanSlackDays = 1e-9L;               // rounding of the running Julian date
}  // namespace

void Traces::Clear() {
  slots_.clear();
  newestIsProvisional_ = false;
}

void Traces::RecordDaily(Real jd, const TracePoint& point) {
  // Steps of 0.0004 day from a kept point: 0.0004 and 0.0008 are provisional, each replaced by the
  // next; 0.0012 is kept.
  if (newestIsProvisional_) slots_.pop_back();
  const bool farEnough =
      slots_.empty() || std::fabs(jd - slots_.back().JulianDay) >= KeptPointSpacingDays;
  slots_.push_back(TraceSlot{true, point, jd});
  newestIsProvisional_ = !farEnough;
  // The negated comparison also drops slots when a date is NaN.
  while (slots_.size() > 1 &&
         !(std::fabs(jd - slots_.front().JulianDay) <= TracedSpanDays + SpanSlackDays)) {
    slots_.pop_front();
  }
  while (slots_.size() > MaxSlots) slots_.pop_front();
}

// Ends the provisional state so the next point cannot pop the gap; leading and repeated gaps add
// nothing.
void Traces::RecordGap() {
  newestIsProvisional_ = false;
  if (!slots_.empty() && slots_.back().Present) slots_.push_back(TraceSlot{false, {}, slots_.back().JulianDay});
}

void Traces::RecordDay(bool present, const TracePoint& point) {
  newestIsProvisional_ = false;
  slots_.push_back(TraceSlot{present, point, 0});
  while (slots_.size() > DaysPerRound) slots_.pop_front();
}

}  // namespace umbro::simulation
