// pendrel-index --write on real folders: an index name that leads out of the
// manual folder is refused and every file stays; a linked index keeps its
// link; the index keeps its mode; files already under the names it makes
// are never written; a file size limit is a failure like a full disk; two
// writers at once, watched by a reader, leave one whole index.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "indexer/index_command.h"
#include "indexer/index_file_writing.h"
#include "support/command_run.h"
#include "support/reader_process.h"
#include "support/sample_copy.h"
#include "support/session.h"
#include "support/temp_folder.h"

namespace pendrel::indexer {
namespace {

namespace fs = std::filesystem;

test::CommandRun index(const std::vector<std::string>& args) {
  return test::run_on_sink([&](WriteSink out, std::ostream& err) { return run_index_command(args, out, err); });
}

/// Every name under `dir` with what it is: a file's bytes, "-> TARGET" for a
/// symbolic link, "(folder)".
std::map<std::string, std::string> everything_under(const fs::path& dir) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    std::string name = entry.path().lexically_relative(dir).generic_string();
    if (entry.is_symlink()) {
      found[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      found[name] = "(folder)";
    } else {
      found[name] = test::read_file(entry.path());
    }
  }
  return found;
}

/// A folder holding the tiny manual in m/ (its index named `index_name`) and
/// a file beside it, out.txt, that no run may touch.
struct Place {
  test::TempFolder root;
  fs::path manual = root / "m";
  std::string dir = manual.string();
  explicit Place(const std::string& index_name = "index.doc") {
    test::DataSet data = test::tiny_data_set();
    data.files["REVuruv"] = test::tiny_configuration_with(1, index_name);
    test::write_data_set_into(manual, data);
    test::write_file(root / "out.txt", "precious\n");
  }
  /// The index that --write writes here: what pendrel-index prints.
  std::string new_index() const { return index({"-C", dir}).out; }
};

struct OutsideCase {
  std::string name;
  std::string index_name;                                  // "ROOT" stands for the root folder's path
  std::vector<std::pair<std::string, std::string>> links;  // made in m/ first: name, target
  std::string shown;                                       // the index name as the message gives it; empty: index_name
};

void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }

std::string with_root(std::string text, const fs::path& root) {
  for (auto at = text.find("ROOT"); at != std::string::npos; at = text.find("ROOT")) text.replace(at, 4, root.string());
  return text;
}

class OutsideTheFolder : public ::testing::TestWithParam<OutsideCase> {};

// Refused with status 2 before anything is read or written: the file
// outside, the links and every file of the folder as they were.
TEST_P(OutsideTheFolder, IsRefusedAndNothingChanges) {
  const OutsideCase& c = GetParam();
  test::TempFolder root;
  const std::string index_name = with_root(c.index_name, root.path());
  ASSERT_LE(index_name.size(), 34u) << "a name of REVuruv holds at most 34 characters";
  const fs::path manual = root / "m";
  test::DataSet data = test::tiny_data_set();
  data.files["REVuruv"] = test::tiny_configuration_with(1, index_name);
  test::write_data_set_into(manual, data);
  test::write_file(root / "out.txt", "precious\n");
  for (const auto& [name, target] : c.links) {
    fs::remove(manual / name);
    fs::create_symlink(with_root(target, root.path()), manual / name);
  }
  const auto before = everything_under(root);
  test::CommandRun run = index({"-C", manual.string(), "--write"});
  EXPECT_EQ(2, run.status);
  EXPECT_TRUE(test::same_bytes("pendrel-index: " + index_name + ": outside the manual folder " + manual.string() +
                                   "; nothing written: --write replaces only an index inside it. Print the index "
                                   "instead: pendrel-index -C " +
                                   manual.string() + " > FILE\n",
                               run.err));
  EXPECT_EQ(before, everything_under(root));
}

INSTANTIATE_TEST_SUITE_P(
    IndexWriting, OutsideTheFolder,
    ::testing::Values(OutsideCase{"AbsoluteName", "ROOT/out.txt", {}, ""},
                      OutsideCase{"ParentName", "../out.txt", {}, ""},
                      OutsideCase{"ParentAfterAFolder", "docs/../../out.txt", {}, ""},
                      OutsideCase{"AbsoluteNameOfNothingYet", "ROOT/new.txt", {}, ""},
                      OutsideCase{"LinkOut", "index.doc", {{"index.doc", "../out.txt"}}, ""},
                      OutsideCase{"AbsoluteLinkOut", "index.doc", {{"index.doc", "ROOT/out.txt"}}, ""},
                      OutsideCase{"LinkOutToNothingYet", "index.doc", {{"index.doc", "../new.txt"}}, ""},
                      OutsideCase{"LinkOfAFolderOut", "up/out.txt", {{"up", ".."}}, ""},
                      OutsideCase{
                          "ChainOfLinksOut", "index.doc", {{"index.doc", "a"}, {"a", "docs/../../out.txt"}}, ""}),
    [](const auto& info) { return info.param.name; });

TEST(IndexWriting, RefusesALoopOfLinks) {
  Place place;
  fs::remove(place.manual / "index.doc");
  fs::create_symlink("index.doc", place.manual / "index.doc");
  test::CommandRun run = index({"-C", place.dir, "--write"});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("pendrel-index: index.doc: too many symbolic links; nothing written\n", run.err);
  EXPECT_EQ("-> index.doc", everything_under(place.manual)["index.doc"]);
}

struct InsideCase {
  std::string name;
  std::string index_name;
  std::string link_target;  // index.doc is a link to this; empty: no link
  std::string replaced;     // the file that gets the index, inside m/
};

void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class InsideTheFolder : public ::testing::TestWithParam<InsideCase> {};

// The file that the name leads to is replaced and its old bytes are kept
// beside it as NAME~; a link stays the link it was.
TEST_P(InsideTheFolder, ReplacesTheFileTheNameLeadsTo) {
  const InsideCase& c = GetParam();
  test::TempFolder root;
  const fs::path manual = root / "m";
  test::DataSet data = test::tiny_data_set();
  data.files["REVuruv"] = test::tiny_configuration_with(1, with_root(c.index_name, root.path()));
  data.files[c.replaced] = "C1 1\r\n";
  test::write_data_set_into(manual, data);
  if (!c.link_target.empty()) {
    fs::remove(manual / "index.doc");
    fs::create_symlink(with_root(c.link_target, root.path()), manual / "index.doc");
  }
  auto expected = everything_under(root);
  const std::string written = index({"-C", manual.string()}).out;
  test::CommandRun run = index({"-C", manual.string(), "--write"});
  EXPECT_EQ(1, run.status) << run.err;
  EXPECT_TRUE(run.err.ends_with("wrote " + with_root(c.index_name, root.path()) + " (" +
                                std::to_string(std::count(written.begin(), written.end(), '\n')) + " lines)\n"))
      << run.err;
  expected["m/" + c.replaced] = written;
  expected["m/" + c.replaced + "~"] = "C1 1\r\n";
  EXPECT_EQ(expected, everything_under(root));
}

INSTANTIATE_TEST_SUITE_P(IndexWriting, InsideTheFolder,
                         ::testing::Values(InsideCase{"PlainName", "index.doc", "", "index.doc"},
                                           InsideCase{"ParentBackInside", "docs/../index.doc", "", "index.doc"},
                                           InsideCase{"AbsoluteNameInside", "ROOT/m/ix", "", "ix"},
                                           InsideCase{"LinkInside", "index.doc", "docs/real.idx", "docs/real.idx"},
                                           InsideCase{"AbsoluteLinkInside", "index.doc", "ROOT/m/docs/real.idx",
                                                      "docs/real.idx"}),
                         [](const auto& info) { return info.param.name; });

// The new index has the old one's permissions, whatever the umask; a first
// index is made as any new file.
TEST(IndexWriting, TheIndexKeepsItsMode) {
  for (fs::perms mode : {fs::perms(0640), fs::perms(0444), fs::perms(0604)}) {
    Place place;
    fs::permissions(place.manual / "index.doc", mode);
    test::CommandRun run = index({"-C", place.dir, "--write"});
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_EQ(mode, fs::status(place.manual / "index.doc").permissions() & fs::perms::all);
    EXPECT_EQ(place.new_index(), test::read_file(place.manual / "index.doc"));
  }
  Place first;
  fs::remove(first.manual / "index.doc");
  mode_t mask = ::umask(022);
  index({"-C", first.dir, "--write"});
  ::umask(mask);
  EXPECT_EQ(fs::perms(0644), fs::status(first.manual / "index.doc").permissions() & fs::perms::all);
}

// Links planted under NAME~, under the names the writer makes (its own pid's
// first ones) and under the fixed temporary name of old: the files they lead
// to keep their bytes, and NAME~ becomes a file of its own.
TEST(IndexWriting, NeverWritesThroughAFileThatIsThere) {
  Place place;
  const std::string index_path = (place.manual / "index.doc").string();
  const std::string old_index = test::read_file(index_path);
  for (const char* victim : {"v1", "v2", "v3", "v4"}) test::write_file(place.root / victim, victim);
  fs::create_symlink("../v1", index_path + "~");
  fs::create_symlink("../v2", unique_name(index_path, "new", 1));
  fs::create_symlink("../v3", unique_name(index_path, "old", 1));
  fs::create_symlink("index.doc", index_path + ".new~");
  test::CommandRun run = index({"-C", place.dir, "--write"});
  EXPECT_EQ(1, run.status) << run.err;
  for (const char* victim : {"v1", "v2", "v3", "v4"}) EXPECT_EQ(victim, test::read_file(place.root / victim));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(index_path)));
  EXPECT_EQ(place.new_index(), test::read_file(index_path));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(index_path + "~")));
  EXPECT_EQ(old_index, test::read_file(index_path + "~"));
  // A second name of another file under NAME~.
  fs::remove(index_path + "~");
  fs::create_hard_link(place.root / "v4", index_path + "~");
  EXPECT_EQ(1, index({"-C", place.dir, "--write"}).status);
  EXPECT_EQ("v4", test::read_file(place.root / "v4"));
  EXPECT_EQ(place.new_index(), test::read_file(index_path + "~"));
}

// The built program under a file size limit smaller than the index: a write
// past it fails as on a full disk, and the run says so; the index, NAME~ and
// the folder are as they were.
TEST(IndexWriting, AFileSizeLimitIsAFailureLikeAFullDisk) {
  test::TempFolder dir = test::copy_sample_to_temp();
  test::write_file(dir / "index.doc", "C1 1\r\n");
  test::write_file(dir / "index.doc~", "older\r\n");
  const auto before = everything_under(dir);
  test::FinishedRun run = test::run_to_end(dir, {"-c", "ulimit -f 8 && exec \"$0\" --write", PENDREL_INDEX_BINARY}, "",
                                           test::StandardOutput::pipe, "/bin/sh");
  EXPECT_EQ(2, run.status) << run.errors;
  EXPECT_NE(std::string::npos, run.errors.find(": cannot be read or written: File too large (file_refused); "
                                               "index.doc is left as it was\n"))
      << run.errors;
  EXPECT_EQ(before, everything_under(dir));
}

// Two writers at once, each run again and again, and a reader of the index
// all the while: every read finds the whole index, and a writer either
// writes it or is refused because the other is at work.
TEST(IndexWriting, TwoWritersAndAReaderOfTheIndex) {
  test::TempFolder root;
  const fs::path manual = root / "m";
  fs::copy(PENDREL_SAMPLE_DIR, manual, fs::copy_options::recursive);
  const std::string whole = test::read_file(manual / "index.doc");
  const std::string writer =
      "trap ': >../done.$1' EXIT; i=0; while [ $i -lt 100 ]; do \"$0\" --write 2>>../err.$1; echo $? >>../status.$1; "
      "i=$((i + 1)); done";
  test::ReaderProcess a(manual, {"-c", writer, PENDREL_INDEX_BINARY, "a"}, test::StandardOutput::pipe, -1, "/bin/sh");
  test::ReaderProcess b(manual, {"-c", writer, PENDREL_INDEX_BINARY, "b"}, test::StandardOutput::pipe, -1, "/bin/sh");
  long reads = 0, wrong = 0;
  std::string first_wrong;
  while (!fs::exists(root / "done.a") || !fs::exists(root / "done.b")) {
    std::string seen = test::read_file(manual / "index.doc");
    ++reads;
    if (seen != whole && wrong++ == 0) first_wrong = seen.substr(0, 40);
  }
  EXPECT_EQ(0, a.finish());
  EXPECT_EQ(0, b.finish());
  EXPECT_EQ(0, wrong) << "of " << reads << " reads; the first: \"" << test::visible(first_wrong) << "\"";
  for (const char* w : {"a", "b"}) {
    std::istringstream statuses(test::read_file(root / (std::string("status.") + w)));
    std::istringstream errors(test::read_file(root / (std::string("err.") + w)));
    std::string status, line;
    int runs = 0;
    while (statuses >> status) {
      ++runs;
      std::getline(errors, line);
      if (status == "0") {
        EXPECT_EQ("2392 of 2392 references found", line);
        std::getline(errors, line);
        EXPECT_EQ("wrote index.doc (2392 lines)", line);
      } else {
        EXPECT_EQ("2", status);
        EXPECT_EQ("pendrel-index: index.doc: another pendrel-index is writing it; nothing written", line);
      }
    }
    EXPECT_EQ(100, runs) << w;
  }
  EXPECT_EQ(whole, test::read_file(manual / "index.doc"));
  auto left = everything_under(manual);
  for (const auto& [name, content] : left) EXPECT_FALSE(name.ends_with(".new~") || name.ends_with(".old~")) << name;
}

}  // namespace
}  // namespace pendrel::indexer
