/*
 * Parse walks a command's words once and sorts them into operands, options and lists, using the
 * command's option definitions to tell whether a word takes a value or opens a list. An operand
 * goes to the list opened last, or to the plain operands before any list. Has, Values and List
 * then answer by name from what was sorted.
 */
#include "cli/CliArgs.h"

#include <algorithm>
#include <cstdint>

namespace CliArgs {
namespace {

const OptionDef* Find(const std::vector<OptionDef>& definitions, std::string_view name) {
  const auto found =
      std::find_if(definitions.begin(), definitions.end(),
                   [&](const OptionDef& definition) { return definition.name == name; });
  return found == definitions.end() ? nullptr : &*found;
}

}  // namespace

// Looks in both stores because list options are kept apart from flags and values. A list option
// with no operands after it counts as given.
bool Parsed::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const Option& option) { return option.name == name; }) ||
         std::any_of(lists.begin(), lists.end(),
                     [&](const auto& list) { return list.first == name; });
}

std::vector<std::string> Parsed::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const Option& option : options) {
    if (option.name == name) values.push_back(option.value);
  }
  return values;
}

std::vector<std::string> Parsed::List(std::string_view name) const {
  std::vector<std::string> collected;
  for (const auto& [listName, items] : lists) {
    if (listName == name) collected.insert(collected.end(), items.begin(), items.end());
  }
  return collected;
}

Parsed Parse(const std::vector<std::string>& args, const std::vector<OptionDef>& definitions) {
  Parsed parsed;
  // Index of the list option collecting operands; none before the first.
  std::size_t list = SIZE_MAX;
  auto collect = [&](const std::string& operand) {
    (list == SIZE_MAX ? parsed.operands : parsed.lists[list].second).push_back(operand);
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty word and a lone "-" are operands. After "--" every word is one, and still joins the
    // list that is open.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      collect(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      parsed.help = true;
      continue;
    }
    const std::size_t equals = arg.find('=');
    // Without "=" the position is npos and substr yields the whole word; "--tag=RU.A" yields
    // "--tag".
    const std::string name = arg.substr(0, equals);
    const OptionDef* definition = Find(definitions, name);
    if (definition == nullptr) throw UsageError("unknown option " + name);
    switch (definition->kind) {
      case Kind::Flag:
        if (equals != std::string::npos) throw UsageError(name + " takes no value");
        parsed.options.push_back({name, {}});
        break;
      case Kind::Value:
        if (equals != std::string::npos) {
          parsed.options.push_back({name, arg.substr(equals + 1)});
        } else if (i + 1 < args.size()) {
          // The next word is the value even if it begins with "-": "--tag --dry-run" sets the tag
          // and no flag.
          parsed.options.push_back({name, args[++i]});
        } else {
          throw UsageError(name + " needs a value");
        }
        break;
      case Kind::List:
        if (equals != std::string::npos) throw UsageError(name + " takes no value");
        parsed.lists.emplace_back(name, std::vector<std::string>{});
        // Kept as an index, since growing the vector may move its elements. Flags do not close a
        // list: in "--to A --dry-run B" both A and B belong to --to.
        list = parsed.lists.size() - 1;
        break;
    }
  }
  return parsed;
}

}  // namespace CliArgs
