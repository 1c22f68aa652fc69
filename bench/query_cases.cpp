// pendrel-bench-queries DIR: for the data set in DIR, the peers of the
// --show cases, from the reader's own passage lookup: DIR/refs.txt lists all
// the references, one a line, as the manual writes them; DIR/show-all.sh
// prints the same line ranges with one sed per chapter file (open-ended
// passages to the end of their file); DIR/list-starts.txt gives the peer of
// --list (bench/list_peer.awk) "FILE START REFERENCE" for every listed
// reference; and standard output gets the deepest bounded passage of
// chapter 3 as "REFERENCE START END".
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/first_edition.h"
#include "lookup/passage_lookup.h"
#include "lookup/reference_text.h"
#include "shell/command_manual.h"

int main(int argc, char** argv) {
  using namespace pendrel;
  if (argc != 2) {
    std::cerr << "usage: pendrel-bench-queries DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  try {
    CommandManual manual = open_command_manual(first_edition(), dir);
    std::ofstream refs(dir + "/refs.txt");
    std::ofstream starts(dir + "/list-starts.txt");
    std::map<std::string, std::string> ranges;  // chapter file, relative to DIR: its sed commands
    std::string deepest;
    int deepest_start = 0, deepest_end = 0;
    for (int p = 0; p < first_edition().size; ++p) {
      std::string ref = first_edition().manual_reference(p);
      Passage passage = look_up_passage(*parse_reference_text(ref), manual.settings, manual.index);
      refs << ref << '\n';
      std::string file = std::filesystem::relative(passage.chapter_file, dir).string();
      std::string end = passage.open_ended ? "$" : std::to_string(passage.end_line);
      ranges[file] += " -e '" + std::to_string(passage.start_line) + "," + end + "p'";
      if (passage.start_line > 0) starts << file << ' ' << passage.start_line << ' ' << ref << '\n';
      if (first_edition().numbers(p).chapter == 3 && !passage.open_ended && passage.start_line > deepest_start) {
        deepest = ref;
        deepest_start = passage.start_line;
        deepest_end = passage.end_line;
      }
    }
    std::ofstream script(dir + "/show-all.sh");
    for (const auto& [file, commands] : ranges) script << "sed -n" << commands << ' ' << file << '\n';
    std::cout << deepest << ' ' << deepest_start << ' ' << deepest_end << '\n';
    return refs && starts && script ? 0 : 1;
  } catch (const Failure& failure) {
    std::cerr << "pendrel-bench-queries: " << failure_name(failure.kind) << " " << failure.file << "\n";
    return 1;
  }
}
