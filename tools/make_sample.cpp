// pendrel-make-sample DIR: writes the sample manual into DIR (made if need be).
// `cmake --build <build> --target sample` runs it on the project's sample/ folder.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "sample_manual.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pendrel-make-sample DIR\n";
    return 2;
  }
  namespace fs = std::filesystem;
  fs::path dir = argv[1];
  for (const auto& file : pendrel::sample::make_sample_manual()) {
    fs::path path = dir / file.path;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
    if (!out) {
      std::cerr << "pendrel-make-sample: cannot write " << path.string() << "\n";
      return 1;
    }
  }
  return 0;
}
