// Fuzzer for the line reader: arbitrary bytes read through take_line,
// pass_line, input_at_end, skip_past_line_end, positions and seeks, with
// buffers of any size, from three sources in step: the text in memory, a file
// of the fake file system read in chunks of any size, and a stream that
// reveals one typed line at a time as a terminal does. Each is compared with
// a plain character-at-a-time reading of the same bytes. Checks that no read
// stores more than its buffer, nor a CR, Ctrl-Z or line end, nor writes past
// its count; that the console never waits for a line that a read does not
// need; and that a line said to be waiting is taken without reading the file.
//
// Input: byte 0 the buffer size, bytes 1-2 the seed of the operation
// sequence, byte 3 flags (bit 0: a new size at every read, bit 1: reads
// only), byte 4 the file's chunk size, then the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <optional>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

#include "console/file_system.h"
#include "console/line_input.h"
#include "support/fake_file_system.h"

namespace {

constexpr std::size_t header_size = 5;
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

// The rules read one character at a time: CR and Ctrl-Z count as nothing,
// LF and FF end a line, and FFs right after a line end are taken with it.
struct Plain {
  const std::string& text;
  std::size_t pos = 0;
  bool after_line_end = false;

  bool ignorable(std::size_t at) const { return is_ignored(text[at]) || (after_line_end && text[at] == '\f'); }
  // True when reading on from `place` reads what reading on from here does:
  // both lie in one run of what the next read passes over anyway.
  bool same_place(pendrel::InputPosition place) const {
    if (place.after_line_end != after_line_end || place.offset > text.size()) return false;
    return past_ignorable(static_cast<std::size_t>(place.offset)) == past_ignorable(pos);
  }
  std::size_t past_ignorable(std::size_t at) const {
    while (at < text.size() && ignorable(at)) ++at;
    return at;
  }
  void skip() { pos = past_ignorable(pos); }
  std::optional<std::string> take(std::size_t size) {
    skip();
    if (pos == text.size()) return std::nullopt;
    after_line_end = false;
    std::string line;
    while (line.size() < size && pos < text.size()) {
      char c = text[pos++];
      if (is_ignored(c)) continue;
      if (is_line_end(c)) {
        after_line_end = true;
        break;
      }
      line += c;
    }
    return line;
  }
  bool at_end() {
    skip();
    if (pos == text.size()) return true;
    if (!is_line_end(text[pos])) return false;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
      if (!is_ignored(text[i]) && text[i] != '\f') return false;
    }
    return true;
  }
  void skip_line() {
    skip();
    while (pos < text.size()) {
      if (is_line_end(text[pos++])) {
        after_line_end = true;
        return;
      }
    }
  }
};

// A keyboard: the text is typed one line at a time, each line only when the
// reader asks for more than it has (a wait, when a line is still to come).
struct Keyboard : std::streambuf {
  std::string& text;
  std::size_t shown = 0;  // bytes typed so far
  int waits = 0;
  explicit Keyboard(std::string& t) : text(t) { setg(text.data(), text.data(), text.data()); }
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (shown == text.size()) return traits_type::eof();
    ++waits;
    std::size_t next = text.find('\n', shown);
    std::size_t end = next == std::string::npos ? text.size() : next + 1;
    setg(text.data(), text.data() + shown, text.data() + end);
    shown = end;
    return traits_type::to_int_type(*gptr());
  }
};

struct Stored {
  std::optional<std::size_t> count;
  std::vector<char> buffer;
};

Stored take(pendrel::LineInput& in, std::size_t size) {
  Stored s;
  s.buffer.assign(max_buffer, untouched);
  std::size_t count = pendrel::take_line(in, std::span<char>(s.buffer.data(), size));
  if (count != pendrel::no_line_left) s.count = count;
  return s;
}

void check_against(const Stored& got, const std::optional<std::string>& plain, std::size_t size) {
  require(got.count.has_value() == plain.has_value(), "a read found a line where none is left, or the reverse");
  if (!plain) return;
  require(*got.count <= size, "a read stored more than its buffer");
  require(*got.count == plain->size(), "a read stored another count than the rules give");
  require(std::equal(plain->begin(), plain->end(), got.buffer.begin()), "a read stored other characters");
  for (std::size_t i = *got.count; i < max_buffer; ++i)
    require(got.buffer[i] == untouched, "a read wrote past its count");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < header_size) return 0;
  std::size_t buffer_size = 1 + data[0] % max_buffer;
  Steps steps{static_cast<std::uint32_t>(data[1] | (data[2] << 8)) * 2654435761u + 1};
  bool vary_size = data[3] & 1;
  bool reads_only = data[3] & 2;
  std::size_t chunk = data[4] < 200 ? 1 + data[4] % 24 : pendrel::line_input_chunk;
  std::string text(reinterpret_cast<const char*>(data + header_size), size - header_size);

  pendrel::test::FakeFileSystem fake;
  fake.files["text"] = text;
  pendrel::FileSystemSwap swap(fake.interface());

  Plain plain{text};
  pendrel::LineInput memory = pendrel::text_input(text);
  pendrel::LineInput file;
  file.descriptor = pendrel::file_system().open_for_reading("text");
  file.chunk = chunk;
  require(file.descriptor >= 0, "the fake file does not open");
  std::string typed = text;
  Keyboard keyboard(typed);
  std::istream keys(&keyboard);
  pendrel::LineInput console;
  console.stream = &keys;
  bool console_in_step = true;  // until a seek, which a console does not do

  std::vector<pendrel::InputPosition> marks;  // places taken from the file
  int seeks = 0;
  std::size_t limit = 2 * text.size() + 64;
  for (std::size_t op = 0; op < limit; ++op) {
    std::uint32_t choice = reads_only ? 0 : steps.next() % 24;
    std::size_t before = plain.pos;
    std::size_t typed_before = keyboard.shown;
    int waits_before = keyboard.waits;
    if (choice < 14) {
      std::size_t n = vary_size ? 1 + steps.next() % max_buffer : buffer_size;
      long operations = fake.operations;
      bool waiting = pendrel::line_waiting(file);
      auto expected = plain.take(n);
      check_against(take(memory, n), expected, n);
      check_against(take(file, n), expected, n);
      if (waiting) require(fake.operations == operations, "a line said to be waiting was read from the file");
      if (console_in_step) {
        bool console_waiting = pendrel::line_waiting(console);
        check_against(take(console, n), expected, n);
        if (console_waiting) require(keyboard.waits == waits_before, "a line said to be waiting was waited for");
      }
      if (!expected) break;
      require(plain.pos > before, "a read took nothing from the input");
    } else if (choice < 16) {
      std::size_t n = vary_size ? 1 + steps.next() % max_buffer : buffer_size;
      auto expected = plain.take(n);
      std::size_t passed = pendrel::pass_line(file, n);
      require((passed != pendrel::no_line_left) == expected.has_value() && (!expected || passed == expected->size()),
              "pass_line passed another count than the rules give");
      check_against(take(memory, n), expected, n);
      if (console_in_step) check_against(take(console, n), expected, n);
      if (!expected) break;
    } else if (choice < 19) {
      bool at_end = plain.at_end();
      require(pendrel::input_at_end(memory) == at_end, "input_at_end of a text differs from the rules");
      require(pendrel::input_at_end(file) == at_end, "input_at_end of a file differs from the rules");
      if (console_in_step) {
        // For a stream the answer is whether anything at all is left.
        require(pendrel::input_at_end(console) == (plain.pos == text.size()),
                "a console is at its end while a line is left, or the reverse");
      }
    } else if (choice < 21) {
      plain.skip_line();
      pendrel::skip_past_line_end(memory);
      pendrel::skip_past_line_end(file);
      if (console_in_step) pendrel::skip_past_line_end(console);
    } else if (choice < 23) {
      require(plain.same_place(pendrel::input_position(memory)), "a text's position is not where the next read starts");
      require(plain.same_place(pendrel::input_position(file)), "a file's position is not where the next read starts");
      if (marks.size() < 8) marks.push_back(pendrel::input_position(file));
      continue;
    } else if (!marks.empty() && seeks < 4) {
      ++seeks;
      pendrel::InputPosition position = marks[steps.next() % marks.size()];
      plain.pos = static_cast<std::size_t>(position.offset);
      plain.after_line_end = position.after_line_end;
      pendrel::seek_input(memory, position);
      pendrel::seek_input(file, position);
      console_in_step = false;
      reads_only = false;
      continue;
    } else {
      continue;
    }
    if (console_in_step && keyboard.waits > waits_before) {
      // A wait is for bytes not yet typed that this step needed.
      require(plain.pos > typed_before || (choice >= 16 && choice < 19 && plain.pos >= typed_before),
              "the console waited for a line that the step did not need");
    }
  }

  if (reads_only) {
    // Reads alone lose and repeat nothing: checked against the rules above.
    require(plain.pos == text.size(), "reads stopped before the end");
  }
  pendrel::file_system().close(file.descriptor);
  return 0;
}
