// The bodies of the solar system that the ephemeris serves, by index and by name.
#pragma once

#include <array>

namespace umbro::astro {

// The bodies TopoEphemeris serves, by their index.
enum Body : int {
  Moon = 0, Mercury = 1, Venus = 2, Sun = 3, Mars = 4,
  Jupiter = 5, Saturn = 6, Uranus = 7, Neptune = 8, Pluto = 9
};
inline constexpr int BodyCount = 10;
inline constexpr std::array<const char*, BodyCount> BodyNames = {
    "moon", "mercury", "venus", "sun", "mars", "jupiter", "saturn", "uranus", "neptune", "pluto"};

}  // namespace umbro::astro
