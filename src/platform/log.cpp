/*
 * Sends each note to one process-wide sink, built on first use, or to standard error while that
 * sink is empty.
 */
#include "platform/log.h"

#include <iostream>

namespace tizzo {

namespace {

LogSink& sink() {
    static LogSink s;
    return s;
}

}  // namespace

void logNote(const std::string& message) {
    if (sink())
        sink()(message);
    else
        std::cerr << "tizzo: " << message << '\n';
}

LogSink setLogSink(LogSink s) {
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

}  // namespace tizzo
