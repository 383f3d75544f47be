#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace content {

/// Reads a data file (levels, economy, powers) from its text to its fields and checks each
/// value on the way; the first fault throws a Fault whose message names the file, the place
/// and the field, which the file's loader turns into its one error. A data file's reader
/// derives from this one and adds its own structure and rules; a place is what that reader
/// calls it ("level 2, wave 1"), empty at the top of the file.
///
/// Every data file may come from outside (--assets, --levels), so they all get the same
/// caps and the same message form: at most kMaxBytes, nested at most kMaxDepth deep (checked
/// before anything recursive sees the text), and a message quotes a value by its first
/// kQuoteBytes only:
///
///     levels.json: level 1, wave 2, field "wait" must not be negative (got -1)
class CheckedJsonReader {
 public:
  using json = nlohmann::json;

  /// Thrown at the first fault.
  struct Fault {
    std::string message;
  };

  /// The shipped files nest seven deep at most and weigh a few kilobytes; these leave ample
  /// room and keep a hostile file from exhausting the stack or the memory.
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxBytes = 1 << 20;
  /// How much of a value or a field name a message quotes.
  static constexpr size_t kQuoteBytes = 40;

  explicit CheckedJsonReader(std::string fileName);

  /// The file's text as JSON within the caps; a fault names the cap, or what the JSON
  /// reader found, with the token it stopped at cut short.
  json Parse(std::string_view text) const;

  /// The field; "is missing" when absent.
  const json& Field(const json& object, const char* field, const std::string& place) const;
  /// Refuses a value that is not an object.
  void Object(const json& value, const std::string& place) const;
  /// Refuses any field of `object` not among `known`, so that a misspelt one cannot pass
  /// unnoticed.
  void RefuseUnknown(const json& object, std::initializer_list<const char*> known, const std::string& place) const;

  std::string String(const json& object, const char* field, const std::string& place) const;
  const json& Array(const json& object, const char* field, const std::string& place) const;
  /// A whole number of any size JSON holds; one beyond int64_t reads as its largest, which
  /// every range a reader checks refuses all the same.
  int64_t Whole(const json& object, const char* field, const std::string& place) const;
  /// A whole number that fits in 32 bits.
  int Int(const json& object, const char* field, const std::string& place) const;
  /// A whole number in least..most: "must lie in least..most" otherwise.
  int IntIn(const json& object, const char* field, const std::string& place, int least, int most) const;
  /// A finite number no larger than `largest` either way (by default, what a float holds).
  float Number(const json& object, const char* field, const std::string& place, double largest = FLT_MAX) const;
  /// A Number that is not below 0 (as a float: a negative that rounds to 0 reads as 0).
  float NotNegative(const json& object, const char* field, const std::string& place,
                    double largest = FLT_MAX) const;
  /// A number in least..most (each end included): "must lie in least..most" otherwise.
  float NumberIn(const json& object, const char* field, const std::string& place, double least, double most) const;

  /// The value as a message quotes it: a scalar as JSON, a text, a list or an object by its
  /// first bytes only, so that a message stays one short line whatever the file holds.
  std::string Quoted(const json& value) const;
  /// " (got <value>)", to follow a problem.
  std::string Got(const json& value) const;
  /// Throws the Fault naming the place and the field (either may be empty).
  [[noreturn]] void Fail(const std::string& place, const std::string& field, const std::string& problem) const;

 private:
  std::string fileName_;
};

}  // namespace content
