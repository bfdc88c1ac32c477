#pragma once
// Orders items by keys computed once per item, keeping equal keys in order.

#include <algorithm>
#include <numeric>
#include <vector>

namespace Squish {

template <typename T, typename Key>
void StableSortByKeys(std::vector<T>& items, const std::vector<Key>& keys) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<T> sorted;
  sorted.reserve(items.size());
  for (const std::size_t i : order) sorted.push_back(std::move(items[i]));
  items = std::move(sorted);
}

}  // namespace Squish
