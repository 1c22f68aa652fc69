// The buffered writer: what reaches the sink, in what pieces, and what a
// failed write leaves.
#include "console/buffered_writer.h"

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// A sink that keeps every write apart; the write numbered `fail_at` (from 1) fails with EIO.
struct Recorder {
  std::vector<std::string> writes;
  std::size_t fail_at = 0;
  WriteSink sink() {
    return [this](const char* data, std::size_t size) -> long {
      writes.emplace_back(data, size);
      return writes.size() == fail_at ? -EIO : static_cast<long>(size);
    };
  }
  std::string all() const {
    std::string bytes;
    for (const std::string& write : writes) bytes += write;
    return bytes;
  }
};

// Texts of sizes around the buffer's edge: the bytes arrive whole and in
// order, no write is larger than the buffer but a text that is, and a text
// that fits is never split.
TEST(BufferedWriter, HandsOnEveryByteInPiecesOfAtMostTheBuffer) {
  const std::vector<std::vector<std::size_t>> runs = {
      {writer_capacity},
      {writer_capacity - 1, 1, 1},
      {10, writer_capacity - 10, 5},
      {10, writer_capacity},
      {10, writer_capacity + 1, 3},
      {3 * writer_capacity},
  };
  for (const auto& sizes : runs) {
    Recorder recorder;
    BufferedWriter writer = make_writer(recorder.sink());
    std::string expected;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      std::string text(sizes[k], static_cast<char>('a' + k));
      expected += text;
      ASSERT_EQ(write_bytes(writer, text), 0);
    }
    ASSERT_EQ(write_out(writer), 0);
    EXPECT_EQ(recorder.all(), expected);
    for (const std::string& write : recorder.writes) {
      bool one_text = write.find_first_not_of(write.front()) == std::string::npos;
      EXPECT_TRUE(write.size() <= writer_capacity || one_text) << write.size();
    }
    EXPECT_EQ(write_out(writer), 0);
    EXPECT_EQ(recorder.all(), expected) << "a second write-out sent bytes again";
  }
}

TEST(BufferedWriter, AFailedWriteGivesItsErrnoAndDropsWhatWasHeld) {
  Recorder recorder;
  recorder.fail_at = 1;
  BufferedWriter writer = make_writer(recorder.sink());
  ASSERT_EQ(write_bytes(writer, "held"), 0);
  EXPECT_EQ(write_out(writer), EIO);
  EXPECT_EQ(writer.size, 0u);
  ASSERT_EQ(write_bytes(writer, "next"), 0);
  EXPECT_EQ(write_out(writer), 0);
  EXPECT_EQ(recorder.writes, (std::vector<std::string>{"held", "next"}));

  stop_writer(writer);
  EXPECT_EQ(room_for(writer, 1), nullptr) << "a stopped writer took bytes into its buffer";
}

TEST(BufferedWriter, AStreamThatRefusesIsEio) {
  std::ostringstream good;
  EXPECT_EQ(stream_sink(good)("abc", 3), 3);
  EXPECT_EQ(good.str(), "abc");
  std::ostringstream bad;
  bad.setstate(std::ios::badbit);
  EXPECT_EQ(stream_sink(bad)("abc", 3), -EIO);
}

}  // namespace
}  // namespace pendrel
