// A printing command's output: the exit status and the one line that a
// failed write gives, and that nothing reaches the sink after it failed.
#include "console/command_output.h"

#include <cerrno>
#include <climits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(CommandOutput, AFailedWriteIsStatus2WithOneLineButAGonePipeReaderIsNone) {
  struct Case {
    int error;  // of every write; 0: none
    int status;
    int expected;
    std::string report;
  };
  const Case cases[] = {
      {0, 0, 0, ""},
      {0, 1, 1, ""},
      {EPIPE, 0, 0, ""},
      {EPIPE, 1, 1, ""},
      {ENOSPC, 0, 2, "tool: cannot write the output: No space left on device\n"},
      {EBADF, 1, 2, "tool: cannot write the output: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.error) + " " + std::to_string(c.status));
    std::string written;
    CommandOutput output([&](const char* data, std::size_t size) -> long {
      if (c.error != 0) return -c.error;
      written.append(data, size);
      return static_cast<long>(size);
    });
    put_text(output, "line ");
    put_number(output, -12);
    put_text(output, " of ");
    put_number(output, LLONG_MAX);
    put_text(output, "\n");
    std::ostringstream err;
    EXPECT_EQ(finish_command_output(output, err, "tool", c.status), c.expected);
    EXPECT_EQ(err.str(), c.report);
    EXPECT_EQ(written, c.error == 0 ? "line -12 of 9223372036854775807\n" : "");
  }
}

// The first failure stops the output: what follows is neither held nor
// handed to the sink, and the error reported is the first one's.
TEST(CommandOutput, TakesNothingMoreAfterAFailedWrite) {
  std::vector<std::size_t> writes;
  int error = ENOSPC;
  CommandOutput output([&](const char*, std::size_t size) -> long {
    writes.push_back(size);
    return -std::exchange(error, EIO);
  });
  const std::string block(writer_capacity - 1, 'x');
  put_text(output, block);
  put_text(output, "yy");  // does not fit: what is held is handed on, and fails
  ASSERT_EQ(writes, std::vector<std::size_t>{block.size()});
  for (int i = 0; i < 3; ++i) put_text(output, block);
  write_held(output);
  std::ostringstream err;
  EXPECT_EQ(finish_command_output(output, err, "tool", 0), 2);
  EXPECT_EQ(writes.size(), 1u);
  EXPECT_EQ(err.str(), "tool: cannot write the output: No space left on device\n");
}

}  // namespace
}  // namespace pendrel
