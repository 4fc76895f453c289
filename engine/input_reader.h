// Standard input on a thread of its own, handed to the main thread one line
// at a time through a one-slot mailbox, so the search can look for "stop"
// between two nodes without ever blocking on a read.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace zel {

class Engine;

constexpr int INPUT_READ_SIZE = 500;
constexpr int IDLE_SLEEP_MS = 10;
constexpr int READER_STOP_WAIT_MS = 100;
// Longest line handed over; the rest of a longer line is dropped.
constexpr std::size_t MAX_LINE_LENGTH = 65536;

// Everything the input thread touches. It is shared by the thread and the
// reader, so a thread still blocked in a read at shut-down never refers to
// freed memory.
struct InputShared {
    std::string readBuffer; // bytes read and not yet returned as a line
    char lastLineEnd = 0;   // CR or LF that ended the last line returned
    bool discarding = false; // dropping the tail of an over-long line
    std::atomic<std::uint8_t> lineReady{0};
    std::string pendingLine;    // the mailbox: one complete, non-empty line
    bool pendingTruncated = false; // the mailbox line lost its tail
    std::atomic<std::uint8_t> quitReader{0};
    std::atomic<std::uint8_t> finished{0};
};

class InputReader {
  public:
    // Starts the input thread.
    InputReader();
    // Asks the input thread to end and waits for it at most 100 ms.
    ~InputReader();
    InputReader(const InputReader &) = delete;
    InputReader &operator=(const InputReader &) = delete;

    // Takes the mailbox line when one is ready, else returns an empty text.
    std::string takePendingLine();
    // True while a line waits in the mailbox.
    bool hasLine() const;

  private:
    std::shared_ptr<InputShared> shared;
    std::thread threadHandle;
    std::thread::id threadId;
};

// Input thread: reads lines and posts them to the mailbox until asked to quit.
void inputThreadMain(std::shared_ptr<InputShared> shared);
// Next complete line of input, or an empty text when none is complete yet.
std::string readInputLine(InputShared &shared);

// Dispatches a waiting line, or sleeps ms when none is there; false ends the program.
bool pollInput(Engine &engine, int ms);
// The main loop of the program: polls with 10 ms sleeps until a command ends it.
void runCommandLoop(Engine &engine);

} // namespace zel
