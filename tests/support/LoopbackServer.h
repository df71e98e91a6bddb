#pragma once
// A real HTTP server on 127.0.0.1 for tests of code that talks to the network: routes are
// added before start(), which binds a free port and serves on its own thread.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace rl::test {

class LoopbackServer {
 public:
  httplib::Server& routes() { return server_; }

  // Binds a free port and starts serving; returns false when no port could be bound.
  bool start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server_.is_running();
  }
  ~LoopbackServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace rl::test
