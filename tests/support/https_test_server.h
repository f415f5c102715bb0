/*
 * Runs a throwaway HTTPS server in a child process for as long as the object lives. The
 * constructor makes a certificate with openssl, spawns the Python script and blocks until the
 * script has written its port to a file; the destructor stops the child and deletes the folder. If
 * openssl or the spawn fails, or no port arrives, the port stays 0, so check ok() before using
 * url().
 */
#pragma once
// Starts tests/support/https_test_server.py on 127.0.0.1 with a certificate made
// for this run (its private key lives in a temporary folder and dies with it).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace testing_support {

class HttpsTestServer {
 public:
  // Serves `root`; empty: a folder of its own (see root()).
  explicit HttpsTestServer(std::filesystem::path root = {}) {
    static int n = 0;
    // The process id keeps test binaries running side by side apart, and the counter keeps servers
    // within one process apart: the third server of process 4242 gets "tripeaks-https-4242-2".
    dir_ = std::filesystem::temp_directory_path() /
           ("tripeaks-https-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(dir_ / "root");
    root_ = root.empty() ? dir_ / "root" : root;
    std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                      " -addext subjectAltName=IP:127.0.0.1 -keyout " + (dir_ / "key.pem").string() +
                      " -out " + (dir_ / "cert.pem").string() + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return;
    std::string script = std::string(TRIPEAKS_SOURCE_DIR) + "/tests/support/https_test_server.py";
    std::string portFile = (dir_ / "port").string();
    std::vector<std::string> args = {"python3", script, root_.string(), caFile(), (dir_ / "key.pem").string(),
                                     portFile, logFile()};
    // These pointers point into the strings of args, so args must stay alive and unchanged until
    // the spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
      // A failed spawn may leave pid_ unspecified, and the destructor signals anything above 0.
      pid_ = 0;
      return;
    }
    // Waits at most 200 * 25 ms = 5 s.
    for (int i = 0; i < 200 && !std::filesystem::exists(portFile); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream in(portFile);
    in >> port_;
  }
  ~HttpsTestServer() {
    // Signalling pid 0 would hit this process's whole group. Waiting reaps the child, so it is
    // gone before its folder is removed.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  HttpsTestServer(const HttpsTestServer&) = delete;
  HttpsTestServer& operator=(const HttpsTestServer&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::string caFile() const { return (dir_ / "cert.pem").string(); }
  std::string logFile() const { return (dir_ / "requests.log").string(); }
  const std::filesystem::path& root() const { return root_; }
  std::string requests() const {
    std::ifstream in(logFile());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path root_;
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace testing_support
