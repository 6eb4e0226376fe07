// Runs a test program on a virtual X display of its own, for the display
// tests (tests/**/*_xvfb.cpp):
//
//   brumelio-con-pantalla ANCHO ALTO PROGRAMA [ARGUMENTO...]
//
// The harness's X server of ANCHO x ALTO with its window manager is started
// and waited for, then the program runs with DISPLAY set to it; the status
// is the program's. The server takes a display number no other run can take
// (Xvfb picks a free one itself and tells it), keeps running whoever comes
// and goes, and its manager already frames windows when the program starts,
// so two display tests started at the same moment never meet. A server or
// manager that fails or hangs is told, by name, with its status and the end
// of its error output, within a share of the test's limit, and the status is
// 1: never a silent stop at the limit.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>

#include "programa/arnes.hpp"

int main(int argc, char** argv) {
  const int ancho = argc >= 4 ? std::atoi(argv[1]) : 0;
  const int alto = argc >= 4 ? std::atoi(argv[2]) : 0;
  if (ancho <= 0 || alto <= 0) {
    std::cerr << "usage: brumelio-con-pantalla ANCHO ALTO PROGRAMA [ARGUMENTO...]\n";
    return 2;
  }
  try {
    int estado = 0;
    {
      arnes::ServidorX x(ancho, alto);
      setenv("DISPLAY", x.display().c_str(), 1);
      std::cout.flush();
      std::cerr.flush();
      const pid_t padre = getpid();
      const pid_t pid = fork();
      if (pid < 0) throw std::runtime_error("fork failed");
      if (pid == 0) {
        // The program goes with this one, as its server does.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != padre) _exit(127);
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        _exit(127);
      }
      while (waitpid(pid, &estado, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("waiting for the program failed");
      }
    }  // the manager and the server stop here
    if (WIFSIGNALED(estado)) {
      std::cerr << "brumelio-con-pantalla: " << argv[3] << " ended by signal " << WTERMSIG(estado) << "\n";
      return 128 + WTERMSIG(estado);
    }
    return WEXITSTATUS(estado);
  } catch (const std::exception& e) {
    std::cerr << "brumelio-con-pantalla: " << e.what() << "\n";
    return 1;
  }
}
