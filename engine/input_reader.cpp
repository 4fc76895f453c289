#include "engine/input_reader.h"

#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/output.h"
#include "engine/search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace zel {

namespace {

// Drops the first character of the buffer when it completes a CR LF or LF CR
// pair with the line end before it; the pair memory lasts one character.
void dropSecondHalfOfPair(InputShared &s) {
    if (s.readBuffer.empty()) return;
    const char c = s.readBuffer[0];
    if ((c == '\n' && s.lastLineEnd == '\r') || (c == '\r' && s.lastLineEnd == '\n'))
        s.readBuffer.erase(0, 1);
    s.lastLineEnd = 0;
}

// Cuts the first line out of the buffer, when a CR or LF ends one there.
bool cutLine(InputShared &s, std::string &line) {
    const std::size_t i = s.readBuffer.find_first_of("\r\n");
    if (i == std::string::npos) return false;
    line = s.readBuffer.substr(0, i);
    s.lastLineEnd = s.readBuffer[i];
    s.readBuffer.erase(0, i + 1);
    if (s.discarding) { // the tail of an over-long line
        s.discarding = false;
        line.clear();
    }
    return true;
}

// Reads up to INPUT_READ_SIZE raw bytes, blocking for the first one and
// stopping early at a line end; false at the end of input or on an error.
bool readRawBytes(std::string &buffer) {
    int c = std::fgetc(stdin);
    if (c == EOF) {
        std::clearerr(stdin);
        return false;
    }
    buffer.push_back(static_cast<char>(c));
    for (int n = 1; n < INPUT_READ_SIZE && c != '\n' && c != '\r'; ++n) {
        c = std::fgetc(stdin);
        if (c == EOF) {
            std::clearerr(stdin);
            break;
        }
        buffer.push_back(static_cast<char>(c));
    }
    return true;
}

// Appends an item to the mailbox and wakes the main thread.
void postItem(InputShared &s, InputItem item) {
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        s.mailbox.push_back(std::move(item));
        s.queued.store(s.mailbox.size(), std::memory_order_release);
    }
    s.itemPosted.notify_one();
}

// True while the running search, or its wait for the answer, can be ended
// only by "stop" or "ponderhit": pondering, "infinite", or no limit of time
// or depth. A search with a limit ends by itself and answers in full.
bool searchHasNoEnd(const Engine &engine) {
    if (engine.searchState == SearchState::IDLE) return false;
    if (engine.searchState != SearchState::SEARCHING) return true; // the ponder or infinite wait
    const SearchLimits *limits = engine.searchLimits;
    return limits != nullptr && (limits->pondering || limits->infinite ||
                                 (!limits->timed && limits->maxDepth >= MAX_DEPTH));
}

// After the end of input nothing can stop such a search any more: it is
// stopped as "stop" would stop it, and answers with its best move. True
// when it was stopped.
bool stopEndlessSearch(Engine &engine) {
    if (!searchHasNoEnd(engine)) return false;
    dispatchCommand(engine, "stop");
    return true;
}

} // namespace

std::string readInputLine(InputShared &s) {
    std::string line;
    s.lineTruncated = false;
    s.inputEnded = false;
    dropSecondHalfOfPair(s);
    if (cutLine(s, line)) return line;

    s.inputEnded = !readRawBytes(s.readBuffer);
    if (s.inputEnded) return line;
    dropSecondHalfOfPair(s);
    if (cutLine(s, line)) return line;

    // No line end yet: bound the memory an endless line can take.
    if (s.readBuffer.size() >= MAX_LINE_LENGTH) {
        if (!s.discarding) {
            line = s.readBuffer.substr(0, MAX_LINE_LENGTH);
            s.lineTruncated = true;
            s.discarding = true;
        }
        s.readBuffer.clear();
    }
    return line;
}

void inputThreadMain(std::shared_ptr<InputShared> shared) {
    InputShared &s = *shared;
    while (!s.quitReader.load()) {
        {
            // A full mailbox holds further input back until the main thread
            // has taken a line.
            std::unique_lock<std::mutex> lock(s.mutex);
            s.roomMade.wait(
                lock, [&] { return s.mailbox.size() < MAILBOX_LINES || s.quitReader.load(); });
        }
        if (s.quitReader.load()) break;
        std::string line = readInputLine(s);
        if (!s.inputEnded) {
            s.endPosted = false;
            s.endPauseMs = END_PAUSE_FIRST_MS;
            // Empty lines never reach the main thread.
            if (!line.empty()) postItem(s, InputItem{std::move(line), s.lineTruncated, false});
            continue;
        }
        // The end of input is told once, after every line read before it.
        // Reads are tried again, less and less often, for a terminal can give
        // input after an end; a pause ends early when the reader is asked to quit.
        if (!s.endPosted) {
            postItem(s, InputItem{std::string(), false, true});
            s.endPosted = true;
        }
        std::unique_lock<std::mutex> lock(s.mutex);
        s.roomMade.wait_for(lock, std::chrono::milliseconds(s.endPauseMs),
                            [&] { return s.quitReader.load() != 0; });
        s.endPauseMs = std::min(2 * s.endPauseMs, END_PAUSE_LONGEST_MS);
    }
    s.finished.store(1);
}

InputReader::InputReader() : shared(std::make_shared<InputShared>()) {
    threadHandle = std::thread(inputThreadMain, shared);
    threadId = threadHandle.get_id();
}

InputReader::~InputReader() {
    {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->quitReader.store(1);
    }
    shared->roomMade.notify_all();
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(READER_STOP_WAIT_MS);
    while (!shared->finished.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A thread still blocked in a read keeps its own reference to the shared
    // state and ends with the process.
    if (shared->finished.load())
        threadHandle.join();
    else
        threadHandle.detach();
}

bool InputReader::hasInput() const {
    return shared->queued.load(std::memory_order_acquire) != 0;
}

bool InputReader::waitForInput(int ms) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    const auto waiting = [&] { return !shared->mailbox.empty(); };
    if (ms == WAIT_FOREVER) {
        shared->itemPosted.wait(lock, waiting);
        return true;
    }
    return shared->itemPosted.wait_for(lock, std::chrono::milliseconds(ms), waiting);
}

InputItem InputReader::takeInput() {
    InputItem item;
    {
        const std::lock_guard<std::mutex> lock(shared->mutex);
        if (shared->mailbox.empty()) return item;
        item = std::move(shared->mailbox.front());
        shared->mailbox.pop_front();
        if (item.endOfInput) endTaken = true;
        shared->queued.store(shared->mailbox.size(), std::memory_order_release);
    }
    shared->roomMade.notify_one();
    return item;
}

bool pollInput(Engine &engine, int ms) {
    if (engine.input.inputEnded() && stopEndlessSearch(engine)) return true;
    if (!engine.input.hasInput() && (ms == 0 || !engine.input.waitForInput(ms))) return true;
    const InputItem item = engine.input.takeInput();
    if (item.truncated)
        printLine("Input line too long: only its first " + std::to_string(MAX_LINE_LENGTH) +
                  " characters are read !");
    if (item.endOfInput) {
        stopEndlessSearch(engine);
        return true;
    }
    if (item.line.empty()) return true;
    return dispatchCommand(engine, item.line);
}

void runCommandLoop(Engine &engine) {
    while (pollInput(engine, WAIT_FOREVER)) {
    }
}

} // namespace zel
