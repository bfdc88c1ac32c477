#include "cli/UnifiedDiff.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace UnifiedDiff {
namespace {

using Lines = std::vector<std::string_view>;

constexpr std::size_t kContext = 3;
// Gaps larger than this (old lines times new lines) without a line unique to
// both sides are shown as replaced whole instead of searched for a longest
// common subsequence: the diff stays correct, only less minimal.
constexpr std::size_t kMaxTable = 1'000'000;

Lines SplitKeepingEnds(std::string_view bytes) {
  Lines lines;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t lf = bytes.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end;
  }
  return lines;
}

enum class Op : char { Equal, Delete, Insert };

// Builds the edit script: Equal/Delete advance the old side, Equal/Insert the new.
class Differ {
 public:
  Differ(const Lines& a, const Lines& b) : m_a(a), m_b(b) {}

  std::vector<Op> Run() {
    Diff(0, m_a.size(), 0, m_b.size());
    return std::move(m_ops);
  }

 private:
  void Emit(Op op, std::size_t count) { m_ops.insert(m_ops.end(), count, op); }

  void Diff(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    std::size_t prefix = 0;
    while (a0 + prefix < a1 && b0 + prefix < b1 && m_a[a0 + prefix] == m_b[b0 + prefix]) ++prefix;
    Emit(Op::Equal, prefix);
    a0 += prefix, b0 += prefix;
    std::size_t suffix = 0;
    while (a1 - suffix > a0 && b1 - suffix > b0 && m_a[a1 - suffix - 1] == m_b[b1 - suffix - 1]) {
      ++suffix;
    }
    a1 -= suffix, b1 -= suffix;
    if (a0 == a1 || b0 == b1) {
      Emit(Op::Delete, a1 - a0);
      Emit(Op::Insert, b1 - b0);
    } else if (!Anchored(a0, a1, b0, b1)) {
      if ((a1 - a0) * (b1 - b0) <= kMaxTable) {
        Table(a0, a1, b0, b1);
      } else {
        Emit(Op::Delete, a1 - a0);
        Emit(Op::Insert, b1 - b0);
      }
    }
    Emit(Op::Equal, suffix);
  }

  // Patience step: lines that occur once on each side, in increasing order on
  // both, split the gap into smaller ones. False when there is no such line.
  bool Anchored(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    struct Count {
      std::size_t inA = 0, inB = 0, posA = 0, posB = 0;
    };
    std::unordered_map<std::string_view, Count> counts;
    for (std::size_t i = a0; i < a1; ++i) {
      Count& c = counts[m_a[i]];
      ++c.inA, c.posA = i;
    }
    for (std::size_t j = b0; j < b1; ++j) {
      auto found = counts.find(m_b[j]);
      if (found != counts.end()) ++found->second.inB, found->second.posB = j;
    }
    std::vector<std::pair<std::size_t, std::size_t>> unique;  // (posA, posB) in A order
    for (std::size_t i = a0; i < a1; ++i) {
      const Count& c = counts[m_a[i]];
      if (c.inA == 1 && c.inB == 1) unique.emplace_back(c.posA, c.posB);
    }
    if (unique.empty()) return false;
    const auto anchors = LongestIncreasing(unique);
    std::size_t i = a0, j = b0;
    for (const auto& [ai, bj] : anchors) {
      Diff(i, ai, j, bj);
      Emit(Op::Equal, 1);
      i = ai + 1, j = bj + 1;
    }
    Diff(i, a1, j, b1);
    return true;
  }

  // The longest run of pairs whose B positions increase (patience sorting).
  static std::vector<std::pair<std::size_t, std::size_t>> LongestIncreasing(
      const std::vector<std::pair<std::size_t, std::size_t>>& pairs) {
    std::vector<std::size_t> tails;  // index into pairs of the smallest tail of each length
    std::vector<std::size_t> previous(pairs.size(), SIZE_MAX);
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      const auto it =
          std::lower_bound(tails.begin(), tails.end(), pairs[k].second,
                           [&](std::size_t t, std::size_t b) { return pairs[t].second < b; });
      if (it != tails.begin()) previous[k] = *(it - 1);
      if (it == tails.end()) {
        tails.push_back(k);
      } else {
        *it = k;
      }
    }
    std::vector<std::pair<std::size_t, std::size_t>> result;
    for (std::size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = previous[k]) {
      result.push_back(pairs[k]);
    }
    std::reverse(result.begin(), result.end());
    return result;
  }

  // Longest common subsequence by table, for small gaps.
  void Table(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    const std::size_t n = a1 - a0, m = b1 - b0;
    std::vector<std::uint32_t> len((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& { return len[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;) {
      for (std::size_t j = m; j-- > 0;) {
        at(i, j) = m_a[a0 + i] == m_b[b0 + j] ? at(i + 1, j + 1) + 1
                                              : std::max(at(i + 1, j), at(i, j + 1));
      }
    }
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
      if (m_a[a0 + i] == m_b[b0 + j]) {
        Emit(Op::Equal, 1), ++i, ++j;
      } else if (at(i + 1, j) >= at(i, j + 1)) {
        Emit(Op::Delete, 1), ++i;
      } else {
        Emit(Op::Insert, 1), ++j;
      }
    }
    Emit(Op::Delete, n - i);
    Emit(Op::Insert, m - j);
  }

  const Lines& m_a;
  const Lines& m_b;
  std::vector<Op> m_ops;
};

std::string Range(std::size_t start, std::size_t count) {
  // As diff prints it: an empty range names the line before it.
  std::string text = std::to_string(count == 0 ? start : start + 1);
  if (count != 1) {
    // Appended piece by piece: "," + to_string trips a false -Wrestrict of GCC 12 at -O3.
    text += ',';
    text += std::to_string(count);
  }
  return text;
}

void AppendLine(std::string& out, char sign, std::string_view line, const LineText& lineText) {
  out += sign;
  const bool ended = !line.empty() && line.back() == '\n';
  if (lineText) {
    out += lineText(ended ? line.substr(0, line.size() - 1) : line);
    out += '\n';
  } else {
    out += line;
  }
  if (ended) return;
  if (!lineText) out += '\n';
  out += "\\ No newline at end of file\n";
}

}  // namespace

std::string Diff(std::string_view oldBytes, std::string_view newBytes, std::string_view oldName,
                 std::string_view newName, const LineText& lineText) {
  if (oldBytes == newBytes) return {};
  const Lines a = SplitKeepingEnds(oldBytes);
  const Lines b = SplitKeepingEnds(newBytes);
  const std::vector<Op> ops = Differ(a, b).Run();

  std::string out = "--- " + std::string(oldName) + "\n+++ " + std::string(newName) + "\n";
  std::size_t k = 0, ai = 0, bi = 0;  // ai, bi: lines of each side before ops[k]
  while (k < ops.size()) {
    if (ops[k] == Op::Equal) {
      ++k, ++ai, ++bi;
      continue;
    }
    // A hunk: kContext equal lines before the change, up to the point where
    // more than twice kContext equal lines follow the last change.
    std::size_t begin = k;
    for (std::size_t n = 0; n < kContext && begin > 0 && ops[begin - 1] == Op::Equal; ++n) {
      --begin, --ai, --bi;
    }
    std::size_t end = k;
    while (end < ops.size()) {
      std::size_t run = 0;
      while (end + run < ops.size() && ops[end + run] == Op::Equal) ++run;
      if (end + run == ops.size() || run > 2 * kContext) {
        end += std::min(run, kContext);
        break;
      }
      end += run;
      while (end < ops.size() && ops[end] != Op::Equal) ++end;
    }
    std::size_t aCount = 0, bCount = 0;
    for (std::size_t x = begin; x < end; ++x) {
      if (ops[x] != Op::Insert) ++aCount;
      if (ops[x] != Op::Delete) ++bCount;
    }
    out += "@@ -" + Range(ai, aCount) + " +" + Range(bi, bCount) + " @@\n";
    for (std::size_t x = begin; x < end; ++x) {
      switch (ops[x]) {
        case Op::Equal:
          AppendLine(out, ' ', a[ai++], lineText);
          ++bi;
          break;
        case Op::Delete:
          AppendLine(out, '-', a[ai++], lineText);
          break;
        case Op::Insert:
          AppendLine(out, '+', b[bi++], lineText);
          break;
      }
    }
    k = end;
  }
  return out;
}

}  // namespace UnifiedDiff
