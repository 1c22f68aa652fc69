// pendrel-bench-pty COMMAND...: runs COMMAND on a new pseudo-terminal of
// 24 rows by 80 columns (TERM=xterm), typing into it everything that comes on
// standard input, at once; what the command writes to the terminal is read
// and dropped. Ends with the command's status. A pager that copies like cat
// when its output is no terminal (less) is measured at its real work so.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pendrel-bench-pty COMMAND...\n");
    return 2;
  }
  std::string keys;
  char chunk[4096];
  for (ssize_t n; (n = read(0, chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    keys.append(chunk, static_cast<std::size_t>(n));
  }
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::perror("pendrel-bench-pty: no pseudo-terminal");
    return 2;
  }
  const char* slave_name = ptsname(master);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 80;
  pid_t pid = fork();
  if (pid < 0) {
    std::perror("pendrel-bench-pty: fork");
    return 2;
  }
  if (pid == 0) {
    setsid();
    int slave = open(slave_name, O_RDWR);
    if (slave < 0) _exit(126);
    ioctl(slave, TIOCSCTTY, 0);
    ioctl(slave, TIOCSWINSZ, &size);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    if (slave > 2) close(slave);
    close(master);
    setenv("TERM", "xterm", 1);
    setenv("LESSHISTFILE", "-", 1);
    unsetenv("LESS");
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  // The keys wait in the terminal's input until the command reads them.
  if (!write_all(master, keys.data(), keys.size())) std::fprintf(stderr, "pendrel-bench-pty: keys not typed\n");
  for (ssize_t n; (n = read(master, chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;  // EIO: the command and every other holder of the terminal are gone
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
