// A database server that never answers: a loopback socket of the test's own that takes every
// connection, keeps it open and never says a word, counting the connections it took. It stops
// (and lets them all go) when it goes.
#pragma once
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace lwtest {
class SilentServer {
public:
    SilentServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listener < 0) return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop) {
                pollfd ready{m_listener, POLLIN, 0};
                if (::poll(&ready, 1, 100) <= 0) continue;
                const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (client < 0) continue;
                m_held.push_back(client);
                ++m_connections;
            }
        });
    }
    ~SilentServer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        for (const int client : m_held) ::close(client);
        if (m_listener >= 0) ::close(m_listener);
    }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    // The port it listens on, on 127.0.0.1; 0 when it could not listen.
    int port() const { return m_port; }
    QString portText() const { return QString::number(m_port); }
    // The connections taken so far.
    int connections() const { return m_connections.load(); }

private:
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::vector<int> m_held; // the thread's until it ends
    std::thread m_thread;
};
} // namespace lwtest
