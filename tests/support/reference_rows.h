// Rows of a committed reference file (tests/data/*_geo.txt and the like, written by
// tools/data/reference/make_reference.py): T in Julian centuries of TT since J2000, then
// L, B (radians) and R (AU); lines starting with "#" are comments.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "math/vectors.h"

namespace umbro::reference {

struct Row {
  math::Real T, L, B, R;
};

// The rows of tests/data/<name>, in file order (empty when the file is missing).
inline std::vector<Row> ReadRows(const std::string& name) {
  std::ifstream in(std::string(UMBRO_TEST_DATA) + "/" + name);
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Row r;
    fields >> r.T >> r.L >> r.B >> r.R;
    rows.push_back(r);
  }
  return rows;
}

}  // namespace umbro::reference
