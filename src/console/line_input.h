// Line input: the one way lines are taken from the console and from text files.
// CR and Ctrl-Z count as nothing, LF and FF end a line, FFs that follow a line
// end are taken with it, and nothing after a line end is looked at before the
// next read, so the console never waits for a line the user has not typed.
// Owns one reused buffer through which its source is read piece by piece, so
// memory stays bounded however long a file or a line is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

namespace pendrel {

/// How much one read of a file or of the console takes at most.
inline constexpr std::size_t line_input_chunk = 1 << 16;

/// A place in a source to come back to: the byte offset of the next byte to
/// read and whether the byte before it ended a line (FFs after it add nothing).
struct InputPosition {
  std::uint64_t offset = 0;
  bool after_line_end = false;
};

/// Frees a line input's buffer. One file buffer of the usual size is kept for
/// the next file to read through, so that a run reads file after file through
/// memory it has touched once.
struct ReadBufferRelease {
  bool reusable = false;  // of the usual size, line_input_chunk
  void operator()(char* buffer) const;
};

/// A source of lines: the console (a stream, or the program's standard input
/// read directly), a descriptor of file_system() (a text file) or a text held
/// whole in memory. Bytes not yet taken are buffer[begin, end); nothing else
/// of the source is held.
struct LineInput {
  std::istream* stream = nullptr;     // the console's source when set
  int console_descriptor = -1;        // otherwise the console's when >= 0, read as the stream is
  // When set, the console's descriptor is read through this instead: it
  // stores up to `room` bytes (whole typed lines) and returns the count, 0
  // at the end, with `error` set when a read failed.
  std::size_t (*console_source)(void* context, char* into, std::size_t room, int& error) = nullptr;
  void* console_source_context = nullptr;
  int descriptor = -1;                // otherwise this one when >= 0; otherwise the buffer is the whole text
  const std::string* name = nullptr;  // the file's name, for a failure
  std::unique_ptr<char[], ReadBufferRelease> buffer;
  std::size_t capacity = 0;              // bytes allocated in `buffer`
  std::size_t chunk = line_input_chunk;  // bytes one read asks for at most
  std::size_t begin = 0;
  std::size_t end = 0;
  std::uint64_t end_offset = 0;  // source offset just past buffer[end - 1]
  std::uint64_t gap = 0;         // ignorable bytes dropped right after buffer[begin]
  bool source_ended = false;     // a read of the source gave nothing more
  int read_error = 0;            // the errno of a failed read of the console, which then counts as ended
  bool after_line_end = false;   // the last character taken ended a line
};

/// A line input over a whole text in memory.
LineInput text_input(std::string_view text);

/// True for the console's input, a stream or a descriptor: read as it comes,
/// never positioned.
inline bool reads_console(const LineInput& in) { return in.stream || in.console_descriptor >= 0; }

/// What the line reads return when nothing at all is left.
inline constexpr std::size_t no_line_left = static_cast<std::size_t>(-1);

/// Stores characters of the next line into `buffer` until a line end or a full
/// buffer and returns the count stored (a plain count, handed back in a
/// register); positions after the count keep their contents. A full buffer
/// leaves the rest of the line, line end included, for the next read.
/// no_line_left when nothing at all is left. A failed read of a file is file_refused.
std::size_t take_line(LineInput& in, std::span<char> buffer);

/// take_line into a buffer of `size` characters that keeps nothing: passes
/// over the same characters and returns the same count.
std::size_t pass_line(LineInput& in, std::size_t size);

/// take_line that may leave the line where the input holds it: `text`
/// is set to its characters, in the input's buffer (valid until the next
/// operation on `in`) or in `buffer`. What `buffer` holds past the count,
/// or at all when the line was not copied, is left unspecified.
std::size_t take_line_view(LineInput& in, std::span<char> buffer, const char*& text);

/// True when nothing is left but one line end and the FFs it takes. Only text
/// files are asked this; for the console it tells whether anything at all is
/// left, and waits for input to know.
bool input_at_end(LineInput& in);

/// Discards input up to and including the next line end, or to the end.
void skip_past_line_end(LineInput& in);

/// True when a whole line is already held, so that the next take_line returns
/// without reading the source (without waiting, on the console).
bool line_waiting(const LineInput& in);

/// Where the next read starts.
InputPosition input_position(const LineInput& in);

/// Goes back (or forth) to a position taken from this source; a file seeks
/// only when the place is not in the buffer. file_refused when the seek fails.
void seek_input(LineInput& in, InputPosition position);

/// Back to the first line.
void rewind_input(LineInput& in);

/// Forgets the source and what was read from it; keeps the buffer for reuse.
void reset_input(LineInput& in);

}  // namespace pendrel
