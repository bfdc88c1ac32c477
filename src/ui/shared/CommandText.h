#pragma once
// What the editor says of a command: the edit origin the journal records
// for it ("Add link(s): 2:5020/52 to RU.FIDO, SU.GENERAL"), set before the
// command edits, and the counted words of its status-bar feedback.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace CommandText {

// At most this many items are named; more end in ", …".
inline constexpr std::size_t kNamedItems = 10;

// The items (CP1251 bytes) as UTF-8, comma-separated, the first kNamedItems of them.
std::string Named(const std::vector<std::string>& items);

// Sets the edit origin of the commands to come: "Name: Links Joiner Tags",
// or "Name: Tags" without links. Tags and links are the bytes the lists show
// (state marks of link entries left out).
void SetOrigin(std::string_view name, const std::vector<std::string>& links,
               std::string_view joiner, const std::vector<std::string>& tags);
void SetOrigin(std::string_view name, const std::vector<std::string>& tags);

// "1 area", "3 areas": Count with the word, plural with an "s".
QString Count(std::size_t count, const QString& word);
// A state code's name as its menu item says it: "R/O", "Normal".
QString StateName(int state);

// The items for a status message, decoded: "2:5020/52, 2:5020/53".
QString List(const std::vector<std::string>& items);

}  // namespace CommandText
