#include "engine/input_reader.h"

#include "engine/commands.h"
#include "engine/engine.h"
#include "engine/output.h"

#include <chrono>
#include <cstdio>

namespace zel {

namespace {

// The wait of the input thread while the mailbox is full.
constexpr int MAILBOX_WAIT_MS = 1;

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

} // namespace

std::string readInputLine(InputShared &s) {
    std::string line;
    dropSecondHalfOfPair(s);
    if (cutLine(s, line)) return line;

    if (!readRawBytes(s.readBuffer)) {
        // End of input: keep the thread idle instead of spinning on reads.
        std::this_thread::sleep_for(std::chrono::milliseconds(IDLE_SLEEP_MS));
        return line;
    }
    dropSecondHalfOfPair(s);
    if (cutLine(s, line)) return line;

    // No line end yet: bound the memory an endless line can take.
    if (s.readBuffer.size() >= MAX_LINE_LENGTH) {
        if (!s.discarding) {
            line = s.readBuffer.substr(0, MAX_LINE_LENGTH);
            s.pendingTruncated = true;
            s.discarding = true;
        }
        s.readBuffer.clear();
    }
    return line;
}

void inputThreadMain(std::shared_ptr<InputShared> shared) {
    InputShared &s = *shared;
    while (!s.quitReader.load()) {
        if (s.lineReady.load(std::memory_order_acquire)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(MAILBOX_WAIT_MS));
            continue;
        }
        std::string line = readInputLine(s);
        if (line.empty()) continue; // empty lines never reach the main thread
        s.pendingLine = std::move(line);
        s.lineReady.store(1, std::memory_order_release);
    }
    s.finished.store(1);
}

InputReader::InputReader() : shared(std::make_shared<InputShared>()) {
    threadHandle = std::thread(inputThreadMain, shared);
    threadId = threadHandle.get_id();
}

InputReader::~InputReader() {
    shared->quitReader.store(1);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(READER_STOP_WAIT_MS);
    while (!shared->finished.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A thread still blocked in a read keeps its own reference to the shared
    // state and ends with the process.
    if (shared->finished.load()) threadHandle.join();
    else threadHandle.detach();
}

bool InputReader::hasLine() const { return shared->lineReady.load(std::memory_order_acquire); }

std::string InputReader::takePendingLine() {
    if (!shared->lineReady.load(std::memory_order_acquire)) return std::string();
    std::string line = shared->pendingLine;
    if (shared->pendingTruncated) {
        shared->pendingTruncated = false;
        printLine("Input line too long: only its first " + std::to_string(MAX_LINE_LENGTH) +
                  " characters are read !");
    }
    shared->lineReady.store(0, std::memory_order_release);
    return line;
}

bool pollInput(Engine &engine, int ms) {
    if (engine.input.hasLine()) {
        std::string line = engine.input.takePendingLine();
        if (!line.empty()) return dispatchCommand(engine, line);
        return true;
    }
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

void runCommandLoop(Engine &engine) {
    while (pollInput(engine, IDLE_SLEEP_MS)) {
    }
}

} // namespace zel
