// End-to-end driver: starts the real engine as a child process, talks to it
// over pipes as a chess GUI would, and checks its replies against a script.
//
// Script lines (one command each; '#' starts a comment, "#@ tags" is read by CMake):
//   > TEXT        send TEXT and a line feed (">>" sends TEXT without the line feed)
//   = TEXT        the next output line must be exactly TEXT
//   < TEXT        skip output lines until one is exactly TEXT
//   ~ REGEX       skip output lines until one matches REGEX (whole line)
//   =~ REGEX      the next output line must match REGEX
//   mark          start a new stretch of output for "none"
//   none REGEX    no output line read since the last mark (or the start) matched REGEX
//   repeat N TEXT send TEXT N times, without a line feed
//   =repeat N C TEXT  the next output line is TEXT followed by N copies of character C
//   timeout MS    time allowed for each later wait (default 120000: generous, for
//                 an emulated engine on a loaded machine)
//   sleep MS      pause
//   close         close the engine's standard input
//   alive         the engine is still running
//   exit CODE     the engine ends with CODE in the time allowed; every line it
//                 wrote counts as read (for "none")
//   quiet MS      no output line arrives within MS milliseconds
//   file NAME TEXT  write TEXT (escapes allowed, no line feed added) to the file
//                 NAME in the working directory, replacing it
//   fill NAME N TEXT  write TEXT N times to the file NAME, replacing it
//   mkdir NAME    make the directory NAME in the working directory
//   mkfifo NAME   make the named pipe NAME in the working directory
//   symlink NAME TARGET  make NAME a symbolic link to TARGET
//   rm NAME       remove the file or directory NAME if it is there
//   absent NAME   no file NAME is in the working directory
//   size NAME N   the file NAME holds N bytes
//   idle MS MAX   the engine uses at most MAX ms of processor time in the next MS ms
//   memory MB     limit the engine's address space to MB megabytes; must come
//                 before the first command that talks to the engine
// TEXT and REGEX understand \r \n \t \\ and \xNN escapes. Standard error must stay
// empty for the whole run. On failure the transcript is printed.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string unescape(const std::string &s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        char c = s[++i];
        if (c == 'r')
            out += '\r';
        else if (c == 'n')
            out += '\n';
        else if (c == 't')
            out += '\t';
        else if (c == '\\')
            out += '\\';
        else if (c == 'x' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += '\\';
            out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv) {
    std::string engine, script, wrap;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--engine")
            engine = argv[i + 1];
        else if (a == "--script")
            script = argv[i + 1];
        else if (a == "--wrap")
            wrap = argv[i + 1];
    }
    if (engine.empty() || script.empty()) {
        std::cout << "usage: zel_e2e --engine PATH --script FILE [--wrap RUNNER]\n";
        return 2;
    }
    std::ifstream file(script);
    if (!file) {
        std::cout << "cannot open script " << script << "\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);

    const std::vector<std::string> cmd = engineCommand(engine, wrap);
    Child child;
    // The engine starts with the first command that talks to it.
    long memoryMb = 0;
    bool started = false;

    std::vector<std::string> transcript;
    std::vector<std::string> seen; // output lines read so far
    size_t markIndex = 0;          // where the stretch checked by "none" starts
    int timeoutMs = 120000;
    int lineNo = 0;
    std::string failure;

    auto nextLine = [&](int ms, std::string &line) -> bool {
        if (!child.readLine(ms, line)) return false;
        transcript.push_back("< " + visible(line));
        seen.push_back(line);
        return true;
    };

    std::string raw;
    while (failure.empty() && std::getline(file, raw)) {
        ++lineNo;
        if (raw.empty() || raw[0] == '#') continue;
        std::string op = raw.substr(0, raw.find(' '));
        std::string arg = raw.size() > op.size() + 1 ? raw.substr(op.size() + 1) : "";
        std::string text = unescape(arg);
        std::string where = script + ":" + std::to_string(lineNo) + ": ";
        if (op == "memory") {
            if (started) failure = where + "memory must come before the engine starts";
            memoryMb = std::stol(arg);
            continue;
        }
        if (!started && op != "timeout") {
            if (!child.start(cmd, memoryMb)) {
                std::cout << "cannot start " << engine << "\n";
                return 2;
            }
            started = true;
        }
        if (op == ">" || op == ">>") {
            transcript.push_back("> " + visible(text));
            child.send(op == ">" ? text + "\n" : text);
        } else if (op == "repeat") {
            size_t sp = arg.find(' ');
            long n = std::stol(arg.substr(0, sp));
            std::string piece = unescape(arg.substr(sp + 1));
            std::string block;
            for (long i = 0; i < n; ++i)
                block += piece;
            transcript.push_back("> (" + std::to_string(n) + " x " + visible(piece) + ")");
            child.send(block);
        } else if (op == "=repeat") {
            std::istringstream in(arg);
            long n = 0;
            std::string c;
            in >> n >> c;
            std::string prefix = arg.substr(arg.find(c, arg.find(' ')) + c.size());
            if (!prefix.empty() && prefix[0] == ' ') prefix.erase(0, 1);
            std::string want =
                unescape(prefix) + std::string(static_cast<size_t>(n), unescape(c)[0]);
            std::string line;
            if (!nextLine(timeoutMs, line))
                failure = where + "no line arrived";
            else if (line != want)
                failure = where + "expected " + visible(want) + "\n  got      " + visible(line);
        } else if (op == "=" || op == "=~") {
            std::string line;
            if (!nextLine(timeoutMs, line))
                failure = where + "no line arrived, expected " + visible(text);
            else if (op == "=" ? line != text : !std::regex_match(line, std::regex(text)))
                failure = where + "expected " + visible(text) + "\n  got      " + visible(line);
        } else if (op == "<" || op == "~") {
            std::regex re(op == "~" ? text : std::string("x"));
            std::string line;
            bool found = false;
            while (nextLine(timeoutMs, line)) {
                if (op == "<" ? line == text : std::regex_match(line, re)) {
                    found = true;
                    break;
                }
            }
            if (!found) failure = where + "never saw " + visible(text);
        } else if (op == "mark") {
            markIndex = seen.size();
        } else if (op == "none") {
            std::regex re(text);
            for (size_t i = markIndex; i < seen.size(); ++i)
                if (std::regex_match(seen[i], re))
                    failure = where + "unexpected line " + visible(seen[i]);
        } else if (op == "quiet") {
            std::string line;
            if (nextLine(std::stoi(arg), line))
                failure = where + "unexpected output " + visible(line);
        } else if (op == "idle") {
            std::istringstream in(arg);
            long window = 0, allowed = 0;
            in >> window >> allowed;
            const long before = child.cpuMs();
            auto until = Clock::now() + std::chrono::milliseconds(window);
            while (Clock::now() < until)
                child.pump(10);
            const long used = child.cpuMs() - before;
            if (used > allowed)
                failure =
                    where + "the engine used " + std::to_string(used) + " ms of processor time";
        } else if (op == "timeout") {
            timeoutMs = std::stoi(arg);
        } else if (op == "sleep") {
            auto until = Clock::now() + std::chrono::milliseconds(std::stoi(arg));
            while (Clock::now() < until)
                child.pump(10);
        } else if (op == "close") {
            transcript.push_back("> (close input)");
            close(child.in);
            child.in = -1;
        } else if (op == "alive") {
            child.pump(0);
            if (child.reap()) failure = where + "the engine has ended";
        } else if (op == "exit") {
            auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
            while (!child.reap() && Clock::now() < deadline)
                child.pump(5);
            // Whatever the engine wrote before it ended counts as read, so that
            // a later "none" sees it.
            const auto drainUntil = Clock::now() + std::chrono::milliseconds(timeoutMs);
            while (child.exited && !child.outClosed && Clock::now() < drainUntil)
                child.pump(50);
            for (std::string line; child.exited && nextLine(0, line);) {
            }
            if (!child.exited)
                failure = where + "the engine did not end";
            else if (!WIFEXITED(child.status) || WEXITSTATUS(child.status) != std::stoi(arg))
                failure = where + "the engine ended with status " + std::to_string(child.status);
        } else if (op == "file") {
            const std::string name = arg.substr(0, arg.find(' '));
            const std::string body =
                arg.size() > name.size() + 1 ? unescape(arg.substr(name.size() + 1)) : "";
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            out << body;
            if (!out) failure = where + "cannot write " + name;
        } else if (op == "fill") {
            std::istringstream in(arg);
            std::string name;
            long n = 0;
            in >> name >> n;
            const std::string piece = unescape(arg.substr(arg.find(' ', name.size() + 1) + 1));
            std::ofstream out(name, std::ios::binary | std::ios::trunc);
            for (long i = 0; i < n; ++i)
                out << piece;
            if (!out) failure = where + "cannot write " + name;
        } else if (op == "mkfifo") {
            std::error_code ec;
            std::filesystem::remove_all(arg, ec);
            if (mkfifo(arg.c_str(), 0600) != 0) failure = where + "cannot make " + arg;
        } else if (op == "symlink") {
            const std::string name = arg.substr(0, arg.find(' '));
            std::error_code ec;
            std::filesystem::remove_all(name, ec);
            std::filesystem::create_symlink(arg.substr(name.size() + 1), name, ec);
            if (ec) failure = where + "cannot make " + name;
        } else if (op == "mkdir") {
            std::error_code ec;
            std::filesystem::create_directories(arg, ec);
            if (ec) failure = where + "cannot make " + arg;
        } else if (op == "absent") {
            if (std::filesystem::exists(arg)) failure = where + arg + " exists";
        } else if (op == "size") {
            const std::string name = arg.substr(0, arg.find(' '));
            std::error_code ec;
            const auto bytes = std::filesystem::file_size(name, ec);
            const std::string want = arg.substr(name.size() + 1);
            if (ec || std::to_string(bytes) != want)
                failure = where + name + " does not hold " + want + " bytes";
        } else if (op == "rm") {
            std::error_code ec;
            std::filesystem::remove_all(arg, ec);
        } else {
            failure = where + "unknown script command " + op;
        }
    }

    if (!started) {
        std::cout << "the script never talks to the engine\n";
        return 2;
    }
    // Collect what is left, then make sure nothing went to standard error.
    for (int i = 0; i < 5; ++i)
        child.pump(1);
    if (failure.empty() && !child.errText.empty())
        failure = "the engine wrote to standard error: " + visible(child.errText);
    if (!child.reap()) {
        kill(child.pid, SIGKILL);
        waitpid(child.pid, &child.status, 0);
    }
    if (failure.empty()) return 0;
    std::cout << "FAILED " << failure << "\n--- transcript ---\n";
    for (auto &t : transcript)
        std::cout << t << "\n";
    std::string rest = child.outBuf;
    if (!rest.empty()) std::cout << "(unread) " << visible(rest) << "\n";
    return 1;
}
