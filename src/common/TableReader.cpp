/*
 * Parses a JSON data file and copies its fields into typed variables, adding a fault line for each
 * broken rule instead of stopping at the first. Parsing comes first and yields nothing if the text
 * is malformed or repeats a key; loaders then check the object's shape and read its fields. All
 * faults go to the caller's list, and its length is how the parser and the ranged readers tell
 * whether a step failed. The record helpers build the paths that place a fault.
 */
#include "common/TableReader.h"

#include "platform/core/DataFile.h"

#include <cmath>
#include <limits>
#include <set>
#include <sstream>

namespace rl {

namespace {

std::string typeName(const nlohmann::json& j) { return j.type_name(); }


}  // namespace

// Default stream formatting keeps six significant digits and drops trailing zeros: 40.0 gives
// "40", 12.50 gives "12.5".
std::string formatNumber(double value) {
  std::ostringstream s;
  s << value;
  return s.str();
}

// With an empty record, key "med_kits" and index 0 this gives "med_kits[0]"; with record "a" it
// gives "a.med_kits[0]".
std::string recordAt(const std::string& record, const char* key, std::size_t index) {
  return recordField(record, key) + "[" + std::to_string(index) + "]";
}

std::string recordField(const std::string& record, const char* key) {
  return record.empty() ? std::string(key) : record + "." + key;
}

namespace {

// Where the parser stands, to name the record of a key given twice.
struct ParseFrame {
  bool array = false;
  std::size_t index = 0;        // the element being read, in a list
  std::string key;              // the field being read, in an object
  std::set<std::string> keys;   // the fields seen so far, in an object
};

// Joins the position held by each open container except the innermost, whose own key is the one
// being reported. A repeated field in the second element of a top-level list "shields" gives
// "shields[1]"; one in the outermost object gives an empty path.
std::string framePath(const std::vector<ParseFrame>& frames) {
  std::string path;
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    const ParseFrame& f = frames[i];
    if (f.array) path += "[" + std::to_string(f.index) + "]";
    else path += (path.empty() ? "" : ".") + f.key;
  }
  return path;
}

}  // namespace

std::optional<TableReader::Json> TableReader::parse(const std::filesystem::path& path) {
  std::string error;
  std::optional<std::string> text = readDataFile(path, error);
  if (!text) {
    fault("", (error == "not found" ? "file not found" : "file " + error) + " (" + path.string() + ")");
    return std::nullopt;
  }
  // A key given twice would let the second hide the first: each is refused by name.
  std::vector<ParseFrame> frames;
  // A value or a closed container completes one element of the list around it, so the index moves
  // on only when the innermost open frame is a list.
  auto finishElement = [&] {
    if (!frames.empty() && frames.back().array) ++frames.back().index;
  };
  // The parser calls this as it goes, because the finished object holds a key only once and the
  // repetition could no longer be seen.
  Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start: frames.push_back({}); break;
      case Json::parse_event_t::array_start: frames.push_back({true}); break;
      case Json::parse_event_t::key: {
        ParseFrame& f = frames.back();
        f.key = parsed.get<std::string>();
        if (!f.keys.insert(f.key).second) fault(framePath(frames), "field \"" + f.key + "\" is given twice");
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // Pop before counting: the container that just closed is an element of its parent, so the
        // parent's index is the one to raise.
        if (!frames.empty()) frames.pop_back();
        finishElement();
        break;
      case Json::parse_event_t::value: finishElement(); break;
    }
    // True keeps every parsed element; the callback only observes.
    return true;
  };
  // The list may already hold faults from earlier work, so only growth during this parse counts as
  // a repeated key.
  const std::size_t before = faultCount();
  try {
    Json json = Json::parse(*text, watch);
    if (faultCount() != before) return std::nullopt;
    return json;
  } catch (const Json::exception& e) {
    // Repeated keys met before the syntax error have already been added, so both kinds can be
    // reported together.
    fault("", std::string("malformed JSON: ") + e.what());
    return std::nullopt;
  }
}

void TableReader::fault(const std::string& record, const std::string& rule) {
  faults_.push_back(record.empty() ? file_ + ": " + rule : file_ + ": " + record + ": " + rule);
}

bool TableReader::expectObject(const Json& j, const std::string& record) {
  if (j.is_object()) return true;
  fault(record, "must be an object, not " + typeName(j));
  return false;
}

// `obj` must be an object, since key() throws for the elements of a list; call expectObject first.
void TableReader::allowOnly(const Json& obj, const std::string& record,
                            std::initializer_list<const char*> allowed) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    bool known = false;
    for (const char* key : allowed) known = known || it.key() == key;
    if (!known) fault(record, "unknown field \"" + it.key() + "\"");
  }
}

// The pointer refers into `obj`, so it is valid only while that Json lives unchanged. An empty
// list is returned like any other; its length is the caller's to check.
const TableReader::Json* TableReader::array(const Json& obj, const char* key,
                                            const std::string& record) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    fault(record, std::string("missing list ") + key);
    return nullptr;
  }
  if (!it->is_array()) {
    fault(recordField(record, key), "must be a list, not " + typeName(*it));
    return nullptr;
  }
  return &*it;
}

void TableReader::readInt(const Json& obj, const char* key, const std::string& record,
                          int32_t& out, bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) fault(record, std::string("missing ") + key);
    return;
  }
  // A number written with a fraction or exponent is stored as floating point, so 40.0 is refused
  // here although its value is whole.
  if (!it->is_number_integer()) {
    fault(record, std::string(key) + " must be a whole number, not " + typeName(*it));
    return;
  }
  // The parser stores non-negative whole numbers as unsigned. They are compared as such because a
  // value above the int64 maximum would not survive a signed read; 3000000000 is out of range
  // here, and negative numbers go on to the signed check below.
  if (it->is_number_unsigned()) {
    auto v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
      fault(record, std::string(key) + " is out of range");
      return;
    }
    out = static_cast<int32_t>(v);
    return;
  }
  auto v = it->get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    fault(record, std::string(key) + " is out of range");
    return;
  }
  out = static_cast<int32_t>(v);
}

void TableReader::readFloat(const Json& obj, const char* key, const std::string& record,
                            float& out, bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) fault(record, std::string("missing ") + key);
    return;
  }
  // Whole numbers are accepted too, so 40 and 40.0 read alike.
  if (!it->is_number()) {
    fault(record, std::string(key) + " must be a number, not " + typeName(*it));
    return;
  }
  double v = it->get<double>();
  // Checked as a double, before narrowing: 1e39 is finite here but too large for a float.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    fault(record, std::string(key) + " is out of range");
    return;
  }
  out = static_cast<float>(v);
}

void TableReader::readIntIn(const Json& obj, const char* key, const std::string& record, int32_t& out,
                            int32_t lo, int32_t hi, bool required) {
  // Reads into a copy, so a value of the wrong type or outside the range leaves `out` as it was.
  int32_t v = out;
  std::size_t before = faultCount();
  readInt(obj, key, record, v, required);
  // An absent optional field ends here, so the caller's default is not held to the range. With a
  // range of 1 to 10, a default of 0 stays 0 without a fault, while a written 0 is refused.
  if (faultCount() != before || !obj.contains(key)) return;
  if (v < lo || v > hi) {
    fault(record, std::string(key) + " is " + std::to_string(v) + "; it must be from " + std::to_string(lo) +
                      " to " + std::to_string(hi));
    return;
  }
  out = v;
}

void TableReader::readFloatIn(const Json& obj, const char* key, const std::string& record, float& out, float lo,
                              float hi, bool required) {
  float v = out;
  std::size_t before = faultCount();
  readFloat(obj, key, record, v, required);
  if (faultCount() != before || !obj.contains(key)) return;
  // Both limits are inclusive. The negated form also refuses when a comparison involves NaN.
  if (!(v >= lo && v <= hi)) {
    fault(record, std::string(key) + " is " + formatNumber(v) + "; it must be from " + formatNumber(lo) + " to " +
                      formatNumber(hi));
    return;
  }
  out = v;
}

void TableReader::readString(const Json& obj, const char* key, const std::string& record,
                             std::string& out, bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) fault(record, std::string("missing ") + key);
    return;
  }
  if (!it->is_string()) {
    fault(record, std::string(key) + " must be a string, not " + typeName(*it));
    return;
  }
  out = it->get<std::string>();
}

void TableReader::readBool(const Json& obj, const char* key, const std::string& record, bool& out,
                           bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) fault(record, std::string("missing ") + key);
    return;
  }
  if (!it->is_boolean()) {
    fault(record, std::string(key) + " must be true or false, not " + typeName(*it));
    return;
  }
  out = it->get<bool>();
}

}  // namespace rl
