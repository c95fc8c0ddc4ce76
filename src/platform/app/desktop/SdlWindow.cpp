/*
 * Opens the desktop window with its OpenGL context and renderer, feeds input to the touch router
 * and shows or saves frames. Create must succeed before frames are drawn; if it stops partway, the
 * destructor takes down just what was made. PumpEvents then sorts SDL's events into window, mouse,
 * finger and key handlers, which call router_ with positions in drawable pixels. Size is the
 * shared measure for input, interface and rendering, so a high-density window stays consistent.
 * The epoxy header comes first because it must precede other OpenGL headers.
 */
#include <epoxy/gl.h>

#include "platform/app/desktop/SdlWindow.h"

#include <dlfcn.h>

#include <algorithm>

#include <stb_image_write.h>

#include "platform/app/desktop/SdlSubsystems.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/GlyphImages.h"
#include "platform/ui/Canvas.h"

#if defined(__SANITIZE_ADDRESS__)
// The GL drivers and the session bus keep a few allocations until the process ends,
// which the leak checker of the sanitizer builds would report as ours. Named here so a
// leak of our own still fails the run.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n";
}
#endif

namespace engine {

namespace {
// Finger moves and lifts act only on pointer ids above 0, which keeps them apart from the mouse.
constexpr int kMousePointer = 0;

// In the sanitizer builds the drivers stay mapped after they are closed, so the leak
// checker can still name them at exit (and the suppressions above apply).
void KeepGlDriversMappedForLeakChecks() {
#if defined(__SANITIZE_ADDRESS__)
    for (const char* driver :
         {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        // RTLD_NODELETE keeps the library mapped even after the driver's own users close it, so
        // the handle is not needed. A driver that is not installed just gives null, which is
        // ignored.
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
    }
#endif
}
}  // namespace

SdlWindow::SdlWindow() {
    // The first screens' letters are made while SDL, the window and the GL driver start.
    GlyphImages::MakeAhead({FontSet::kRegularPath, FontSet::kBoldPath});
}

// Goes backwards through Create, checking each step because Create may have returned early. The
// context is made current first, since the renderer's OpenGL objects can only be released in a
// live, current context; the context then goes before its window.
SdlWindow::~SdlWindow() {
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
    }
    renderer_.reset();
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (sdlStarted_) {
        // Held until the block ends, so the subsystem stop cannot overlap the sound device
        // starting on its own thread.
        const auto turn = SdlSubsystems::Turn();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SdlSubsystems::VideoStopped();
    }
}

// Returns an empty string on success and otherwise the reason. A failure leaves the finished steps
// in place for the destructor.
std::string SdlWindow::Create(const AppOptions& options) {
    KeepGlDriversMappedForLeakChecks();
    givenPixelsPerPoint_ = options.pixelsPerPoint;
    if (std::string why = StartVideo(); !why.empty()) {
        return why;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("Sniper", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.windowWidth,
                               options.windowHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        return std::string("SDL could not open a window: ") + SDL_GetError();
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        return std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    }
    SDL_GL_SetSwapInterval(1);
    // SDL_GL_CreateContext has made the new context current on this thread, which the renderer's
    // Init and the glGetString calls below depend on.
    renderer_ = MakeGlRenderer();
    if (std::string error = renderer_->Init(); !error.empty()) {
        return error;
    }
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Gives the router and the interface their first size without waiting for a resize event.
    Resized();
    return "";
}

std::string SdlWindow::StartVideo() {
    {
        const auto turn = SdlSubsystems::Turn();
        // Touches stay touches and the mouse stays the mouse: each is routed once.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            return std::string("SDL could not start its video: ") + SDL_GetError();
        }
        // Set only after SDL has started, so the destructor pairs its quit and VideoStopped with a
        // start that happened.
        sdlStarted_ = true;
    }
    // Said after the turn is given back, so the sound thread this wakes can take its own turn at
    // once.
    SdlSubsystems::VideoStarted();
    return "";
}

glm::ivec2 SdlWindow::Size() const {
    int w = 0, h = 0;
    if (window_) {
        SDL_GL_GetDrawableSize(window_, &w, &h);
    }
    // At least 1 by 1, even before the window exists or when it has no area, so callers can divide
    // by the size.
    return {std::max(w, 1), std::max(h, 1)};
}

float SdlWindow::PixelsPerPoint() const {
    // A value given in the options wins as it stands, without the lower limit of 1 applied below.
    if (givenPixelsPerPoint_) {
        return *givenPixelsPerPoint_;
    }
    // A high-density desktop either scales the window (the drawable holds more pixels than the
    // window's size) or says its density; a screen that says nothing counts a pixel a point.
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const float scaled = float(Size().x) / float(std::max(w, 1));
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Written as a negation so that a density of NaN also falls back to 96, which counts as one
    // pixel a point.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) {
        dpi = 96.0f;
    }
    // The larger sign of density wins: a 1280-wide window with a 2560-wide drawable gives 2, even
    // if the display reports 144 dpi, which alone would give 1.5.
    return std::max({scaled, dpi / 96.0f, 1.0f});
}

void SdlWindow::Resized() {
    const glm::ivec2 size = Size();
    router_.screenHeight = float(size.y);
    // The window can be sized before the engine exists; then only the router learns the height,
    // and the interface is left for a later call.
    if (Engine::Exists()) {
        Service<UiScreen>().SetSize(glm::vec2(size));
        Service<UiScreen>().SetPixelsPerPoint(PixelsPerPoint());
    }
}

// SDL reports the mouse in window units, while the router gets drawable pixels: with a 1280x720
// window and a 2560x1440 drawable, (100, 50) becomes (200, 100).
glm::vec2 SdlWindow::MouseToDrawable(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const glm::vec2 scale = glm::vec2(Size()) / glm::vec2(std::max(w, 1), std::max(h, 1));
    return glm::vec2(float(x), float(y)) * scale;
}

bool SdlWindow::PumpEvents() {
    SDL_Event event;
    bool keepGoing = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // The loop goes on after a quit, so events queued behind it are still handled
                // before the caller hears false.
                keepGoing = false;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(event.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
                HandleMouse(event);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                HandleFinger(event.tfinger);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(event.key);
                break;
            case SDL_TEXTINPUT:
                router_.Text(event.text.text);
                break;
            default:
                break;
        }
    }
    // Done after the queue is empty, so text entry follows whatever field those events opened or
    // closed.
    SyncTextEntry();
    return keepGoing;
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            Resized();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The releases of keys and fingers may never arrive once the focus is gone, so all are
            // let go here; otherwise they would stay held. Losing focus and being minimized can
            // both come for one switch, so onFocusChanged may hear false twice in a row.
            router_.ReleaseAll();
            fingers_.Clear();
            if (onFocusChanged) {
                onFocusChanged(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (onFocusChanged) {
                onFocusChanged(true);
            }
            break;
        default:
            break;
    }
}

void SdlWindow::HandleMouse(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes from touches are skipped, as HandleFinger already routes
            // the touch itself.
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            if (event.button.button == SDL_BUTTON_LEFT) {
                router_.PointerDown(kMousePointer, MouseToDrawable(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                router_.Key("F", true);  // the right button fires, like a second finger on the fire button
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) {
                return;
            }
            if (event.button.button == SDL_BUTTON_LEFT) {
                router_.PointerUp(kMousePointer, MouseToDrawable(event.button.x, event.button.y));
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                router_.Key("F", false);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                router_.PointerMove(kMousePointer, MouseToDrawable(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports the opposite sign, so it is turned back and the router sees
            // one direction for both settings. preciseY keeps the fractions of smooth scrolling.
            router_.Wheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                          : event.wheel.preciseY);
            break;
        default:
            break;
    }
}

void SdlWindow::HandleFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // Finger positions come as fractions of the window: (0.5, 0.25) on a 1280x720 drawable is
    // (640, 180).
    const glm::vec2 at = glm::vec2(event.x, event.y) * glm::vec2(Size());
    switch (event.type) {
        case SDL_FINGERDOWN:
            router_.PointerDown(fingers_.PointerFor(event.fingerId, true), at);
            break;
        case SDL_FINGERMOTION:
            // Unlike a finger going down, a move passes false and is dropped when no pointer above
            // 0 comes back.
            if (const int pointer = fingers_.PointerFor(event.fingerId, false); pointer > 0) {
                router_.PointerMove(pointer, at);
            }
            break;
        case SDL_FINGERUP:
            if (const int pointer = fingers_.PointerFor(event.fingerId, false); pointer > 0) {
                // The router is told of the release before the finger's entry is lifted.
                router_.PointerUp(pointer, at);
                fingers_.Lift(event.fingerId);
            }
            break;
        default:
            break;
    }
}

void SdlWindow::HandleKey(const SDL_KeyboardEvent& event) {
    if (event.repeat) {
        // Held keys repeat only inside a text field (deleting a run of letters).
        if (event.type == SDL_KEYDOWN && router_.TypingWanted() && event.keysym.sym == SDLK_BACKSPACE) {
            router_.Key("Backspace", true);
        }
        return;
    }
    // SDL's key names are the ones the touch input layer uses ("Left Shift", "R", "Escape", "Space").
    const char* name = SDL_GetKeyName(event.keysym.sym);
    router_.Key(name ? name : "", event.type == SDL_KEYDOWN);
}

void SdlWindow::SyncTextEntry() {
    const bool wanted = router_.TypingWanted();
    // SDL is called only when the wish changes, not on every pump. Letters typed into a field
    // arrive as SDL_TEXTINPUT events, apart from the key events.
    if (wanted != typing_) {
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
        typing_ = wanted;
    }
}

void SdlWindow::RenderFrame() {
    renderer_->Render(Size());
    // With a swap interval of 1 this can wait for the display's refresh, which paces the frames.
    SDL_GL_SwapWindow(window_);
}

std::string SdlWindow::SaveScreenshot(const std::string& path) {
    // Draws the current frame again into the back buffer and reads it before it is shown.
    const glm::ivec2 size = Size();
    renderer_->Render(size);
    std::vector<unsigned char> rgba;
    // Has to come before any swap, after which the back buffer's contents are undefined.
    if (!renderer_->ReadPixels(size, rgba)) {
        return "cannot read the frame back from OpenGL";
    }
    return WritePng(path, size, rgba);
}

std::string SdlWindow::WritePng(const std::string& path, glm::ivec2 size,
                                const std::vector<unsigned char>& rgba) {
    // Four bytes a pixel: 1280x720 needs 3,686,400. The casts come before the multiplication so a
    // large size does not overflow int, and a short buffer is refused because the writer would
    // read past its end.
    if (rgba.size() < size_t(size.x) * size_t(size.y) * 4) {
        return "no picture to write to " + path;
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        return "cannot write the screenshot " + path;
    }
    return "";
}

}  // namespace engine
