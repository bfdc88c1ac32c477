/*
 * Writes a table of typed cells as tab-separated lines or as one JSON object. Print walks the rows
 * and passes each cell to TsvValue or JsonValue, which pick the decoding by the cell's kind. JSON
 * text is UTF-8 whatever the locale and ignores the session's raw mode, while TSV text follows
 * both. Cells are tied to names by position alone, so a row must not be longer than the list of
 * names.
 */
#include "cli/Records.h"

#include "cli/TerminalText.h"
#include "core/CharCvt.h"
#include "model/LinkEntries.h"

namespace Records {
namespace {

constexpr char kHex[] = "0123456789abcdef";

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string JsonValue(const Value& value) {
  switch (value.kind) {
    case Value::Kind::Boolean:
      return value.boolean ? "true" : "false";
    case Value::Kind::Number:
      return std::to_string(value.number);
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Description:
      return JsonString(CharCvt::Cp866ToUtf8(value.bytes));
    case Value::Kind::Utf8:
      return JsonString(value.bytes);
    case Value::Kind::Text:
      break;
  }
  return JsonString(CharCvt::Cp1251ToUtf8(value.bytes));
}

std::string TsvValue(const CliSession::Session& session, const Value& value) {
  if (value.kind == Value::Kind::Boolean) return value.boolean ? "yes" : "no";
  if (value.kind == Value::Kind::Number) return std::to_string(value.number);
  if (value.kind == Value::Kind::Null) return {};
  // Raw bytes leave before any decoding or escaping. The kinds that carry no bytes are dealt with
  // above, or a number would print as an empty field.
  if (session.Raw()) return value.bytes;
  // These calls escape CR and LF, so a value cannot break its record's line, but they let a tab
  // through; the loop below deals with that.
  const std::string decoded =
      value.kind == Value::Kind::Description ? TerminalText::Cp866Text(value.bytes)
      : value.kind == Value::Kind::Utf8      ? TerminalText::Escaped(value.bytes)
                                             : TerminalText::Cp1251Text(value.bytes);
  std::string text;
  // A tab inside a field would split it.
  for (const char c : decoded) {
    text += c == '\t' ? std::string("\\x09") : std::string(1, c);
  }
  return TerminalText::ForLocale(text);
}

}  // namespace

// When --format is repeated the last one wins; a value other than tsv or json means Text.
Format FormatOf(const CliArgs::Parsed& args) {
  const std::vector<std::string> formats = args.Values("--format");
  if (formats.empty()) return Format::Text;
  if (formats.back() == "tsv") return Format::Tsv;
  if (formats.back() == "json") return Format::Json;
  return Format::Text;
}

// Text must be handled by the caller beforehand: whatever is not Tsv is written as JSON here.
void Print(CliSession::Session& session, const Table& table, Format format) {
  std::ostream& out = session.Out();
  if (format == Format::Tsv) {
    for (std::size_t i = 0; i < table.names.size(); ++i) out << (i ? "\t" : "") << table.names[i];
    out << '\n';
    for (const auto& row : table.rows) {
      for (std::size_t i = 0; i < row.size(); ++i)
        out << (i ? "\t" : "") << TsvValue(session, row[i]);
      out << '\n';
    }
    return;
  }
  out << "{\"format\": " << kJsonFormatVersion << ", \"records\": [";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    // The separator goes before each record but the first, so none trails; with no rows the array
    // closes at once as [].
    out << (r ? ",\n" : "\n") << '{';
    for (std::size_t i = 0; i < table.rows[r].size(); ++i) {
      out << (i ? ", " : "") << JsonString(table.names[i]) << ": " << JsonValue(table.rows[r][i]);
    }
    out << '}';
  }
  out << (table.rows.empty() ? "]}\n" : "\n]}\n");
}

std::string_view StateName(std::string_view mark) {
  static constexpr std::string_view kNames[Squish::kStateCount] = {"normal", "ro", "wo",
                                                                   "disconnect", "rowo"};
  // Tested first because "mixed" has no place in kNames, which is indexed by state code and must
  // keep the order of those codes.
  if (mark == Squish::kDifferentMark) return "mixed";
  return kNames[Squish::StateCodeOfMark(mark)];
}

}  // namespace Records
