#pragma once
// The usual way links are written on area lines: digit runs between
// separators, Z:N/F, N/F, F and /F (each with an optional .P) and .P alone,
// completed against a moving base. Read without building strings, for the
// lists that read every link of the file; anything else is left to the full
// word rules.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Squish::UsualAddress {

// A run of digits: its value and how many digits it has.
struct Run {
  std::uint32_t value = 0;
  std::uint32_t length = 0;
};

enum class Form { Full, NetNode, Node, SlashNode, Point };

struct Written {
  Form form = Form::Full;
  Run zone, net, node, point;  // the runs the form has; point.length 0 when absent
  std::size_t length = 0;      // of the word
};

// Reads the word at the front of Text (up to a blank or its end) as one of
// the forms; false for anything else.
bool ReadWritten(std::string_view text, Written& out);

// The moving base of the short forms: the text of its zone, net and node
// (the point never counts) and their runs. A new base shares the part in
// front of what was written with the old one, so only the rest is copied.
class Base {
 public:
  // The AKA must be a right full address in digits itself.
  bool Start(std::string_view aka);
  // How much of Text goes in front of Word (written as Written) to give its
  // address, as ExpandAddress completes it; kNone when the address fails the
  // part lengths of RightAddress. Moves the base past that front part, which
  // stays as it was. (A plain number, not an optional: read for every link
  // of a hub's file, the optional cost a stall on its return.)
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t Next(std::string_view word, const Written& written);

  std::string_view Text(std::size_t length) const { return {m_text.data(), length}; }
  // The key of the address Next read last.
  std::uint64_t Key() const { return m_key; }
  // Its zone, net, node and point (from Written, as read by Next).
  std::array<std::uint32_t, 4> Parts(const Written& written) const {
    return {m_zone.value, m_net.value, m_node.value, written.point.value};
  }

 private:
  std::array<char, 16> m_text{};  // "zz:nnnn/ffff" at most
  Run m_zone, m_net, m_node;
  std::uint64_t m_key = 0;
};

}  // namespace Squish::UsualAddress

namespace Squish {

// A number for a right full address in digits (Z:N/F or Z:N/F.P) that two
// such addresses share exactly when their texts are equal; 0 for any other text.
std::uint64_t UsualAddressKey(std::string_view address);

// What a key holds: each part's value and how many digits it was written
// with (a point of length 0 is none). Two keys shifted right by
// kZoneShift, kNetShift or kNodeShift are equal exactly when the texts
// agree up to the zone, the net or the node.
struct UsualKeyParts {
  std::array<std::uint32_t, 4> value;   // zone, net, node, point
  std::array<std::uint32_t, 4> length;  // their digits
};
constexpr int kZoneShift = 51;
constexpr int kNetShift = 34;
constexpr int kNodeShift = 17;
UsualKeyParts PartsOfUsualKey(std::uint64_t key);
// The address a key was made of, as it was written.
std::string UsualKeyText(std::uint64_t key);

}  // namespace Squish
