/*
 * Gathers small writes in one buffer and passes them on to a sink, which may wrap a descriptor or
 * a stream. write_bytes tries the buffer, empties it and tries again, and hands over directly only
 * what still finds no room, so bytes reach the sink in the order written.
 */
#include "console/buffered_writer.h"

#include <cerrno>
#include <ostream>

#include "console/file_system.h"

namespace pendrel {
namespace {

// Hands `size` bytes to the sink: 0, or the errno of a failed write.
int hand_out(BufferedWriter& writer, const char* data, std::size_t size) {
  // Keeps a write-out with nothing held from calling the sink.
  if (size == 0) return 0;
  long written = writer.sink(data, size);
  return written < 0 ? static_cast<int>(-written) : 0;
}

}  // namespace

BufferedWriter make_writer(WriteSink sink) {
  BufferedWriter writer;
  writer.sink = std::move(sink);
  writer.buffer = std::make_unique_for_overwrite<char[]>(writer_capacity);
  writer.capacity = writer_capacity;
  return writer;
}

int write_bytes(BufferedWriter& writer, std::string_view text) {
  if (char* at = room_for(writer, text.size())) {
    std::memcpy(at, text.data(), text.size());
    return 0;
  }
  if (int error = write_out(writer)) return error;
  if (char* at = room_for(writer, text.size())) {
    std::memcpy(at, text.data(), text.size());
    return 0;
  }
  // After stop_writer the capacity is 0, so any text that is not empty comes here too.
  return hand_out(writer, text.data(), text.size());  // larger than the buffer
}

int write_out(BufferedWriter& writer) {
  std::size_t size = writer.size;
  // Cleared before the sink runs, so a failed write leaves nothing to be sent twice.
  writer.size = 0;
  return hand_out(writer, writer.buffer.get(), size);
}

void stop_writer(BufferedWriter& writer) {
  writer.size = 0;
  writer.capacity = 0;
}

WriteSink descriptor_sink(int fd) {
  return [fd](const char* data, std::size_t size) { return write_to_descriptor(fd, data, size); };
}

WriteSink stream_sink(std::ostream& out) {
  return [&out](const char* data, std::size_t size) -> long {
    out.write(data, static_cast<std::streamsize>(size));
    // Without the flush, a failure could stay hidden in the stream's own buffer when the state is
    // tested.
    out.flush();
    return out ? static_cast<long>(size) : -EIO;
  };
}

}  // namespace pendrel
