#pragma once
// Plays an automation script as an input backend. Object names are turned into screen points
// by a locator the executable provides (a ray from a camera that renders the object); a
// command that cannot run stops the run with exit status 2 and names its line. A `wait` holds
// the script until the executable's `ready` says a press on its name would land there; the
// times of the lines after it count from that moment.

#include <functional>
#include <optional>
#include <string>

#include "input/AutomationScript.h"
#include "input/Input.h"

namespace nitro {

class ScriptPlayer final : public InputBackend {
  public:
    // Returns the screen point of the active object `name`, or nothing (and says why).
    using Locator = std::function<std::optional<Vec2>(const std::string& name, std::string& why)>;
    using Screenshot = std::function<void(const std::string& file)>;
    // Whether a press on the active object `name` would land on it now (shown, not covered).
    using Ready = std::function<bool(const std::string& name)>;

    ScriptPlayer(AutomationScript script, Locator locate, Screenshot screenshot, Ready ready = {});
    void poll(InputFeed& feed) override;
    bool finished() const {
        return next_ >= script_.commands.size() && !dragging_ && pendingRelease_.empty();
    }

  private:
    void run(const ScriptCommand& c, InputFeed& feed);
    void fail(const ScriptCommand& c, const std::string& message);

    AutomationScript script_;
    Locator locate_;
    Screenshot screenshot_;
    Ready ready_;
    size_t next_ = 0;
    double shift_ = 0;  // how much later than written the lines run (after waits)
    double dragStart_ = 0;
    std::string pendingRelease_;
    int pendingReleaseLine_ = 0;
    Vec2 pressedAt_;  // where the pending tap went down
    bool dragging_ = false;
    ScriptCommand drag_;
    bool failed_ = false;
};

}  // namespace nitro
