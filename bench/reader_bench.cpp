// Speed of the steps a user waits for, in-process: key lookups, loading a full
// index at start-up, paging a long document and showing passages of a
// chapter file. Run: build/pendrel_bench. The whole-process figures that a
// user pays come from `make bench` (bench/bench.sh).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_data.h"
#include "catalogue/catalogue.h"
#include "catalogue/first_edition.h"
#include "catalogue/reference_index.h"
#include "lookup/line_table.h"
#include "lookup/passage.h"
#include "lookup/reference_display.h"
#include "lookup/reference_key.h"
#include "viewer/document_pager.h"

namespace {
namespace fs = std::filesystem;
using namespace pendrel;

fs::path temp_dir() {
  std::string pattern = (fs::temp_directory_path() / "pendrel-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void BM_KeyPosition(benchmark::State& state) {
  std::vector<std::string> keys(first_edition().size);
  for (int p = 0; p < first_edition().size; ++p) keys[p] = first_edition().key_text(p);
  for (auto _ : state) {
    for (const auto& key : keys) benchmark::DoNotOptimize(first_edition().key_position(key));
  }
  state.SetItemsProcessed(state.iterations() * first_edition().size);
}
BENCHMARK(BM_KeyPosition);

void BM_LoadFullIndex(benchmark::State& state) {
  fs::path dir = temp_dir();
  {
    std::ofstream index(dir / "index.doc", std::ios::binary);
    for (int p = 0; p < first_edition().size; ++p) index << first_edition().key_text(p) << " " << (p * 7 + 1) << "\r\n";
  }
  Settings settings;
  settings.index_file = (dir / "index.doc").string();
  for (auto _ : state) benchmark::DoNotOptimize(load_reference_index(settings, first_edition()));
  fs::remove_all(dir);
}
BENCHMARK(BM_LoadFullIndex);

void BM_PageLongDocument(benchmark::State& state) {
  fs::path dir = temp_dir();
  const long long lines = state.range(0);
  {
    std::ofstream doc(dir / "long.doc", std::ios::binary);
    for (long long i = 0; i < lines; ++i) doc << "A line of a long document, number " << i << "\r\n";
  }
  std::string keys(static_cast<std::size_t>(lines / 21 + 2), '\n');
  keys += "e\n";
  for (auto _ : state) {
    std::istringstream in(keys);
    std::ostringstream out;
    Console console = make_console(in, out);
    SaveFile save;
    show_document(console, (dir / "long.doc").string(), "Foreword         ", save);
    benchmark::DoNotOptimize(out.str().size());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PageLongDocument)->Arg(1000)->Arg(40000);

// One lookup as the chapter dialog makes it: the first page of a passage of
// chapter 14 of the benchmark data set, then E. Passages are taken all over
// the chapter, so their start lines lie anywhere in it. Argument 1: through
// the chapter file's line table, as the reader does; 0: reading every line
// before the start line.
void BM_ShowPassage(benchmark::State& state) {
  fs::path dir = temp_dir();
  std::vector<Passage> passages;
  for (const auto& file : bench::make_bench_data()) {
    if (file.path == "index.doc") {
      std::ofstream(dir / "index.doc", std::ios::binary) << file.bytes;
    } else if (file.path == "docs/chap14.doc") {
      std::ofstream(dir / "chap14.doc", std::ios::binary) << file.bytes;
    }
  }
  Settings settings;
  settings.index_file = (dir / "index.doc").string();
  ReferenceIndex index = load_reference_index(settings, first_edition());
  for (int p = 0; p < first_edition().size; ++p) {
    if (first_edition().numbers(p).chapter != 14 || p == (first_edition().size - 1)) continue;
    Passage passage;
    passage.key_field = first_edition().key_text(p);
    passage.key_field.resize(key_field_size, ' ');
    passage.start_line = index.start_line[static_cast<std::size_t>(p)];
    passage.end_line = index.start_line[static_cast<std::size_t>(p + 1)];
    passage.chapter_file = (dir / "chap14.doc").string();
    passages.push_back(passage);
  }
  LineTable table;
  if (state.range(0) == 1) {
    for (Passage& passage : passages) passage.line_table = &table;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    std::istringstream in("e\n");
    std::ostringstream out;
    Console console = make_console(in, out);
    SaveFile save;
    show_reference_passage(console, passages[next], save);
    flush_console(console);
    next = (next + 97) % passages.size();
    benchmark::DoNotOptimize(out.str().size());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ShowPassage)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
