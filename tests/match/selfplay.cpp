// Self-play match: the real engine plays short games against itself as a
// chess GUI would drive it (uci, ucinewgame, position ... moves, go with
// clocks, pondering with ponderhit or stop), while this program keeps the
// game on its own board and checks every answer: each "bestmove" must be a
// legal move, each " ponder" move legal after it, no engine may overstep its
// clock, crash or print an error, and every engine must end with status 0
// on "quit".
//
//   zel_selfplay --engine PATH [--games N] [--workers W] [--base MS] [--inc MS]
//                [--max-plies P] [--tolerance MS]
//
// Games run in W worker processes, each with its own two engines; by default
// one worker for each processor this program may run on (a worker's engines
// think in turn, the pondering one aside, and their clocks keep a wide margin
// even when they share the processors). The exit status is 0 when every game
// was played cleanly.
#include "board/board.h"
#include "board/move_text.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <memory>
#include <poll.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Longest wait for any single reply; a hung engine fails the match.
constexpr int REPLY_TIMEOUT_MS = 30000;

// Opening lines the games start from, so that they differ.
const char *const OPENINGS[] = {
    "",          "e2e4 e7e5", "d2d4 d7d5", "c2c4 e7e5",
    "g1f3 d7d5", "e2e4 c7c5", "e2e4 e7e6", "d2d4 g8f6 c2c4 e7e6",
    "e2e4 c7c6", "b1c3 d7d5", "f2f4 d7d5", "e2e4 d7d5 e4d5 d8d5",
};
constexpr int OPENING_COUNT = sizeof(OPENINGS) / sizeof(OPENINGS[0]);

long long msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// One engine process behind two pipes.
class EngineProcess {
  public:
    explicit EngineProcess(const std::string &path) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
        pid = fork();
        if (pid < 0) throw std::runtime_error("fork failed");
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]})
                close(fd);
            execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        toEngine = in[1];
        fromEngine = out[0];
        fcntl(fromEngine, F_SETFL, O_NONBLOCK);
    }
    ~EngineProcess() {
        if (toEngine >= 0) close(toEngine);
        if (fromEngine >= 0) close(fromEngine);
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    void send(const std::string &line) {
        const std::string data = line + "\n";
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = write(toEngine, data.data() + done, data.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw std::runtime_error("engine input closed");
            done += static_cast<std::size_t>(n);
        }
    }

    // The next output line; throws when none arrives in time.
    std::string readLine(int timeoutMs = REPLY_TIMEOUT_MS) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const std::size_t nl = buffer.find('\n');
            if (nl != std::string::npos) {
                std::string line = buffer.substr(0, nl);
                buffer.erase(0, nl + 1);
                checkLine(line);
                return line;
            }
            const long long left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0) throw std::runtime_error("no reply from the engine in time");
            pollfd fd = {fromEngine, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(std::min(left, 100LL))) <= 0) continue;
            char chunk[4096];
            const ssize_t n = read(fromEngine, chunk, sizeof chunk);
            if (n == 0) throw std::runtime_error("the engine closed its output (crash?)");
            if (n > 0) buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Reads until a line starts with the prefix and returns it.
    std::string waitFor(const std::string &prefix) {
        for (;;) {
            std::string line = readLine();
            if (line.compare(0, prefix.size(), prefix) == 0) return line;
        }
    }

    // "quit" and a clean exit with status 0.
    void quit() {
        send("quit");
        const auto start = Clock::now();
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) != pid) {
            if (msSince(start) > 5000) throw std::runtime_error("the engine did not end on quit");
            usleep(5000);
        }
        reaped = true;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the engine ended with status " + std::to_string(status));
    }

  private:
    // Lines that no clean game ever shows.
    static void checkLine(const std::string &line) {
        static const char *const bad[] = {"Illegal move", "Invalid", "INVALID", "No valid move",
                                          "Command "};
        for (const char *b : bad)
            if (line.compare(0, std::strlen(b), b) == 0)
                throw std::runtime_error("unexpected engine line: " + line);
    }

    pid_t pid = -1;
    int toEngine = -1;
    int fromEngine = -1;
    bool reaped = false;
    std::string buffer;
};

// One worker for each processor this program may run on (as "nproc" counts them).
int defaultWorkers() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : 1;
}

struct Settings {
    std::string enginePath;
    int games = 24;
    int workers = defaultWorkers();
    int baseMs = 2000;
    int incMs = 100;
    int maxPlies = 100;
    // A clock may run this far below zero before the game counts as lost on
    // time: the engines share a loaded machine with other tests.
    int toleranceMs = 1000;
};

// What a "bestmove" line says.
struct BestMove {
    std::string move;
    std::string ponder;
};

BestMove parseBestMove(const std::string &line) {
    std::istringstream in(line);
    std::string word;
    BestMove best;
    in >> word >> best.move;
    if (in >> word && word == "ponder") in >> best.ponder;
    return best;
}

// The legal move of the board that the text names, or 0.
zel::Move legalMove(zel::Board &board, const std::string &text) {
    const zel::Move move = zel::textToMove(board.squares, text);
    if (move == 0 || !board.isAmongLegalMoves(move)) return 0;
    return move;
}

// Plays one game; returns a short result text, throws on a fault.
std::string playGame(const Settings &s, int gameIndex, EngineProcess &first, EngineProcess &second,
                     zel::Board &board) {
    const int opening = (gameIndex / 2) % OPENING_COUNT;
    // The engines swap colours every game; the first engine ponders in odd games.
    EngineProcess *players[2] = {&first, &second};
    if (gameIndex % 2) std::swap(players[0], players[1]);
    const bool ponderer[2] = {(gameIndex % 2) && players[0] == &first,
                              (gameIndex % 2) && players[1] == &first};

    for (EngineProcess *e : {&first, &second}) {
        e->send("ucinewgame");
        e->send("isready");
        e->waitFor("readyok");
    }

    board.resetHistory();
    board.setStartPosition();
    std::vector<std::string> moves;
    std::map<std::uint64_t, int> seen;
    auto play = [&](const std::string &text) {
        const zel::Move move = legalMove(board, text);
        if (move == 0) throw std::runtime_error("illegal move " + text);
        board.makeMove(move);
        moves.push_back(text);
        ++seen[board.currentState().positionKey];
    };
    ++seen[board.currentState().positionKey];
    std::istringstream openingMoves(OPENINGS[opening]);
    for (std::string m; openingMoves >> m;)
        play(m);

    long long clocks[2] = {s.baseMs, s.baseMs};
    long long lowestClock = s.baseMs;
    // A ponder search in progress: the engine, the move it expects.
    int ponderingSide = -1;
    std::string expected;

    // The game is over: a ponder search still running is stopped, as a GUI does.
    auto finish = [&](const std::string &result) {
        if (ponderingSide >= 0) {
            players[ponderingSide]->send("stop");
            players[ponderingSide]->waitFor("bestmove");
        }
        return result + ", " + std::to_string(moves.size()) + " plies, lowest clock " +
               std::to_string(lowestClock) + " ms";
    };

    for (;;) {
        const int legalCount = board.legalMoveList().count;
        if (legalCount == 0)
            return finish(board.currentState().inCheck ? (board.sideToMove ? "1-0" : "0-1")
                                                       : "stalemate");
        if (board.currentState().halfmoveClock >= 100) return finish("50 moves");
        if (seen[board.currentState().positionKey] >= 3) return finish("repetition");
        if (static_cast<int>(moves.size()) >= s.maxPlies) return finish("adjudicated");

        const int side = board.sideToMove;
        EngineProcess &engine = *players[side];
        std::string position = "position startpos";
        if (!moves.empty()) {
            position += " moves";
            for (const std::string &m : moves)
                position += " " + m;
        }
        const std::string clocksText = "wtime " + std::to_string(clocks[0]) + " btime " +
                                       std::to_string(clocks[1]) + " winc " +
                                       std::to_string(s.incMs) + " binc " + std::to_string(s.incMs);

        Clock::time_point start;
        if (ponderingSide == side && !moves.empty() && moves.back() == expected) {
            // The opponent played the expected move: the ponder search goes on.
            start = Clock::now();
            engine.send("ponderhit");
        } else {
            if (ponderingSide == side) {
                // Wrong guess: stop the ponder search and discard its answer.
                engine.send("stop");
                engine.waitFor("bestmove");
            }
            start = Clock::now();
            engine.send(position);
            engine.send("go " + clocksText);
        }
        if (ponderingSide == side) ponderingSide = -1;
        const std::string line = engine.waitFor("bestmove");
        const long long used = msSince(start);
        clocks[side] -= used;
        if (clocks[side] < -s.toleranceMs)
            throw std::runtime_error("loss on time at ply " + std::to_string(moves.size()) + ": " +
                                     std::to_string(used) + " ms used, clock " +
                                     std::to_string(clocks[side]) + " ms");
        lowestClock = std::min(lowestClock, clocks[side]);
        clocks[side] += s.incMs;

        const BestMove best = parseBestMove(line);
        play(best.move);
        if (!best.ponder.empty()) {
            const zel::Move reply = legalMove(board, best.ponder);
            if (reply == 0) throw std::runtime_error("illegal ponder move in: " + line);
            // A GUI ponders only while the game goes on after the expected reply.
            bool gameGoesOn = false;
            if (ponderer[side]) {
                board.makeMove(reply);
                gameGoesOn = board.legalMoveList().count > 0;
                board.unmakeMove(reply);
            }
            if (ponderer[side] && gameGoesOn) {
                // Ponder on the expected reply while the opponent thinks.
                std::string ponderPosition =
                    position == "position startpos" ? "position startpos moves" : position;
                ponderPosition += " " + best.move + " " + best.ponder;
                const std::string ponderClocks =
                    "wtime " + std::to_string(clocks[0]) + " btime " + std::to_string(clocks[1]) +
                    " winc " + std::to_string(s.incMs) + " binc " + std::to_string(s.incMs);
                engine.send(ponderPosition);
                engine.send("go ponder " + ponderClocks);
                ponderingSide = side;
                expected = best.ponder;
            }
        }
    }
}

// Plays the games of one worker; returns the number of failed games.
int runWorker(const Settings &s, int worker) {
    zel::Board board;
    int failures = 0;
    std::unique_ptr<EngineProcess> engines[2];
    auto startEngines = [&]() {
        for (auto &e : engines) {
            e = std::make_unique<EngineProcess>(s.enginePath);
            e->send("uci");
            e->waitFor("uciok");
            // A small table: its pages are touched at once, not during the games.
            e->send("setoption name Hash value 1");
            e->send("isready");
            e->waitFor("readyok");
        }
    };
    try {
        startEngines();
    } catch (const std::exception &e) {
        std::cout << "worker " << worker << ": " << e.what() << std::endl;
        return s.games;
    }
    for (int game = worker; game < s.games; game += s.workers) {
        const auto start = Clock::now();
        try {
            const std::string result = playGame(s, game, *engines[0], *engines[1], board);
            std::cout << "game " << game << ": " << result << " in " << msSince(start) << " ms"
                      << std::endl;
        } catch (const std::exception &e) {
            std::cout << "game " << game << " FAILED: " << e.what() << std::endl;
            ++failures;
            try {
                startEngines(); // fresh engines for the next game
            } catch (const std::exception &) {
                return failures + 1;
            }
        }
    }
    for (auto &e : engines) {
        try {
            e->quit();
        } catch (const std::exception &x) {
            std::cout << "worker " << worker << ": " << x.what() << std::endl;
            ++failures;
        }
    }
    return failures;
}

} // namespace

int main(int argc, char **argv) {
    Settings s;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const std::string v = argv[i + 1];
        if (a == "--engine")
            s.enginePath = v;
        else if (a == "--games")
            s.games = std::atoi(v.c_str());
        else if (a == "--workers")
            s.workers = std::max(1, std::atoi(v.c_str()));
        else if (a == "--base")
            s.baseMs = std::atoi(v.c_str());
        else if (a == "--inc")
            s.incMs = std::atoi(v.c_str());
        else if (a == "--max-plies")
            s.maxPlies = std::atoi(v.c_str());
        else if (a == "--tolerance")
            s.toleranceMs = std::atoi(v.c_str());
    }
    if (s.enginePath.empty()) {
        std::cout << "usage: zel_selfplay --engine PATH [--games N] [--workers W] [--base MS] "
                     "[--inc MS] [--max-plies P] [--tolerance MS]\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<pid_t> workers;
    for (int w = 0; w < s.workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) _exit(std::min(runWorker(s, w), 100));
        workers.push_back(pid);
    }
    int failures = 0;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        failures += WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    std::cout << s.games << " games, " << failures << " failed" << std::endl;
    return failures == 0 ? 0 : 1;
}
