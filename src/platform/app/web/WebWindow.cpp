#include "platform/app/web/WebWindow.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <stb_image_write.h>

#include "platform/app/web/WebFonts.h"
#include "platform/app/web/WebOrientationSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {
constexpr int kMousePointer = 0;
constexpr const char* kCanvas = "#canvas";

// The page's hidden text field: focusing it brings up a phone's keyboard. What is typed is
// queued by the page and taken once per frame, Backspace as "\b".
// clang-format off
EM_JS(void, FocusTextEntry, (int wanted), {
    const field = document.getElementById("text-entry");
    if (!field) return;
    if (wanted) { field.value = "_"; field.focus(); } else { field.blur(); }
});
// clang-format on
// clang-format off
EM_JS(char*, TakeQueuedText, (), {
    const queued = Module.typedText || "";
    Module.typedText = "";
    if (!queued) return 0;
    const size = lengthBytesUTF8(queued) + 1;
    const text = _malloc(size);
    stringToUTF8(queued, text, size);
    return text;
});
// clang-format on

// The page's safe area (clear of a notch and rounded corners) in CSS pixels: left, top, right,
// bottom, as the page's #safe-area element measures its env(safe-area-inset-*) padding.
// clang-format off
EM_JS(void, ReadSafeInsets, (double* out), {
    const probe = document.getElementById("safe-area");
    const style = probe ? getComputedStyle(probe) : null;
    const sides = ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"];
    for (let i = 0; i < 4; ++i) {
        HEAPF64[(out >> 3) + i] = style ? (parseFloat(style[sides[i]]) || 0) : 0;
    }
});
// clang-format on

// The page's key codes to the key names the touch input layer knows ("Left Shift", "R").
std::string KeyName(const EmscriptenKeyboardEvent& event) {
    const std::string_view code = event.code;
    if (code.size() == 4 && code.substr(0, 3) == "Key") {
        return std::string(code.substr(3));
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit") {
        return std::string(code.substr(5));
    }
    struct Named {
        std::string_view code, name;
    };
    static constexpr Named kNames[] = {
        {"ShiftLeft", "Left Shift"},
        {"ShiftRight", "Right Shift"},
        {"ControlLeft", "Left Ctrl"},
        {"ControlRight", "Right Ctrl"},
        {"AltLeft", "Left Alt"},
        {"AltRight", "Right Alt"},
        {"Escape", "Escape"},
        {"Enter", "Return"},
        {"NumpadEnter", "Keypad Enter"},
        {"Backspace", "Backspace"},
        {"Space", "Space"},
        {"Tab", "Tab"},
        {"ArrowLeft", "Left"},
        {"ArrowRight", "Right"},
        {"ArrowUp", "Up"},
        {"ArrowDown", "Down"},
    };
    for (const Named& named : kNames) {
        if (named.code == code) {
            return std::string(named.name);
        }
    }
    return {};
}
}  // namespace

WebWindow::~WebWindow() {
    emscripten_html5_remove_all_event_listeners();
    if (context_) {
        emscripten_webgl_make_context_current(context_);
    }
    renderer_.reset();
    if (context_) {
        emscripten_webgl_destroy_context(context_);
    }
}

std::string WebWindow::Create(const AppOptions& /*options*/) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // The renderer draws the world into its own target with depth and only brings the picture and
    // the UI to the canvas, so the page's buffer needs none; one would cost a clear and a larger
    // buffer for the browser to composite every frame (measured: see docs/benchmarks.md).
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    // The renderer multisamples where the quality asks for it; the page's own buffer never does.
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    // The page made the canvas's context already, with these same attributes, when it checked
    // for WebGL 2; this hands the game that one. A change here is a change in index.html too.
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        return "this browser gives no WebGL 2";
    }
    emscripten_webgl_make_context_current(context_);
    FitCanvas();
    renderer_ = MakeGlRenderer();
    if (std::string error = renderer_->Init(); !error.empty()) {
        return error;
    }
    Log::Info(std::string("WebGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    WebFonts::FetchWholeFacesWhenNeeded();
    ListenToThePage();
    Service<OrientationSensor>().SetSource(std::make_unique<WebOrientationSource>());
    return "";
}

void WebWindow::ListenToThePage() {
    // Handled events are not passed on, so a finger never scrolls, zooms or selects the page.
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Moves and lifts are followed outside the canvas too, so a drag that leaves it still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
}

void WebWindow::FitCanvas() {
    fitPending_ = false;
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    cssSize_ = {std::max(cssWidth, 1.0), std::max(cssHeight, 1.0)};
    double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    const double pixels = cssSize_.x * cssSize_.y * ratio * ratio;
    if (pixels > kMaxPixels) {
        ratio *= std::sqrt(kMaxPixels / pixels);
    }
    const glm::ivec2 size{std::max(1, int(std::lround(cssSize_.x * ratio))),
                          std::max(1, int(std::lround(cssSize_.y * ratio)))};
    if (size == size_ && context_) {
        int w = 0, h = 0;
        emscripten_get_canvas_element_size(kCanvas, &w, &h);
        if (w == size.x && h == size.y) {
            return;
        }
    }
    size_ = size;
    emscripten_set_canvas_element_size(kCanvas, size_.x, size_.y);
    // Held upright, the page covers the game with its "turn your phone" prompt: as good as away.
    const bool upright = size_.y > size_.x;
    if (upright != upright_) {
        upright_ = upright;
        if (upright) {
            Hidden();
        } else if (onFocusChanged_) {
            onFocusChanged_(true);
        }
    }
    router_.screenHeight = float(size_.y);
    if (Engine::Exists()) {
        Service<UiScreen>().SetSize(glm::vec2(size_));
        // A CSS pixel is the page's point, however many canvas pixels it was given.
        Service<UiScreen>().SetPixelsPerPoint(float(double(size_.x) / cssSize_.x));
    }
    TakeSafeInsets();
}

void WebWindow::TakeSafeInsets() {
    double css[4] = {0.0, 0.0, 0.0, 0.0};
    ReadSafeInsets(css);
    const double scale = double(size_.x) / cssSize_.x;
    const ScreenInsets insets{float(css[0] * scale), float(css[1] * scale), float(css[2] * scale),
                              float(css[3] * scale)};
    if (Engine::Exists() && !(insets == Service<UiScreen>().safeInsets())) {
        Service<UiScreen>().SetSafeInsets(insets);
    }
}

glm::vec2 WebWindow::CanvasToDrawable(double x, double y) const {
    return glm::vec2(float(x * size_.x / cssSize_.x), float(y * size_.y / cssSize_.y));
}

EM_BOOL WebWindow::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const glm::vec2 at = window.CanvasToDrawable(double(touch.targetX), double(touch.targetY));
        const int id = int(touch.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            window.router_.PointerDown(window.fingers_.PointerFor(id, true), at);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            if (const int pointer = window.fingers_.PointerFor(id, false); pointer > 0) {
                window.router_.PointerMove(pointer, at);
            }
        } else if (const int pointer = window.fingers_.PointerFor(id, false); pointer > 0) {
            // A cancelled touch (the browser took it over) lifts where it was, like an end.
            window.router_.PointerUp(pointer, at);
            window.fingers_.Lift(id);
        }
    }
    return EM_TRUE;
}

EM_BOOL WebWindow::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    const glm::vec2 at = window.CanvasToDrawable(double(event->targetX), double(event->targetY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) {
                window.router_.PointerDown(kMousePointer, at);
            } else if (event->button == 2) {
                // The right button fires, like a second finger on the fire button.
                window.router_.Key("F", true);
            }
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) {
                window.router_.PointerUp(kMousePointer, at);
            } else if (event->button == 2) {
                window.router_.Key("F", false);
            }
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            window.router_.PointerMove(kMousePointer, at);
            return EM_FALSE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL WebWindow::OnWheel(int /*type*/, const EmscriptenWheelEvent* event, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    // A notch is about 100 pixels or 3 lines; scrolling away from the player zooms in, as on the desktop.
    const double perNotch = event->deltaMode == DOM_DELTA_LINE   ? 3.0
                            : event->deltaMode == DOM_DELTA_PAGE ? 1.0
                                                                 : 100.0;
    window.router_.Wheel(float(-event->deltaY / perNotch));
    return EM_TRUE;
}

EM_BOOL WebWindow::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const std::string name = KeyName(*event);
    if (window.router_.TypingWanted()) {
        // The page's text field takes letters and Backspace; only the keys that end typing come here.
        if (down && (name == "Return" || name == "Keypad Enter")) {
            window.router_.Key(name, true);
        }
        return EM_FALSE;
    }
    if (name.empty() || event->ctrlKey || event->metaKey) {
        return EM_FALSE;  // the browser's own shortcuts stay the browser's
    }
    if (event->repeat) {
        return EM_TRUE;
    }
    window.router_.Key(name, down);
    return EM_TRUE;
}

EM_BOOL WebWindow::OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& window = *static_cast<WebWindow*>(self);
    if (event->hidden) {
        window.Hidden();
    } else if (window.onFocusChanged_) {
        window.onFocusChanged_(true);
    }
    return EM_FALSE;
}

void WebWindow::Hidden() {
    // Fingers on a hidden page never lift: let go of everything first.
    router_.ReleaseAll();
    fingers_.Clear();
    if (onFocusChanged_) {
        onFocusChanged_(false);
    }
}

EM_BOOL WebWindow::OnResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* self) {
    static_cast<WebWindow*>(self)->fitPending_ = true;
    return EM_FALSE;
}

void WebWindow::TakeTypedText() {
    char* queued = TakeQueuedText();
    if (!queued) {
        return;
    }
    std::string_view text = queued;
    while (!text.empty()) {
        const size_t cut = text.find('\b');
        if (cut != 0) {
            router_.Text(std::string(text.substr(0, cut)).c_str());
        }
        if (cut == std::string_view::npos) {
            break;
        }
        router_.Key("Backspace", true);
        text.remove_prefix(cut + 1);
    }
    std::free(queued);
}

bool WebWindow::PumpEvents() {
    // The page's events arrived through the callbacks since the last frame; what is left is
    // the canvas size (a turned phone, a resized window) and the text field.
    if (fitPending_) {
        FitCanvas();
    } else if (++framesSinceInsets_ >= kFramesBetweenInsets) {
        // A phone's insets change with its orientation, not always with a resize of the page.
        framesSinceInsets_ = 0;
        TakeSafeInsets();
    }
    const bool wanted = router_.TypingWanted();
    if (wanted != typing_) {
        FocusTextEntry(wanted);
        typing_ = wanted;
    }
    if (typing_) {
        TakeTypedText();
    }
    return true;
}

void WebWindow::RenderFrame() {
    // The browser shows the canvas when this frame's callback returns; there is no swap.
    renderer_->Render(size_);
}

std::string WebWindow::SaveScreenshot(const std::string& path) {
    renderer_->Render(size_);
    std::vector<unsigned char> rgba;
    if (!renderer_->ReadPixels(size_, rgba)) {
        return "cannot read the frame back from WebGL";
    }
    if (!stbi_write_png(path.c_str(), size_.x, size_.y, 4, rgba.data(), size_.x * 4)) {
        return "cannot write the screenshot " + path;
    }
    return "";
}

}  // namespace engine
