#pragma once
// Memory for a buffer the size of a whole area file. Filled page by page,
// such a buffer costs one page fault per 4 KB, which at hub size outweighs
// all the reading; where the kernel offers huge pages on request, the
// buffer asks for them and fills with a few faults per megabyte instead.

#include <cstddef>
#include <string>
#include <vector>

namespace LargeBuffer {

// Bytes.reserve(Capacity), its memory backed by huge pages where the
// system grants them. The content and what it reads as stay the same.
void Reserve(std::string& bytes, std::size_t capacity);

// Asks for huge pages behind Data (Size bytes, not yet written) where the
// system grants them: memory about to be filled whole, such as a read.
// Only pages the buffer fills at least half are asked for.
void Advise(char* data, std::size_t size);

// Takes the pages behind Data (Size bytes, about to be filled whole) from
// the kernel in one request instead of one fault each, which on a virtual
// machine costs many times the filling. Call after Advise.
void Populate(char* data, std::size_t size);

// The room to allocate for Bytes so that a large block lies in huge pages
// whole (Reserve does this itself): at least Bytes.
std::size_t RoomFor(std::size_t bytes);

// Vector.reserve(Count), advised as Advise does: a table with an entry per
// line or per area of a hub's file, about to be filled. Every entry
// reserved will be written when Whole: its pages are then taken at once.
template <class T>
void ReserveVector(std::vector<T>& vector, std::size_t count, bool whole = false) {
  if (count > vector.capacity()) vector.reserve(RoomFor(count * sizeof(T)) / sizeof(T));
  char* const data = reinterpret_cast<char*>(vector.data());
  Advise(data, count * sizeof(T));
  if (whole) Populate(data, count * sizeof(T));
}

}  // namespace LargeBuffer
