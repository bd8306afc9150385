#pragma once

#include "ui/tooldata.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace klanglupe::bench {

// The tool started in this process, its events routed as the event loop routes them, driven by
// mouse clicks delivered to its window as the window system delivers them.
class ToolClicker {
public:
    ToolClicker();
    ~ToolClicker();
    ToolClicker(const ToolClicker&) = delete;
    ToolClicker& operator=(const ToolClicker&) = delete;

    // False also when the window's first frame did not come.
    [[nodiscard]] bool isOpen() const;
    // Why the start-up or the last click failed.
    [[nodiscard]] const std::string& failure() const { return failure_; }
    [[nodiscard]] ToolData& tool() { return *tool_; }

    // A left click on control n, then whatever the answer makes Qt do, up to the end of
    // the repaint of the picture 24, the fields 25 and 26 and the marks over them; replaced
    // controls are deleted. Returns the time from the release of the button, which raises the
    // control event, to the end of the repaint; nullopt when the repaint did not come.
    std::optional<std::chrono::nanoseconds> clickAndRepaint(int n);

private:
    std::unique_ptr<ToolData> tool_;
    std::string failure_;
};

} // namespace klanglupe::bench
