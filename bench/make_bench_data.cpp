// pendrel-bench-data DIR [SCALE]: writes the benchmark data set into DIR, and
// beside it the answers of the benchmark sessions: startup.in (ending with
// the 7 that leaves), lookups-1000.in and lookups-10000.in. The paging
// sessions' answers depend on how the reader lays out rows, so bench.sh
// counts them on a first run. With a SCALE above 1 the chapter files and
// annexes are that many times larger (bench_data.h) and no session answers
// are written.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bench_data.h"

namespace {

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::cerr << "pendrel-bench-data: cannot write " << path.string() << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* usage = "usage: pendrel-bench-data DIR [SCALE]\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage;
    return 0;
  }
  int scale = argc == 3 ? std::atoi(argv[2]) : 1;
  // An option is never taken for the folder to write into.
  if (argc < 2 || argc > 3 || scale < 1 || argv[1][0] == '-') {
    std::cerr << usage;
    return 2;
  }
  namespace fs = std::filesystem;
  using namespace pendrel::bench;
  fs::path dir = argv[1];
  bool ok = true;
  for (const auto& file : make_bench_data(scale)) ok = write_file(dir / file.path, file.bytes) && ok;
  if (scale > 1) return ok ? 0 : 1;
  const std::string start = startup_answers();
  ok = write_file(dir / "startup.in", start + "7\n") && ok;
  ok = write_file(dir / "lookups-1000.in", start + lookup_answers(14, 1000) + "7\n") && ok;
  ok = write_file(dir / "lookups-10000.in", start + lookup_answers(14, 10000) + "7\n") && ok;
  return ok ? 0 : 1;
}
