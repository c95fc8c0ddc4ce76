/*
 * Collects presses, releases and axis movement as they arrive and turns them into one fixed
 * picture per frame. Feeding calls change only counts and pending amounts; BeginFrame, run by a
 * FrameStart listener, latches those into the values the getters read, then masks switches while
 * playHeld reports a screen. A name lookup yields one index for both the name table and its state
 * array.
 */
#include "platform/input/TouchInput.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

#include "platform/core/AppStatics.h"

namespace engine {

std::function<bool()> TouchInput::playHeld;

namespace {
AppStatics::OnAppStart resetPlayHeld{[] { TouchInput::playHeld = nullptr; }};
}  // namespace

TouchInput::TouchInput() {
    listener_ = Engine::Get().AddListener(FramePhase::FrameStart, [this] { BeginFrame(); });
}

TouchInput::~TouchInput() {
    // The listener captures this object, so it has to be removed before the object goes, provided
    // the engine still exists.
    if (Engine::Exists()) {
        Engine::Get().RemoveListener(listener_);
    }
}

int TouchInput::IndexOf(std::string_view name, const auto& names) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int TouchInput::Known(std::string_view name, const auto& names, std::string_view kind) const {
    const int i = IndexOf(name, names);
    if (i < 0) {
        ReportUnknown(kind, name);
    }
    return i;
}

void TouchInput::ReportUnknown(std::string_view kind, std::string_view name) const {
    // The kind is part of the entry, so one unknown name read both as a button and as a key is
    // logged once for each.
    std::string entry = std::string(kind) + " " + std::string(name);
    if (std::find(reported_.begin(), reported_.end(), entry) != reported_.end()) {
        return;
    }
    reported_.push_back(std::move(entry));
    Log::Warning("input: no " + std::string(kind) + " named \"" + std::string(name) + "\"; it reads " +
                 (kind == "axis" ? "0" : "as never pressed"));
}

bool TouchInput::IsAxis(std::string_view name) {
    return IndexOf(name, kAxes) >= 0;
}
bool TouchInput::IsButton(std::string_view name) {
    return IndexOf(name, kButtons) >= 0;
}
bool TouchInput::IsKey(std::string_view name) {
    return IndexOf(name, kKeys) >= 0;
}

float TouchInput::GetAxis(std::string_view name) const {
    const int i = Known(name, kAxes, "axis");
    return i < 0 ? 0.0f : axes_[i].value;
}

bool TouchInput::GetButton(std::string_view name) const {
    const int i = Known(name, kButtons, "button");
    return i >= 0 && buttons_[i].held;
}

bool TouchInput::GetButtonDown(std::string_view name) const {
    const int i = Known(name, kButtons, "button");
    return i >= 0 && buttons_[i].down;
}

bool TouchInput::GetButtonUp(std::string_view name) const {
    const int i = Known(name, kButtons, "button");
    return i >= 0 && buttons_[i].up;
}

bool TouchInput::GetKey(std::string_view name) const {
    const int i = Known(name, kKeys, "key");
    return i >= 0 && keys_[i].held;
}

bool TouchInput::GetKeyDown(std::string_view name) const {
    const int i = Known(name, kKeys, "key");
    return i >= 0 && keys_[i].down;
}

bool TouchInput::GetKeyUp(std::string_view name) const {
    const int i = Known(name, kKeys, "key");
    return i >= 0 && keys_[i].up;
}

bool TouchInput::Press(Switch& s) {
    ++s.holds;
    // Remembers the press even if its release brings holds back to 0 before the latch.
    ++s.pressesSince;
    return true;
}

bool TouchInput::Release(Switch& s) {
    // A release nobody pressed for (a finger that went down before a scene change) is dropped.
    if (s.holds > 0) {
        --s.holds;
        ++s.releasesSince;
    }
    return true;
}

bool TouchInput::PressButton(std::string_view name) {
    const int i = IndexOf(name, kButtons);
    return i >= 0 && Press(buttons_[i]);
}

bool TouchInput::ReleaseButton(std::string_view name) {
    const int i = IndexOf(name, kButtons);
    return i >= 0 && Release(buttons_[i]);
}

bool TouchInput::KeyDown(std::string_view name) {
    const int i = IndexOf(name, kKeys);
    return i >= 0 && Press(keys_[i]);
}

bool TouchInput::KeyUp(std::string_view name) {
    const int i = IndexOf(name, kKeys);
    return i >= 0 && Release(keys_[i]);
}

bool TouchInput::SetAxis(std::string_view name, float value) {
    const int i = IndexOf(name, kAxes);
    if (i < 0) {
        return false;
    }
    axes_[i].heldValue = value;
    return true;
}

bool TouchInput::AddAxisDelta(std::string_view name, float delta) {
    const int i = IndexOf(name, kAxes);
    if (i < 0) {
        return false;
    }
    axes_[i].deltaSince += delta;
    return true;
}

void TouchInput::ReleaseAll() {
    for (Axis& axis : axes_) {
        axis.heldValue = 0.0f;
        axis.deltaSince = 0.0f;
    }
    // However many fingers held it, one release is counted, and their later lifts find holds at 0
    // and are dropped. pressesSince stays, so a press from the same gap still latches as a tap.
    auto release = [](Switch& s) {
        if (s.holds > 0) {
            s.holds = 0;
            ++s.releasesSince;
        }
    };
    std::for_each(buttons_.begin(), buttons_.end(), release);
    std::for_each(keys_.begin(), keys_.end(), release);
}

void TouchInput::Latch(Switch& s) {
    const bool wasHeld = s.held;
    // A tap between frames arrives with pressesSince 1 and holds 0: this frame reads down and held
    // and sets upPending, and the next reads up alone.
    s.down = s.pressesSince > 0;
    s.held = s.holds > 0 || s.down;
    s.up = s.upPending || (wasHeld && s.releasesSince > 0 && s.holds == 0);
    s.upPending = s.down && s.holds == 0;
    s.pressesSince = 0;
    s.releasesSince = 0;
}

void TouchInput::BeginFrame() {
    for (Axis& axis : axes_) {
        // Drags of 0.2 and 0.3 on an axis held at 0 read 0.5 for one frame, then 0.
        axis.value = axis.heldValue + axis.deltaSince;
        axis.deltaSince = 0.0f;
    }
    std::for_each(buttons_.begin(), buttons_.end(), Latch);
    std::for_each(keys_.begin(), keys_.end(), Latch);
    // Asked once, after latching, so the switches share one answer and HoldBack edits the fresh
    // picture. Axes are not masked.
    const bool held = playHeld && playHeld();
    for (Switch& button : buttons_) {
        HoldBack(button, held);
    }
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (kKeys[i] != kBackKey) {
            HoldBack(keys_[i], held);
        }
    }
}

void TouchInput::HoldBack(Switch& s, bool held) {
    if (held) {
        // A switch already down when the screen appears is caught too.
        s.heldBack = s.heldBack || s.held || s.upPending;
    } else if (s.down) {
        s.heldBack = false;  // pressed anew since the hold lifted
    }
    if (!s.heldBack) {
        return;
    }
    // Clearing held makes the next Latch see wasHeld as false, so a release behind a screen raises
    // no up.
    s.held = s.down = s.up = false;
    // Tested after the masking, so a release owed from a tap under the screen is swallowed before
    // the switch is freed.
    if (!held && s.holds == 0 && !s.upPending) {
        s.heldBack = false;
    }
}

}  // namespace engine
