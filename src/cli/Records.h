#pragma once
// Listings for scripts: --format tsv (a header line of field names, then one
// line per record, fields separated by tabs) or --format json (an object with
// the version of the format and the records, one object per line). Text of
// the area file is decoded as on the terminal. src/cli/schema holds the JSON
// Schema of each command's output.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CliSession.h"

namespace Records {

enum class Format { Text, Tsv, Json };

// The --format of the command; Text when none was given.
Format FormatOf(const CliArgs::Parsed& args);

// The version of the JSON form ("format": 1); it grows when a field changes
// its meaning or type, not when a field is added.
inline constexpr int kJsonFormatVersion = 1;

struct Value {
  enum class Kind {
    Text,         // bytes of the area file, CP1251
    Description,  // a description as the file holds it (CP866)
    Boolean,      // "yes" or "no" in TSV, true or false in JSON
    Number,       // a count, digits in both forms
    Null,         // an absent value: an empty field in TSV, null in JSON
    Utf8,         // text that is no bytes of the area file (a user's, a command)
  };
  std::string bytes;
  Kind kind = Kind::Text;
  bool boolean = false;
  std::uint64_t number = 0;

  static Value Text(std::string bytes) { return {std::move(bytes), Kind::Text, false, 0}; }
  static Value Description(std::string bytes) {
    return {std::move(bytes), Kind::Description, false, 0};
  }
  static Value Boolean(bool on) { return {{}, Kind::Boolean, on, 0}; }
  static Value Number(std::uint64_t n) { return {{}, Kind::Number, false, n}; }
  static Value Null() { return {{}, Kind::Null, false, 0}; }
  static Value Utf8(std::string text) { return {std::move(text), Kind::Utf8, false, 0}; }
};

struct Table {
  std::vector<std::string_view> names;
  std::vector<std::vector<Value>> rows;
};

// Prints the table in Format (Tsv or Json) to the session's output.
void Print(CliSession::Session& session, const Table& table, Format format);

// The name of a link state for scripts: normal, ro, wo, disconnect, rowo, or
// mixed for a state that differs between the areas ("? ").
std::string_view StateName(std::string_view mark);

}  // namespace Records
