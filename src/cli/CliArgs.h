#pragma once
// The arguments of one command: operands, list options that collect the
// operands after them (--to TAG...), flags, and options with a value.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CliArgs {

enum class Kind {
  Flag,   // --dry-run
  Value,  // --tag TAG (also --tag=TAG)
  List,   // --to: the operands that follow belong to it
};

struct OptionDef {
  std::string_view name;
  Kind kind = Kind::Flag;
};

// A usage error: the text says what is wrong; the exit status is 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Option {
  std::string name;
  std::string value;  // empty for a flag
};

class Parsed {
 public:
  std::vector<std::string> operands;  // those before any list option
  std::vector<Option> options;        // flags and values, in the order given
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  bool help = false;

  bool Has(std::string_view name) const;
  std::vector<std::string> Values(std::string_view name) const;
  // The operands of a list option (empty when it was not given).
  std::vector<std::string> List(std::string_view name) const;
};

// Parses a command's arguments; "--" ends the options. Throws UsageError.
Parsed Parse(const std::vector<std::string>& args, const std::vector<OptionDef>& definitions);

}  // namespace CliArgs
