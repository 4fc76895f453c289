// Standard input on a thread of its own, handed to the main thread through a
// mailbox of lines, so the search can look for "stop" between two nodes
// without ever blocking on a read, and an idle engine wakes the moment a line
// arrives.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zel {

class Engine;

constexpr int INPUT_READ_SIZE = 500;
// Pauses of the input thread between two reads once standard input has
// ended: the first, doubled after each further end up to the longest.
constexpr int END_PAUSE_FIRST_MS = 50;
constexpr int END_PAUSE_LONGEST_MS = 1000;
constexpr int READER_STOP_WAIT_MS = 100;
// Longest line handed over; the rest of a longer line is dropped.
constexpr std::size_t MAX_LINE_LENGTH = 65536;
// Lines the mailbox holds before the input thread waits for the main thread.
constexpr std::size_t MAILBOX_LINES = 1024;
// A wait for input without a time limit.
constexpr int WAIT_FOREVER = -1;

// One item of the mailbox: a line, or the news that standard input has ended.
struct InputItem {
    std::string line;       // a complete, non-empty line
    bool truncated = false; // the line lost its tail
    bool endOfInput = false;
};

// Everything the input thread touches. It is shared by the thread and the
// reader, so a thread still blocked in a read at shut-down never refers to
// freed memory.
struct InputShared {
    // Private to the input thread after construction.
    std::string readBuffer;              // bytes read and not yet returned as a line
    char lastLineEnd = 0;                // CR or LF that ended the last line returned
    bool discarding = false;             // dropping the tail of an over-long line
    bool lineTruncated = false;          // the line just returned lost its tail
    bool inputEnded = false;             // the last read found the end of input
    bool endPosted = false;              // the mailbox has been told of that end
    int endPauseMs = END_PAUSE_FIRST_MS; // the next pause after an end

    // The mailbox, under the mutex: the input thread appends, the main thread
    // takes from the front. `queued` mirrors its size for a test without the lock.
    std::mutex mutex;
    std::condition_variable itemPosted; // the main thread waits for an item
    std::condition_variable roomMade;   // the input thread waits for room or quit
    std::deque<InputItem> mailbox;
    std::atomic<std::size_t> queued{0};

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

    // True while an item waits in the mailbox.
    bool hasInput() const;
    // Waits until an item waits in the mailbox or ms milliseconds have passed
    // (WAIT_FOREVER: no limit); true when one waits.
    bool waitForInput(int ms);
    // Takes the first item of the mailbox; an empty line when there is none.
    InputItem takeInput();
    // True once an item has told of the end of input (main thread).
    bool inputEnded() const { return endTaken; }

  private:
    std::shared_ptr<InputShared> shared;
    bool endTaken = false; // main thread only
    std::thread threadHandle;
    std::thread::id threadId;
};

// Input thread: reads lines and posts them to the mailbox until asked to quit.
void inputThreadMain(std::shared_ptr<InputShared> shared);
// Next complete line of input, or an empty text when none is complete yet;
// sets inputEnded when a read found the end of input.
std::string readInputLine(InputShared &shared);

// Runs the first waiting item, after waiting up to ms milliseconds for one
// (0: no wait, WAIT_FOREVER: until one comes); false ends the program. Once
// input has ended, a search that only "stop" could end is stopped instead.
bool pollInput(Engine &engine, int ms);
// The main loop of the program: runs each line as it arrives until a command ends it.
void runCommandLoop(Engine &engine);

} // namespace zel
