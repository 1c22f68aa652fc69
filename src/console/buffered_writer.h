// The one buffered writer: bytes held in a buffer of 64 KB and handed to a
// sink when the buffer is full or its owner asks, so that writing costs few
// system calls. The console's terminal output and every output file (the
// save file) are written through one. Owns the buffer; the sink says where
// the bytes go and reports a failed write by its result.
#pragma once

#include <cstddef>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>

namespace pendrel {

/// Where a writer's bytes go: writes all `size` bytes and returns `size`, or
/// returns -errno when the write fails.
using WriteSink = std::function<long(const char* data, std::size_t size)>;

/// Bytes a writer holds at most before it hands them to its sink.
inline constexpr std::size_t writer_capacity = 1 << 16;

struct BufferedWriter {
  WriteSink sink;
  std::unique_ptr<char[]> buffer;  // writer_capacity bytes
  std::size_t size = 0;            // bytes held, not yet handed to the sink
  std::size_t capacity = 0;        // writer_capacity; 0 once stopped (and in a writer never made)
};

/// A writer over `sink` with its buffer, holding nothing.
BufferedWriter make_writer(WriteSink sink);

/// Where `size` more bytes go when they fit behind what is held (they are
/// then held), else nullptr: the one test of the usual write.
inline char* room_for(BufferedWriter& writer, std::size_t size) {
  if (writer.size + size > writer.capacity) return nullptr;
  char* at = writer.buffer.get() + writer.size;
  writer.size += size;
  return at;
}

/// Holds `text`, handing what is held to the sink first when it does not fit
/// behind it; a text larger than the buffer goes to the sink at once. Returns
/// 0, or the errno of a failed write.
int write_bytes(BufferedWriter& writer, std::string_view text);

/// Hands what is held to the sink. Returns 0, or the errno of a failed
/// write; what was held is dropped either way, since it cannot be written
/// again in its place.
int write_out(BufferedWriter& writer);

/// Drops what is held and takes no more into the buffer: room_for gives
/// nullptr from now on. For a sink that has failed.
void stop_writer(BufferedWriter& writer);

/// The sink of a descriptor: the system's write, all bytes or -errno.
WriteSink descriptor_sink(int fd);

/// The sink of a stream: -EIO when the stream refuses the bytes, since a
/// stream tells no reason. The stream must outlive the sink.
WriteSink stream_sink(std::ostream& out);

}  // namespace pendrel
