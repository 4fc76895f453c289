// The engine as a child process on three pipes, as a chess GUI runs it:
// shared by the end-to-end driver and the input benchmark.
#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A line as it can be shown in a transcript: control bytes escaped, long
// lines cut.
inline std::string visible(const std::string &s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 32 || c >= 127) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else
            out += static_cast<char>(c);
    }
    if (out.size() > 300) out = out.substr(0, 300) + "...(" + std::to_string(s.size()) + " bytes)";
    return out;
}

// The command line that starts the engine, under the wrapper (an emulator)
// when one is named.
inline std::vector<std::string> engineCommand(const std::string &engine, const std::string &wrap) {
    std::vector<std::string> command;
    if (!wrap.empty()) command.push_back(wrap);
    command.push_back(engine);
    return command;
}

class Child {
  public:
    pid_t pid = -1;
    int in = -1, out = -1, err = -1;
    std::string outBuf, errText;
    bool outClosed = false;
    bool exited = false;
    int status = 0;

    bool start(const std::vector<std::string> &argv, long memoryMb) {
        int pin[2], pout[2], perr[2];
        if (pipe(pin) || pipe(pout) || pipe(perr)) return false;
        pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            if (memoryMb > 0) {
                const rlim_t bytes = static_cast<rlim_t>(memoryMb) << 20;
                const rlimit limit = {bytes, bytes};
                setrlimit(RLIMIT_AS, &limit);
            }
            dup2(pin[0], 0);
            dup2(pout[1], 1);
            dup2(perr[1], 2);
            for (int fd : {pin[0], pin[1], pout[0], pout[1], perr[0], perr[1]})
                close(fd);
            std::vector<char *> args;
            for (auto &a : argv)
                args.push_back(const_cast<char *>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(pin[0]);
        close(pout[1]);
        close(perr[1]);
        in = pin[1];
        out = pout[0];
        err = perr[0];
        fcntl(out, F_SETFL, O_NONBLOCK);
        fcntl(err, F_SETFL, O_NONBLOCK);
        return true;
    }

    void send(const std::string &data) {
        size_t done = 0;
        while (done < data.size() && in >= 0) {
            ssize_t n = write(in, data.data() + done, data.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                if (errno == EAGAIN) {
                    pump(10);
                    continue;
                }
                return;
            }
            done += static_cast<size_t>(n);
        }
    }

    // Reads whatever the child wrote, waiting at most ms milliseconds.
    void pump(int ms) {
        pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
        if (poll(fds, 2, ms) <= 0) return;
        char buf[65536];
        if (out >= 0 && (fds[0].revents & (POLLIN | POLLHUP))) {
            ssize_t n = read(out, buf, sizeof buf);
            if (n > 0)
                outBuf.append(buf, static_cast<size_t>(n));
            else if (n == 0)
                outClosed = true;
        }
        if (err >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) {
            ssize_t n = read(err, buf, sizeof buf);
            if (n > 0) errText.append(buf, static_cast<size_t>(n));
        }
    }

    // Processor time the child has used so far, in milliseconds.
    long cpuMs() const {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // utime and stime are fields 14 and 15; the name in field 2 may hold blanks.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        long ticks = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i)
            if (i >= 14) ticks += std::stol(field);
        return ticks * 1000 / sysconf(_SC_CLK_TCK);
    }

    // The next complete line the child wrote, waiting at most ms
    // milliseconds for it; false when none came in time or the output closed.
    bool readLine(int ms, std::string &line) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const size_t nl = outBuf.find('\n');
            if (nl != std::string::npos) {
                line = outBuf.substr(0, nl);
                outBuf.erase(0, nl + 1);
                return true;
            }
            if (outClosed) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return false;
            pump(static_cast<int>(std::min<long long>(left, 50)));
        }
    }

    bool reap() {
        if (exited) return true;
        if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
        return exited;
    }
};
