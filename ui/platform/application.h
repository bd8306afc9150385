// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QApplication;

namespace klanglupe::platform {

// The exit code of a run that could not open its window.
inline constexpr int NoWindowExitCode = 1;

// Writes the one-line report of a run that cannot open its window to standard error.
void reportNoWindow(std::string_view reason);

// Qt's windowing, control, font and drawing services for this process, made ready with
// the classic look.
class Application {
public:
    // When there is no display or no usable platform, isReady() is false and failure() says
    // why. Should Qt give up fatally while starting, the process reports it with
    // reportNoWindow() and ends at once with NoWindowExitCode, never with an abort.
    // Qt gets just the program's name.
    Application();
    // Qt gets the program's own arguments, so that its standard options (-platform, -display)
    // work; it removes those it takes. argc and argv must outlive the application. beforeLook,
    // when given, runs as soon as Qt is up, before the classic look is applied: reading the
    // fonts for it takes the start-up several milliseconds, in which another process can answer
    // a question beforeLook asks.
    Application(int& argc, char** argv, const std::function<void()>& beforeLook = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] bool isReady() const { return app_ != nullptr; }
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    void start(int& argc, char** argv, const std::function<void()>& beforeLook);

    std::unique_ptr<QApplication> app_;
    std::string failure_;
};

// Waits, blocking, for events and handles each completely before taking the next, until
// leaveEventLoop() is called from one of the handlers.
void runEventLoop();
void leaveEventLoop();

} // namespace klanglupe::platform
