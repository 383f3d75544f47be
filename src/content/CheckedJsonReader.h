#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace content {

/// Reads a parsed data file field by field and checks each value on the way; the first fault
/// throws a Fault whose message names the file, the place and the field, which the file's
/// loader turns into its one error. A data file's reader derives from this one and adds its
/// own structure and rules; a place is what that reader calls it ("level 2, wave 1"), empty
/// at the top of the file.
class CheckedJsonReader {
 public:
  using json = nlohmann::json;

  /// Thrown at the first fault.
  struct Fault {
    std::string message;
  };

  /// Where a message puts the place and the problem. The data files have each kept the form
  /// their users (and the tools that read the level file's errors) already know.
  enum class Layout {
    /// `levels.json: level 1, field "wait" must not be negative`
    PlaceThenProblem,
    /// `powers.json, zones, field "slots": must be a list`
    ColonBeforeProblem,
  };

  /// How a message quotes the value it refuses, as " (got ...)".
  enum class Quote {
    /// Not at all: the message names the field and the problem only.
    None,
    /// The value as JSON, cut to kQuoteBytes.
    Cut,
    /// A scalar as JSON, a text, a list or an object by its first bytes only, and an
    /// unknown field's name by its first kQuoteBytes: for a file from outside, whose values
    /// may be huge or nested deep, so that the message stays one short line.
    Short,
  };

  /// How much of a value or a field name a message quotes.
  static constexpr size_t kQuoteBytes = 40;

  CheckedJsonReader(std::string fileName, Layout layout, Quote quote);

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
  /// A finite number no larger than `largest` either way (by default, what a float holds).
  float Number(const json& object, const char* field, const std::string& place, double largest = FLT_MAX) const;
  /// A Number that is not below 0 (as a float: a negative that rounds to 0 reads as 0).
  float NotNegative(const json& object, const char* field, const std::string& place,
                    double largest = FLT_MAX) const;

  /// The value as a message quotes it (empty with Quote::None).
  std::string Quoted(const json& value) const;
  /// " (got <value>)", to follow a problem; empty with Quote::None.
  std::string Got(const json& value) const;
  /// Throws the Fault naming the place and the field (either may be empty).
  [[noreturn]] void Fail(const std::string& place, const std::string& field, const std::string& problem) const;

 private:
  std::string fileName_;
  Layout layout_;
  Quote quote_;
};

}  // namespace content
