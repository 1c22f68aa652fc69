/*
 * Takes single keys from the console's key source and turns the source's end into an input_ended
 * failure.
 */
#include "console/console_keys.h"

#include "console/console.h"
#include "console/failure.h"

namespace pendrel {

bool reads_single_keys(const Console& console) { return console.keys.read != nullptr; }

KeyRead read_console_key(Console& console) {
  flush_console(console);
  // Call only when reads_single_keys is true: without a source this pointer is null.
  KeyRead read = console.keys.read(console.keys.context);
  if (read.event == KeyEvent::ended) fail_on_file(FailureKind::input_ended, {}, read.error);
  return read;
}

bool answer_given_up(const Console& console) { return console.gave_up; }

}  // namespace pendrel
