#include "console/line_input.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <ios>
#include <istream>
#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/failure.h"
#include "console/file_system.h"

namespace pendrel {
namespace {

constexpr char carriage_return = 0x0D;
constexpr char ctrl_z = 0x1A;
constexpr char line_feed = 0x0A;
constexpr char form_feed = 0x0C;

bool ends_line(char c) { return c == line_feed || c == form_feed; }

// LF, FF, CR and Ctrl-Z: the characters that are not simply stored.
bool is_special(char c) {
  constexpr std::uint32_t mask = 1u << line_feed | 1u << form_feed | 1u << carriage_return | 1u << ctrl_z;
  auto u = static_cast<unsigned char>(c);
  return u < 32 && (mask >> u & 1u);
}

// True when c may be special: every special character is at most Ctrl-Z, so
// one comparison passes over ordinary text.
bool maybe_special(char c) { return static_cast<unsigned char>(c) <= static_cast<unsigned char>(ctrl_z); }

// The first special character among the bytes at p that `marks` marks (bit
// i for byte i, set when it may be special), or nullptr.
const char* first_marked_special(const char* p, std::uint32_t marks) {
  for (; marks != 0; marks &= marks - 1) {
    const char* q = p + std::countr_zero(marks);
    if (is_special(*q)) return q;
  }
  return nullptr;
}

#if defined(__SSE2__)

// Sixteen bytes at p, one bit for each byte that is at most Ctrl-Z.
std::uint32_t low_bytes(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i low = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(ctrl_z)), bytes);
  return static_cast<std::uint32_t>(_mm_movemask_epi8(low));
}
constexpr std::ptrdiff_t scan_width = 16;

#else

// Eight bytes at p, one bit for each byte that is at most Ctrl-Z.
std::uint32_t low_bytes(const char* p) {
  std::uint32_t marks = 0;
  for (int i = 0; i < 8; ++i) marks |= static_cast<std::uint32_t>(maybe_special(p[i])) << i;
  return marks;
}
constexpr std::ptrdiff_t scan_width = 8;

#endif

// The first special character in [p, e), or e. Two blocks of bytes at a
// time: a block with no byte at most Ctrl-Z holds no special character. The
// last block is read whole where it ends at e, overlapping bytes already
// passed, which hold nothing special.
const char* find_special(const char* p, const char* e) {
  if (e - p < scan_width) {
    while (p < e && !is_special(*p)) ++p;
    return p;
  }
  for (; e - p >= 2 * scan_width; p += 2 * scan_width) {
    if (std::uint32_t marks = low_bytes(p) | low_bytes(p + scan_width) << scan_width) {
      if (const char* q = first_marked_special(p, marks)) return q;
    }
  }
  if (e - p >= scan_width) {
    if (std::uint32_t marks = low_bytes(p)) {
      if (const char* q = first_marked_special(p, marks)) return q;
    }
  }
  const char* last = e - scan_width;
  if (std::uint32_t marks = low_bytes(last)) {
    if (const char* q = first_marked_special(last, marks)) return q;
  }
  return e;
}

// The buffer of the usual size that the last file read gave back, for the
// next. Files are read one after another; the console, read all the run
// long, keeps a buffer of its own.
thread_local char* spare_buffer = nullptr;

void allocate(LineInput& in) {
  if (in.buffer) return;
  in.capacity = std::max<std::size_t>(in.chunk, 2);
  bool usual = in.capacity == line_input_chunk && in.descriptor >= 0;
  char* buffer = usual && spare_buffer ? std::exchange(spare_buffer, nullptr) : new char[in.capacity];
  in.buffer = {buffer, ReadBufferRelease{usual}};
}

// Takes what the console's stream already holds, at least one byte: waits
// only when nothing at all is there. 0 when the input has ended: at its end,
// or after a read that failed (a folder as the input, a terminal that went
// away), whose reason is kept.
std::size_t read_console_stream(LineInput& in, char* into, std::size_t room) {
  std::streambuf* source = in.stream->rdbuf();
  try {
    if (!source || std::istream::traits_type::eq_int_type(source->sgetc(), std::istream::traits_type::eof())) {
      return 0;
    }
    std::streamsize ready = source->in_avail();
    if (ready > 0) {
      return static_cast<std::size_t>(
          source->sgetn(into, std::min<std::streamsize>(ready, static_cast<std::streamsize>(room))));
    }
    *into = std::istream::traits_type::to_char_type(source->sbumpc());
    return 1;
  } catch (const std::ios_base::failure& failure) {
    const std::error_category& category = failure.code().category();
    bool system = category == std::system_category() || category == std::generic_category();
    in.read_error = system && failure.code().value() != 0 ? failure.code().value() : EIO;
    return 0;
  }
}

// The same of the console's descriptor: one read, taking what it returns, so
// that the console never waits for more than the user has typed. A read
// interrupted by a signal is made again; any other failure ends the input
// with its reason kept, as the stream's does.
std::size_t read_console_descriptor(LineInput& in, char* into, std::size_t room) {
  if (in.console_source) {
    int error = 0;
    std::size_t got = in.console_source(in.console_source_context, into, room, error);
    if (got == 0 && error != 0) in.read_error = error;
    return got;
  }
  for (;;) {
    ssize_t n = ::read(in.console_descriptor, into, room);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) {
      in.read_error = errno != 0 ? errno : EIO;
      return 0;
    }
  }
}

// Reads more of the source after what is held; false when nothing more comes.
// Only the console and files are read; a text in memory is all there is.
bool fill(LineInput& in) {
  if (in.source_ended || (!reads_console(in) && in.descriptor < 0)) {
    in.source_ended = true;
    return false;
  }
  allocate(in);
  if (in.begin > 0) {
    std::memmove(in.buffer.get(), in.buffer.get() + in.begin, in.end - in.begin);
    in.end -= in.begin;
    in.begin = 0;
  }
  std::size_t room = std::min(in.capacity - in.end, in.chunk);
  if (room == 0) return false;
  char* into = in.buffer.get() + in.end;
  std::size_t got = 0;
  if (in.stream) {
    got = read_console_stream(in, into, room);
  } else if (in.console_descriptor >= 0) {
    got = read_console_descriptor(in, into, room);
  } else {
    long n = file_system().read(in.descriptor, into, room);
    if (n < 0) fail_on_file(FailureKind::file_refused, in.name ? *in.name : std::string(), static_cast<int>(-n));
    got = static_cast<std::size_t>(n);
  }
  if (got == 0) {
    in.source_ended = true;
    return false;
  }
  in.end += got;
  in.end_offset += got;
  return true;
}

// True when a byte is held, reading the source when needed.
bool more(LineInput& in) { return in.begin < in.end || fill(in); }

void consume(LineInput& in, std::size_t count) {
  if (count == 0) return;
  in.begin += count;
  if (in.gap > 0) {
    // The bytes dropped after the line end just taken leave a hole before
    // `begin`: only what follows it is kept, so that every byte held stands
    // where its offset says and a seek within the buffer lands right. What
    // is held moves: callers keep no pointer into it across this call (a
    // line view taken here is empty: the hole follows a line end).
    std::memmove(in.buffer.get(), in.buffer.get() + in.begin, in.end - in.begin);
    in.end -= in.begin;
    in.begin = 0;
  }
  in.gap = 0;
}

// True for what a read passes over before a line: CR, Ctrl-Z and, right
// after a line end, the FFs taken together with it.
bool ignorable(const LineInput& in, char c) {
  return c == carriage_return || c == ctrl_z || (in.after_line_end && c == form_feed);
}

// Passes over what counts as nothing here. A held ordinary character, the
// usual case, returns at once.
void skip_ignorable(LineInput& in) {
  if (in.begin < in.end && !maybe_special(in.buffer[in.begin])) return;
  while (more(in)) {
    const char* start = in.buffer.get() + in.begin;
    const char* stop = in.buffer.get() + in.end;
    const char* p = start;
    while (p < stop && ignorable(in, *p)) ++p;
    consume(in, static_cast<std::size_t>(p - start));
    if (p < stop) return;
  }
}

// The count taken, or no_line_left.
// The length of the line end at `special`, a special character held in the
// buffer: 1 for LF or FF, 2 for CR LF, 0 for what ends no line.
std::size_t line_end_length(const LineInput& in, const char* special) {
  if (ends_line(*special)) return 1;
  const char* stop = in.buffer.get() + in.end;
  return *special == carriage_return && special + 1 < stop && special[1] == line_feed ? 2 : 0;
}

// The count taken, or no_line_left.
std::size_t take_into(LineInput& in, char* out, std::size_t size) {
  // An empty line held with its LF, the usual answer at a command line: taken at once.
  if (size > 0 && in.begin < in.end && in.buffer[in.begin] == line_feed) {
    consume(in, 1);
    in.after_line_end = true;
    return 0;
  }
  if (in.begin == in.end || maybe_special(in.buffer[in.begin])) {
    skip_ignorable(in);
    if (!more(in)) return no_line_left;
  }
  in.after_line_end = false;
  std::size_t count = 0;
  while (count < size && more(in)) {
    const char* start = in.buffer.get() + in.begin;
    std::size_t span = std::min(in.end - in.begin, size - count);
    const char* special = find_special(start, start + span);
    auto run = static_cast<std::size_t>(special - start);
    if (out) std::memcpy(out + count, start, run);
    count += run;
    if (run == span) {
      consume(in, run);
      continue;
    }
    char c = *special;  // consume may move what is held
    // CR LF, the usual line end, is taken at once.
    if (c == carriage_return && in.begin + run + 1 < in.end && special[1] == line_feed) {
      consume(in, run + 2);
      in.after_line_end = true;
      break;
    }
    consume(in, run + 1);
    if (ends_line(c)) {
      in.after_line_end = true;
      break;
    }
  }
  return count;
}

}  // namespace

void ReadBufferRelease::operator()(char* buffer) const {
  if (reusable && !spare_buffer) {
    spare_buffer = buffer;
  } else {
    delete[] buffer;
  }
}

LineInput text_input(std::string_view text) {
  LineInput in;
  in.capacity = std::max<std::size_t>(text.size(), 2);
  in.buffer = {new char[in.capacity], ReadBufferRelease{}};
  if (!text.empty()) std::memcpy(in.buffer.get(), text.data(), text.size());
  in.end = text.size();
  in.end_offset = text.size();
  in.source_ended = true;
  return in;
}

std::size_t take_line(LineInput& in, std::span<char> buffer) { return take_into(in, buffer.data(), buffer.size()); }

std::size_t pass_line(LineInput& in, std::size_t size) { return take_into(in, nullptr, size); }

std::size_t take_line_view(LineInput& in, std::span<char> buffer, const char*& text) {
  // The usual line: it starts with an ordinary character and is held whole,
  // with its line end or up to a full buffer. It is left where it is. Its
  // bytes are scanned here a block at a time; a line held in part, or one
  // with CR or Ctrl-Z inside, takes the general way.
  if (in.begin < in.end && in.gap == 0 && !maybe_special(in.buffer[in.begin])) {
    const char* start = in.buffer.get() + in.begin;
    std::size_t span = std::min(in.end - in.begin, buffer.size());
    std::size_t run = 0;
    for (;;) {
      // Two blocks a step while they fit, then one, then byte by byte.
      if (span - run >= static_cast<std::size_t>(2 * scan_width)) {
        if (std::uint32_t marks = low_bytes(start + run) | low_bytes(start + run + scan_width) << scan_width) {
          if (const char* q = first_marked_special(start + run, marks)) {
            run = static_cast<std::size_t>(q - start);
            break;
          }
        }
        run += 2 * scan_width;
        continue;
      }
      if (span - run < static_cast<std::size_t>(scan_width)) {
        while (run < span && !is_special(start[run])) ++run;
        break;
      }
      if (std::uint32_t marks = low_bytes(start + run)) {
        if (const char* q = first_marked_special(start + run, marks)) {
          run = static_cast<std::size_t>(q - start);
          break;
        }
      }
      run += scan_width;
    }
    std::size_t end_length = run < span ? line_end_length(in, start + run) : 0;
    if (end_length > 0 || run == buffer.size()) {
      in.begin += run + end_length;  // no bytes were dropped after it (gap 0): nothing moves
      in.after_line_end = end_length > 0;
      text = start;
      return run;
    }
  }
  text = buffer.data();
  return take_into(in, buffer.data(), buffer.size());
}

bool input_at_end(LineInput& in) {
  // An ordinary character held next: more is left, nothing to scan.
  if (in.begin < in.end && !maybe_special(in.buffer[in.begin])) return false;
  skip_ignorable(in);
  if (!more(in)) return true;
  if (reads_console(in)) return false;
  if (!ends_line(in.buffer[in.begin])) return false;
  // One line end: the end when only CR, Ctrl-Z and FFs follow it. They are
  // what the next read would pass over after the line end anyway, so when
  // they fill the buffer they are dropped to make room for more.
  std::size_t i = in.begin + 1;
  for (;;) {
    const char* b = in.buffer.get();
    while (i < in.end && (b[i] == carriage_return || b[i] == ctrl_z || b[i] == form_feed)) ++i;
    if (i < in.end) return false;
    if (in.source_ended) return true;
    in.gap += in.end - (in.begin + 1);
    in.end = in.begin + 1;
    if (!fill(in)) return true;
    i = in.begin + 1;
  }
}

void skip_past_line_end(LineInput& in) {
  skip_ignorable(in);
  while (more(in)) {
    const char* start = in.buffer.get() + in.begin;
    const char* stop = in.buffer.get() + in.end;
    const char* special = find_special(start, stop);
    if (special == stop) {
      consume(in, static_cast<std::size_t>(stop - start));
      continue;
    }
    char c = *special;  // consume may move what is held
    consume(in, static_cast<std::size_t>(special - start) + 1);
    if (ends_line(c)) {
      in.after_line_end = true;
      return;
    }
  }
}

bool line_waiting(const LineInput& in) {
  if (!in.buffer) return false;
  const char* p = in.buffer.get() + in.begin;
  const char* stop = in.buffer.get() + in.end;
  while (p < stop && ignorable(in, *p)) ++p;
  // The special characters only, a block at a time: typed-ahead text held
  // without a line end is passed over quickly however much of it there is.
  for (p = find_special(p, stop); p < stop; p = find_special(p + 1, stop)) {
    if (ends_line(*p)) return true;
  }
  return false;
}

InputPosition input_position(const LineInput& in) {
  return {in.end_offset - (in.end - in.begin) - in.gap, in.after_line_end};
}

void seek_input(LineInput& in, InputPosition position) {
  in.after_line_end = position.after_line_end;
  if (reads_console(in)) return;
  std::uint64_t window_start = in.end_offset - in.end;
  if (in.gap == 0 && position.offset >= window_start && position.offset <= in.end_offset) {
    in.begin = static_cast<std::size_t>(position.offset - window_start);
    return;
  }
  if (in.descriptor < 0) {
    in.begin = in.end;  // beyond a text in memory: nothing is left
    in.gap = 0;
    return;
  }
  if (int moved = file_system().seek(in.descriptor, position.offset); moved < 0) {
    fail_on_file(FailureKind::file_refused, in.name ? *in.name : std::string(), -moved);
  }
  in.begin = in.end = 0;
  in.gap = 0;
  in.end_offset = position.offset;
  in.source_ended = false;
}

void rewind_input(LineInput& in) { seek_input(in, InputPosition{}); }

void reset_input(LineInput& in) {
  in.stream = nullptr;
  in.console_descriptor = -1;
  in.console_source = nullptr;
  in.console_source_context = nullptr;
  in.descriptor = -1;
  in.name = nullptr;
  in.begin = in.end = 0;
  in.end_offset = 0;
  in.gap = 0;
  in.source_ended = false;
  in.after_line_end = false;
}

}  // namespace pendrel
