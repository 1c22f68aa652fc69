#include "console/line_input.h"

#include <istream>

namespace pendrel {
namespace {

constexpr int end_of_input = -1;
constexpr int carriage_return = 0x0D;
constexpr int ctrl_z = 0x1A;
constexpr int line_feed = 0x0A;
constexpr int form_feed = 0x0C;

int peek(LineInput& in) {
  if (in.stream) {
    int c = in.stream->peek();
    return c == std::istream::traits_type::eof() ? end_of_input : c;
  }
  return in.pos < in.text.size() ? static_cast<unsigned char>(in.text[in.pos]) : end_of_input;
}

void advance(LineInput& in) {
  if (in.stream) {
    in.stream->get();
  } else {
    ++in.pos;
  }
}

bool ends_line(int c) { return c == line_feed || c == form_feed; }

// Passes over what counts as nothing here: CR, Ctrl-Z and, right after a line
// end, the FFs taken together with it.
void skip_ignorable(LineInput& in) {
  for (;;) {
    int c = peek(in);
    if (c == carriage_return || c == ctrl_z || (in.after_line_end && c == form_feed)) {
      advance(in);
    } else {
      return;
    }
  }
}

}  // namespace

std::optional<std::size_t> take_line(LineInput& in, std::span<char> buffer) {
  skip_ignorable(in);
  if (peek(in) == end_of_input) return std::nullopt;
  in.after_line_end = false;
  std::size_t count = 0;
  while (count < buffer.size()) {
    int c = peek(in);
    if (c == end_of_input) break;
    advance(in);
    if (c == carriage_return || c == ctrl_z) continue;
    if (ends_line(c)) {
      in.after_line_end = true;
      break;
    }
    buffer[count++] = static_cast<char>(c);
  }
  return count;
}

bool input_at_end(LineInput& in) {
  skip_ignorable(in);
  if (in.stream) return peek(in) == end_of_input;
  std::size_t p = in.pos;
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(in.text[i]); };
  if (p == in.text.size()) return true;
  if (!ends_line(at(p))) return false;
  for (++p; p < in.text.size(); ++p) {
    int c = at(p);
    if (c != carriage_return && c != ctrl_z && c != form_feed) return false;
  }
  return true;
}

void skip_past_line_end(LineInput& in) {
  skip_ignorable(in);
  for (;;) {
    int c = peek(in);
    if (c == end_of_input) return;
    advance(in);
    if (ends_line(c)) {
      in.after_line_end = true;
      return;
    }
  }
}

void rewind_input(LineInput& in) {
  in.pos = 0;
  in.after_line_end = false;
}

}  // namespace pendrel
