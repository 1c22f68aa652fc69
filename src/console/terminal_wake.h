// The wake-up of a key read: a pipe that signal handlers write one byte to
// (a resize, a continue after a stop), so that a read blocked on the
// terminal wakes at once, with no key taken. Owns that pipe, made once.
#pragma once

namespace pendrel {

/// Makes the pipe, once; false when it cannot be made (a read then wakes only by its keys).
bool open_wake_pipe();

/// The descriptor to poll beside the terminal's; -1 without a pipe.
int wake_descriptor();

/// Writes one byte to the pipe. Safe in a signal handler; keeps errno.
void wake_key_reader();

/// Reads away every byte the pipe holds, without waiting.
void drain_wake_pipe();

}  // namespace pendrel
