// Fuzzer for the line reader: arbitrary bytes read through take_line,
// input_at_end and skip_past_line_end with buffers of any size, once from
// memory and once from a stream in step. Checks that no read stores more than
// its buffer, stores no CR, Ctrl-Z or line end, leaves the rest of the buffer
// alone, always moves on, and that the stream is never read beyond the line
// end that finished a read.
//
// Input: byte 0 the buffer size, bytes 1-2 the seed of the operation
// sequence, byte 3 flags (bit 0: a new size at every read, bit 1: reads only),
// then the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <istream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/line_input.h"

namespace {

constexpr std::size_t header_size = 4;
constexpr std::size_t max_buffer = 160;
constexpr char untouched = '\x7f';

bool is_ignored(char c) { return c == '\r' || c == '\x1a'; }
bool is_line_end(char c) { return c == '\n' || c == '\f'; }

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "line reader: %s\n", what);
  std::abort();
}

void require(bool holds, const char* what) {
  if (!holds) finding(what);
}

struct Steps {
  std::uint32_t state;
  std::uint32_t next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
};

// A stream that shows one byte at a time, as a keyboard shows what was typed:
// how far it was read tells how far the line reader looked.
struct OneByteAtATime : std::streambuf {
  explicit OneByteAtATime(const std::string& text) : text(text) {}
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (taken == text.size()) return traits_type::eof();
    char* at = const_cast<char*>(text.data()) + taken++;
    setg(at, at, at + 1);
    return traits_type::to_int_type(*at);
  }
  // Bytes handed out so far, less one shown and not yet taken.
  std::size_t position() const { return taken - static_cast<std::size_t>(egptr() - gptr()); }
  void restart() {
    taken = 0;
    setg(nullptr, nullptr, nullptr);
  }
  const std::string& text;
  std::size_t taken = 0;
};

std::size_t position_of(const pendrel::LineInput& in) { return static_cast<std::size_t>(pendrel::input_position(in).offset); }

// The line reader looked no further than the memory text's reads took it,
// but for one byte held to answer whether anything is left.
void require_no_look_ahead(const pendrel::LineInput& memory, const pendrel::LineInput& streamed,
                           const OneByteAtATime& source) {
  require(position_of(memory) == position_of(streamed), "memory and stream reads stand at different places");
  require(source.position() - position_of(streamed) <= 1, "the stream was read ahead of the memory text");
}

// A stream over the rest of a text, without a copy of it.
struct RestOfText : std::streambuf {
  RestOfText(const std::string& text, std::size_t from) {
    char* begin = const_cast<char*>(text.data());
    setg(begin + from, begin + from, begin + text.size());
  }
};

// What reading on from `in` would give: the first read's count (nullopt when
// nothing is left) and whether a second read would still find something.
std::optional<std::size_t> peek_take(const std::string& text, const pendrel::LineInput& in, bool& second) {
  RestOfText rest(text, position_of(in));
  std::istream stream(&rest);
  pendrel::LineInput ahead;
  ahead.stream = &stream;
  ahead.after_line_end = in.after_line_end;
  char scratch[max_buffer];
  auto first = pendrel::take_line(ahead, std::span<char>(scratch, max_buffer));
  second = first && pendrel::take_line(ahead, std::span<char>(scratch, max_buffer));
  return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < header_size) return 0;
  std::size_t buffer_size = 1 + data[0] % max_buffer;
  Steps steps{static_cast<std::uint32_t>(data[1] | (data[2] << 8)) * 2654435761u + 1};
  bool vary_size = data[3] & 1;
  bool reads_only = data[3] & 2;
  std::string text(reinterpret_cast<const char*>(data + header_size), size - header_size);

  pendrel::LineInput memory = pendrel::text_input(text);
  OneByteAtATime source(text);
  std::istream stream_source(&source);
  pendrel::LineInput streamed;
  streamed.stream = &stream_source;

  std::string stored_all;  // every character stored, for a reads-only run
  std::vector<char> buffer(max_buffer);
  std::vector<char> stream_buffer(max_buffer);
  int rewinds = 0;
  std::size_t limit = 2 * text.size() + 64;
  for (std::size_t op = 0; op < limit; ++op) {
    std::uint32_t choice = reads_only ? 0 : steps.next() % 20;
    std::size_t before = position_of(memory);
    if (choice < 14) {
      std::size_t n = vary_size ? 1 + steps.next() % max_buffer : buffer_size;
      std::fill(buffer.begin(), buffer.end(), untouched);
      std::fill(stream_buffer.begin(), stream_buffer.end(), untouched);
      auto count = pendrel::take_line(memory, std::span<char>(buffer.data(), n));
      auto stream_count = pendrel::take_line(streamed, std::span<char>(stream_buffer.data(), n));
      require(count == stream_count, "memory and stream reads differ");
      require(buffer == stream_buffer, "memory and stream store different characters");
      if (!count) {
        require(position_of(memory) == text.size(), "a read found nothing left before the end");
        break;
      }
      require(*count <= n, "a read stored more than its buffer");
      require(position_of(memory) > before, "a read took nothing from the input");
      for (std::size_t i = 0; i < *count; ++i) {
        require(!is_ignored(buffer[i]), "a CR or Ctrl-Z was stored");
        require(!is_line_end(buffer[i]), "a line end was stored");
      }
      for (std::size_t i = *count; i < max_buffer; ++i) require(buffer[i] == untouched, "a read wrote past its count");
      if (*count < n) {
        require(memory.after_line_end || position_of(memory) == text.size(), "a short read ended neither at a line end nor at the end");
      }
      if (memory.after_line_end) require(is_line_end(text[position_of(memory) - 1]), "a line end was taken that is none");
      stored_all.append(buffer.data(), *count);
    } else if (choice < 17) {
      bool at_end = pendrel::input_at_end(memory);
      bool second = false;
      auto next = peek_take(text, memory, second);
      if (at_end) {
        require(!next || (*next == 0 && !second), "at the end, yet a line with text or two lines are left");
      } else {
        require(next && (*next > 0 || second), "not at the end, yet at most one empty line is left");
      }
      // For a stream the answer is whether anything at all is left.
      bool stream_at_end = pendrel::input_at_end(streamed);
      require(stream_at_end == !next, "a stream is at its end while a read would still succeed, or the reverse");
      require_no_look_ahead(memory, streamed, source);
    } else if (choice < 19) {
      bool taking_form_feeds = memory.after_line_end;
      pendrel::skip_past_line_end(memory);
      pendrel::skip_past_line_end(streamed);
      // What counts as nothing comes first: CR, Ctrl-Z, and the FFs a line end just taken takes with it.
      std::size_t first = before;
      while (first < position_of(memory) && (is_ignored(text[first]) || (taking_form_feeds && text[first] == '\f'))) ++first;
      for (std::size_t i = first; i + 1 < position_of(memory); ++i) {
        require(!is_line_end(text[i]), "a skip went past a line end");
      }
      require(position_of(memory) == text.size() || is_line_end(text[position_of(memory) - 1]), "a skip stopped short of a line end");
    } else if (rewinds < 2) {
      ++rewinds;
      pendrel::rewind_input(memory);
      source.restart();
      stream_source.clear();
      streamed = pendrel::LineInput{};
      streamed.stream = &stream_source;
      stored_all.clear();
      reads_only = false;
    }
    require_no_look_ahead(memory, streamed, source);
  }

  if (reads_only) {
    // Reads alone lose and repeat nothing: every character but CR, Ctrl-Z and line ends, in order.
    std::string expected;
    for (char c : text) {
      if (!is_ignored(c) && !is_line_end(c)) expected += c;
    }
    require(stored_all == expected, "reads lost or repeated characters");
  }
  return 0;
}
