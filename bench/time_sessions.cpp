// pendrel-bench-time [-o OUT] [-1] RUNS DIR IN_A -- A... -- IN_B -- B...
// Runs command A and command B in turn, RUNS times each, interleaved, in
// folder DIR with standard input from IN_A / IN_B and standard output to
// /dev/null (to the file OUT with -o, made anew for every run: grep stops at
// its first match when its output is /dev/null), and prints the median
// wall-clock time of each in seconds and the median of the ratios A/B of the
// pairs run side by side: "A B A/B". Fails when a run does not end with
// status 0 (or 1 too, with -1: grep and --search when nothing is found).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char* output = "/dev/null";
int worst_status = 0;

struct Command {
  std::string input;
  std::vector<char*> argv;
};

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double run_once(const Command& command, const char* dir) {
  double start = now();
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    std::exit(2);
  }
  if (pid == 0) {
    int in = open(command.input.c_str(), O_RDONLY);
    int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || chdir(dir) != 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    close(in);
    close(out);
    execv(command.argv[0], command.argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  double elapsed = now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) > worst_status) {
    std::fprintf(stderr, "pendrel-bench-time: %s ended with status %d\n", command.argv[0], status);
    std::exit(1);
  }
  return elapsed;
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::size_t n = times.size();
  return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// Reads "IN -- ARGS..." up to the next "--" or the end.
Command read_command(int argc, char** argv, int& i) {
  Command command;
  command.input = argv[i++];
  if (i >= argc || std::strcmp(argv[i], "--") != 0) {
    std::fprintf(stderr, "pendrel-bench-time: expected -- after %s\n", command.input.c_str());
    std::exit(2);
  }
  ++i;
  while (i < argc && std::strcmp(argv[i], "--") != 0) command.argv.push_back(argv[i++]);
  command.argv.push_back(nullptr);
  if (i < argc) ++i;
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc) {
      output = argv[++i];
    } else if (std::strcmp(argv[i], "-1") == 0) {
      worst_status = 1;
    } else {
      break;
    }
  }
  if (argc - i < 6) {
    std::fprintf(stderr, "usage: pendrel-bench-time [-o OUT] [-1] RUNS DIR IN_A -- A... -- IN_B -- B...\n");
    return 2;
  }
  int runs = std::atoi(argv[i++]);
  const char* dir = argv[i++];
  Command a = read_command(argc, argv, i);
  Command b = read_command(argc, argv, i);
  run_once(a, dir);  // warm the page cache and the loader
  run_once(b, dir);
  std::vector<double> times_a;
  std::vector<double> times_b;
  std::vector<double> ratios;
  for (int r = 0; r < runs; ++r) {
    times_a.push_back(run_once(a, dir));
    times_b.push_back(run_once(b, dir));
    ratios.push_back(times_a.back() / times_b.back());
  }
  std::printf("%.6f %.6f %.3f\n", median(times_a), median(times_b), median(ratios));
  return 0;
}
