#pragma once

#include <QElapsedTimer>
#include <QThread>

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace klanglupe::e2e {

// The writing end of the FIFO the tool reads with --midi-input; -1 when the tool does not open
// it within 15 s. The tool opens the pipe for reading once its window is shown; until then no
// writer can open it.
inline int openMidiPipeWriter(const std::string& fifo) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            return writer;
        }
        QThread::msleep(50);
    }
    return -1;
}

} // namespace klanglupe::e2e
