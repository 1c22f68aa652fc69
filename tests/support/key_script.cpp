/*
 * Feeds scripted input to a console by two routes. Keys are decoded up front into a KeyScript that
 * next_key hands out one by one, while typed lines are cut from EscapingAnswers when the console
 * asks. Both callbacks advance an index in the caller's object, so a script plays once.
 */
#include "support/key_script.h"

#include <algorithm>
#include <cstring>

#include "console/key_decoder.h"

namespace pendrel::test {
namespace {

KeyRead next_key(void* context) {
  auto& script = *static_cast<KeyScript*>(context);
  if (script.next == script.reads.size()) return KeyRead{KeyEvent::ended, {}, 0};
  return script.reads[script.next++];
}

std::size_t escaped_line(void* context, char* into, std::size_t room, int&) {
  auto& lines = *static_cast<EscapingAnswers*>(context);
  *lines.gave_up = false;
  const std::string& typed = lines.typed;
  if (lines.at >= typed.size()) return 0;
  std::size_t end = typed.find('\n', lines.at);
  end = end == std::string::npos ? typed.size() : end + 1;
  std::string_view line(typed.data() + lines.at, end - lines.at);
  if (line == escape_answer) {
    lines.at = end;
    *lines.gave_up = true;
    // A bare newline keeps the given-up answer apart from 0, the end of input.
    into[0] = '\n';
    return 1;
  }
  // A line longer than `room` comes in pieces: "abc\n" with room 2 gives "ab", then "c\n".
  std::size_t n = std::min(room, line.size());
  std::memcpy(into, line.data(), n);
  lines.at += n;
  return n;
}

}  // namespace

KeyScript key_script(std::string_view bytes) {
  KeyScript script;
  while (!bytes.empty()) {
    if (bytes.front() == resize_mark) {
      script.reads.push_back(KeyRead{KeyEvent::resized, {}, 0});
      bytes.remove_prefix(1);
      continue;
    }
    // Decoding stops at the next mark, so an Esc just before a resize is not joined to later
    // bytes.
    std::size_t mark = bytes.find(resize_mark);
    DecodedKey decoded = decode_key(bytes.substr(0, mark), false);
    script.reads.push_back(KeyRead{KeyEvent::key, decoded.key, 0});
    bytes.remove_prefix(decoded.length);
  }
  return script;
}

void play_keys(Console& console, KeyScript& script) { console.keys = KeySource{next_key, &script}; }

void play_escapes(Console& console, EscapingAnswers& answers) {
  answers.gave_up = &console.gave_up;
  // Read as the program's own terminal is: through the source, never the stream.
  console.input.stream = nullptr;
  console.input.console_descriptor = 0;
  console.input.console_source = escaped_line;
  console.input.console_source_context = &answers;
}

}  // namespace pendrel::test
