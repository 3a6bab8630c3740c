// Runs a program with the given text on standard input and its output
// thrown away, and prints its wall time in seconds and its peak resident
// memory in kB. The clock runs from just before the fork to just after the
// wait, so the shell's own work is not counted.
//   timed DIR INPUT PROGRAM [ARGS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: timed DIR INPUT PROGRAM [ARGS...]\n");
    return 2;
  }
  std::string input = argv[2];
  for (std::size_t p = 0; (p = input.find("\\n", p)) != std::string::npos;) input.replace(p, 2, "\n");
  int in[2];
  if (pipe(in) != 0) return 2;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    if (chdir(argv[1]) != 0) _exit(127);
    dup2(in[0], 0);
    ::close(in[0]);
    ::close(in[1]);
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[3], argv + 3);
    _exit(127);
  }
  ::close(in[0]);
  if (write(in[1], input.data(), input.size()) < 0) return 2;
  ::close(in[1]);
  int status = 0;
  struct rusage ru {};
  if (wait4(pid, &status, 0, &ru) < 0) return 2;
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.4f %ld\n", secs, ru.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
