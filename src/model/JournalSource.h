#pragma once
// The bytes of an edit journal read at offsets, a piece at a time, so that
// a journal of records of many megabytes is checked and listed through one
// small buffer: the journal file itself, or bytes in memory.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Journal {

class Source {
 public:
  virtual ~Source() = default;
  virtual std::size_t Size() const = 0;
  // Copies up to Count bytes at Offset into Out; how many (fewer at the end).
  virtual std::size_t ReadAt(std::size_t offset, char* out, std::size_t count) const = 0;
};

class MemorySource final : public Source {
 public:
  explicit MemorySource(std::string_view bytes) : m_bytes(bytes) {}
  std::size_t Size() const override { return m_bytes.size(); }
  std::size_t ReadAt(std::size_t offset, char* out, std::size_t count) const override;

 private:
  std::string_view m_bytes;
};

// The journal file as it was when opened: it stays open, so a record read
// again later is read from the same file even when the journal was replaced
// (shortened) since.
class FileSource final : public Source {
 public:
  // Opens the plain file at Path, never through a link; throws Basic::IoError.
  static std::shared_ptr<const FileSource> Open(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  std::size_t Size() const override { return m_size; }
  std::size_t ReadAt(std::size_t offset, char* out, std::size_t count) const override;

 private:
  FileSource(int fd, std::size_t size) : m_fd(fd), m_size(size) {}
  int m_fd;
  std::size_t m_size;
};

// The bytes of Source in [From, From + Count) as one string; fewer at the end.
std::string ReadRange(const Source& source, std::size_t from, std::size_t count);

// Reads Source piece by piece through one buffer of its own, grown only as
// far as the pieces asked for need: a small record costs a small read.
class PieceReader {
 public:
  explicit PieceReader(const Source& source) : m_source(source) {}
  const Source& Bytes() const { return m_source; }
  // Gives the bytes in [From, From + Count) to Piece in order; fewer at the
  // end. Piece must not use this reader.
  void ForEachPiece(std::size_t from, std::size_t count,
                    const std::function<void(std::string_view)>& piece);
  // Where Text (not empty) first occurs at or after From.
  std::optional<std::size_t> Find(std::size_t from, std::string_view text);

 private:
  std::string_view Read(std::size_t from, std::size_t count);
  const Source& m_source;
  std::string m_buffer;
};

}  // namespace Journal
