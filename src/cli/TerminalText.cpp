/*
 * Decodes CP866 and CP1251 bytes to UTF-8 and converts text between UTF-8 and the locale's
 * character set. The decoders go byte by byte and escape control bytes on the way; ForLocale comes
 * after them, as it takes UTF-8 and escapes nothing. ForLocale replaces what the target set lacks,
 * while FromLocale gives up on bad input. Both rest on one codeset name that is read once, so the
 * locale must be set before the first use.
 */
#include "cli/TerminalText.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "core/CharCvt.h"

namespace TerminalText {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// A tab counts as printable and passes. Bytes from 0x80 up are letters in the code pages and parts
// of characters in UTF-8, so they are not controls either.
bool IsControl(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

// The two halves of the byte index kHex: 0x1B gives 1 and 11, printed as \x1b.
void AppendEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0x0F];
}

void AppendCp1251(std::string& out, unsigned char byte) {
  if (IsControl(byte)) {
    AppendEscape(out, byte);
  } else {
    CharCvt::AppendUtf8(out, CharCvt::Cp1251ToUnicode(byte));
  }
}

// Decoded straight from CP866, so the frames of box drawing show as drawn.
void AppendCp866(std::string& out, unsigned char byte) {
  if (IsControl(byte)) {
    AppendEscape(out, byte);
  } else {
    CharCvt::AppendUtf8(out, CharCvt::Cp866ToUnicode(byte));
  }
}

// Where the value of the first description flag (-$n) lies: from after the
// flag name (and its opening quote) to the closing quote or the word's end.
struct Span {
  // Half open: end is the first byte that no longer belongs to the value.
  std::size_t begin = 0, end = 0;
};

// In -$n"Big talk" -p the flag starts at 0, the quote at 3 and the value at 4, ending at 12 before
// the closing quote. Without quotes the value stops at the first space or tab. A "-$" inside a
// word, or one followed by another letter, is passed over.
std::optional<Span> DescriptionValue(std::string_view line) {
  for (std::size_t pos = line.find("-$"); pos != std::string_view::npos;
       pos = line.find("-$", pos + 2)) {
    const bool wordStart = pos == 0 || line[pos - 1] == ' ' || line[pos - 1] == '\t';
    if (!wordStart || pos + 2 >= line.size() || (line[pos + 2] != 'n' && line[pos + 2] != 'N'))
      continue;
    Span span{pos + 3, 0};
    if (span.begin < line.size() && line[span.begin] == '"') {
      ++span.begin;
      // A missing closing quote makes find return npos, which min turns into the end of the line.
      span.end = std::min(line.find('"', span.begin), line.size());
    } else {
      span.end = std::min(line.find_first_of(" \t", span.begin), line.size());
    }
    return span;
  }
  return std::nullopt;
}

// Copied on the first call, since later calls of nl_langinfo or setlocale may overwrite its
// buffer; a locale changed afterwards is not noticed.
const std::string& LocaleCodeset() {
  static const std::string codeset = ::nl_langinfo(CODESET);
  return codeset;
}

// ANSI_X3.4-1968 is what glibc calls the set of the plain C locale. Converting to it would turn
// each letter outside ASCII into "?".
bool PassesUnchanged(const std::string& codeset) {
  return codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968" || codeset.empty();
}

// Text converted by iconv; between sets it does not know, the text as it is.
// A character the target set cannot hold, or a broken sequence, becomes one
// "?" when Replace (a UTF-8 source is skipped to its next character), else
// the conversion fails: nothing.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text,
                                   bool replace) {
  const iconv_t cd = ::iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out;
  std::string in(text);
  char* inPtr = in.data();
  std::size_t inLeft = in.size();
  char buffer[256];
  bool failed = false;
  while (inLeft > 0 && !failed) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    // E2BIG only means the buffer is full: its content has been appended, and the next round goes
    // on from inPtr with an empty one.
    if (result != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    failed = !replace;
    if (failed) break;
    out += '?';
    // At least one byte is dropped, or the loop would stall on the same spot. Continuation bytes
    // (10xxxxxx) go with it, so E2 82 AC, the euro sign, gives one "?" in KOI8-R, not three.
    do {
      ++inPtr, --inLeft;
    } while (inLeft > 0 && (static_cast<unsigned char>(*inPtr) & 0xC0) == 0x80);
  }
  ::iconv_close(cd);
  if (failed) return std::nullopt;
  return out;
}

}  // namespace

std::string AreaText(std::string_view bytes) {
  // Cut before the search for the description, so that the span's offsets fit the bytes walked
  // below and an unquoted value does not take in the CR.
  if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
  const std::optional<Span> description = DescriptionValue(bytes);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (description && i >= description->begin && i < description->end) {
      AppendCp866(out, byte);
    } else {
      AppendCp1251(out, byte);
    }
  }
  return out;
}

std::string Cp1251Text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (const char c : bytes) AppendCp1251(out, static_cast<unsigned char>(c));
  return out;
}

std::string Cp866Text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) AppendCp866(out, static_cast<unsigned char>(c));
  return out;
}

// Nothing is decoded, so UTF-8 sequences come through whole.
std::string Escaped(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    if (IsControl(static_cast<unsigned char>(c))) {
      AppendEscape(out, static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out;
}

std::string ForLocale(std::string_view utf8) {
  const std::string& codeset = LocaleCodeset();
  if (PassesUnchanged(codeset)) return std::string(utf8);
  // With replace set, Convert returns a text on each of its paths, so the optional can be read
  // without a test.
  return *Convert(codeset.c_str(), "UTF-8", utf8, true);
}

std::optional<std::string> FromLocale(std::string_view bytes) {
  const std::string& codeset = LocaleCodeset();
  if (PassesUnchanged(codeset)) return std::string(bytes);
  // No replacement here: a "?" put into an argument would quietly change what the user named.
  return Convert("UTF-8", codeset.c_str(), bytes, false);
}

std::string LocaleCharset() {
  const std::string& codeset = LocaleCodeset();
  return PassesUnchanged(codeset) ? std::string("UTF-8") : codeset;
}

}  // namespace TerminalText
