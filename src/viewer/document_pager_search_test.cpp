// The pager's search passes over the plain lines of the file's buffer that
// cannot hold the words without reading them. Each random session runs
// twice: on a document, and on the same document with a form feed after
// every line end. A line end takes the form feeds after it, so both show the
// same screens and save the same lines; but no line of the second is plain,
// so its search reads every line. Any miscounted line or piece shows up as
// a difference in the screens or the save file.
#include "viewer/document_pager.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/session.h"
#include "support/viewer_run.h"

namespace pendrel::test {
namespace {

struct Paged {
  std::string shown;
  std::string saved;
};

Paged page(const std::string& document, const std::string& keys) {
  ViewerRun run({{{"foreward.doc", document}}}, keys + "e\n", 30);
  show_document(run.console, "foreward.doc", "Foreword         ", run.save);
  return {run.screen.written(), run.saved().value_or("(none)")};
}

// Lines of 0 to 250 characters (several pieces, some of exactly 80 or 160),
// LF or CR LF, a few with a tab, the searched words here and there in
// either case, some of them running on into other words.
std::string random_document(std::mt19937& random, int lines) {
  const std::vector<std::string> pieces{"alpha", "ALPHA", "Alpha_", "alphabet", "beta", "alpha beta", "x", "  ", "(9)"};
  std::uniform_int_distribution<int> length(0, 250), pick(0, static_cast<int>(pieces.size()) - 1), odds(0, 39);
  std::string doc;
  for (int i = 0; i < lines; ++i) {
    int kind = odds(random);
    std::string text;
    if (kind == 0) text = std::string(80, 'y');
    else if (kind == 1) text = std::string(160, 'y');
    else if (kind == 2) text = "a\tb";
    else {
      std::size_t want = static_cast<std::size_t>(length(random) % (kind < 20 ? 60 : 250));
      while (text.size() < want) text += odds(random) < 3 ? pieces[static_cast<std::size_t>(pick(random))] : "y ";
    }
    doc += text + (odds(random) < 10 ? "\r\n" : "\n");
  }
  return doc;
}

std::string with_form_feeds(const std::string& document) {
  std::string fed;
  for (char c : document) {
    fed += c;
    if (c == '\n') fed += '\f';
  }
  return fed;
}

TEST(PagerSearch, PassingOverPlainLinesShowsAndSavesWhatReadingEveryLineDoes) {
  std::mt19937 random(31);
  const std::vector<std::string> searches{"/alpha\n", "/beta\n", "/alpha beta\n", "/(9)\n", "/yy\n", "/absent\n"};
  std::uniform_int_distribution<int> key(0, 9), search(0, static_cast<int>(searches.size()) - 1);
  for (int round = 0; round < 40; ++round) {
    std::string document = random_document(random, 3000);
    std::string keys;
    for (int k = 0; k < 30; ++k) {
      int which = key(random);
      keys += which < 5 ? "n\n" : which < 7 ? searches[static_cast<std::size_t>(search(random))] : which == 7 ? "s\n" : which == 8 ? "b\n" : "c\n";
    }
    SCOPED_TRACE("round " + std::to_string(round) + ", keys " + keys);
    Paged passed = page(document, keys);
    Paged read = page(with_form_feeds(document), keys);
    ASSERT_TRUE(same_bytes(read.shown, passed.shown));
    ASSERT_TRUE(same_bytes(read.saved, passed.saved));
  }
}

}  // namespace
}  // namespace pendrel::test
