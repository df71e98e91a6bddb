#pragma once
// Reads the data tables field by field and turns every problem into a fault naming
// the file, the record and the rule, so one pass reports everything that is wrong.
// Used only by the table loaders (.cpp files).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class TableReader {
 public:
  using Json = nlohmann::json;

  TableReader(std::string fileLabel, std::vector<std::string>& faults)
      : file_(std::move(fileLabel)), faults_(faults) {}

  // The parsed file, or nothing with a fault (missing, not a regular file, too large,
  // unreadable, malformed, a field given twice in one object).
  std::optional<Json> parse(const std::filesystem::path& path);

  void fault(const std::string& record, const std::string& rule);
  const std::string& file() const { return file_; }
  std::size_t faultCount() const { return faults_.size(); }

  bool expectObject(const Json& j, const std::string& record);
  // Flags keys outside `allowed`: a misspelt field would otherwise read as its default.
  void allowOnly(const Json& obj, const std::string& record, std::initializer_list<const char*> allowed);
  // The array under `key`, or null with a fault when it is missing or not an array.
  const Json* array(const Json& obj, const char* key, const std::string& record);

  // Optional fields keep `out` when absent; required ones add a fault.
  void readInt(const Json& obj, const char* key, const std::string& record, int32_t& out,
               bool required = false);
  void readFloat(const Json& obj, const char* key, const std::string& record, float& out,
                 bool required = false);
  // As readInt / readFloat, with a fault when the value lies outside [lo, hi].
  void readIntIn(const Json& obj, const char* key, const std::string& record, int32_t& out, int32_t lo,
                 int32_t hi, bool required = false);
  void readFloatIn(const Json& obj, const char* key, const std::string& record, float& out, float lo, float hi,
                   bool required = false);
  void readString(const Json& obj, const char* key, const std::string& record, std::string& out,
                  bool required = false);
  void readBool(const Json& obj, const char* key, const std::string& record, bool& out,
                bool required = false);

 private:
  std::string file_;
  std::vector<std::string>& faults_;
};

// "record.key[i]"
std::string recordAt(const std::string& record, const char* key, std::size_t index);
// "record.key"
std::string recordField(const std::string& record, const char* key);
// A number as a person writes it: 40, 12.5.
std::string formatNumber(double value);

}  // namespace rl
