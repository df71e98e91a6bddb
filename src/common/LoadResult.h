#pragma once
// What a table load gives back: the tables, or every fault found in them.
#include <optional>
#include <string>
#include <vector>

namespace rl {

template <class T>
struct LoadResult {
  std::optional<T> value;
  std::vector<std::string> faults;

  bool ok() const { return value.has_value() && faults.empty(); }
};

}  // namespace rl
