// Speed of the steps a user waits for: key lookups, loading a full index at
// start-up, and paging a long document. Run: build/pendrel_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/reference_index.h"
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
  std::string keys[catalogue_size];
  for (int p = 0; p < catalogue_size; ++p) keys[p] = key_text(p);
  for (auto _ : state) {
    for (const auto& key : keys) benchmark::DoNotOptimize(key_position(key));
  }
  state.SetItemsProcessed(state.iterations() * catalogue_size);
}
BENCHMARK(BM_KeyPosition);

void BM_LoadFullIndex(benchmark::State& state) {
  fs::path dir = temp_dir();
  {
    std::ofstream index(dir / "index.doc", std::ios::binary);
    for (int p = 0; p < catalogue_size; ++p) index << key_text(p) << " " << (p * 7 + 1) << "\r\n";
  }
  Settings settings;
  settings.index_file = (dir / "index.doc").string();
  for (auto _ : state) benchmark::DoNotOptimize(load_reference_index(settings));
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

}  // namespace

BENCHMARK_MAIN();
