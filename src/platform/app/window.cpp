#include "platform/app/window.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "platform/app/display.hpp"
#include "platform/engine/assets.hpp"
#include "platform/engine/input.hpp"
#include "platform/render/render_system.hpp"
#include "platform/render/texture.hpp"

namespace zv {

namespace {
// The usable area (without desktop panels) of the display that shows most of the remembered window,
// else of the first display.
ScreenRect usableArea(const WindowSettings& settings) {
    int best = 0, bestOverlap = 0;
    if (settings.x && settings.y) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect d, overlap;
            if (SDL_GetDisplayUsableBounds(i, &d) != 0) continue;
            SDL_Rect r{*settings.x, *settings.y, settings.width, settings.height};
            if (SDL_IntersectRect(&d, &r, &overlap) && overlap.w * overlap.h > bestOverlap) {
                best = i;
                bestOverlap = overlap.w * overlap.h;
            }
        }
    }
    SDL_Rect d;
    if (SDL_GetDisplayUsableBounds(best, &d) != 0 && SDL_GetDisplayBounds(best, &d) != 0) return {};
    return {d.x, d.y, d.w, d.h};
}
}  // namespace

Window::Window(const WindowSettings& settings, bool fullscreen)
    : settings_(settings), fullscreen_(fullscreen) {
    const ScreenRect place = settings.placeIn(usableArea(settings));
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // The window manager puts the frame's corner where a new window is asked to be, and the saved
    // position is the frame's: the window opens where it was left.
    window_ = SDL_CreateWindow("Zorvane", place.x, place.y, place.width, place.height, flags);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // The game's icon in the title bar and the task switcher; without the picture the window has SDL's.
    if (SDL_Surface* icon = IMG_Load(Assets::path("art/icon.png").c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
    // SDL's software renderer draws into the window's surface. Unless told how to show that surface,
    // SDL on Linux first opens a hidden OpenGL window to ask the driver's vendor, which maps the
    // whole GL driver (Mesa and its LLVM, some 60 MB resident) for a renderer that never uses it:
    // where the software renderer is asked for (SDL_RENDER_DRIVER=software) or the only one left,
    // the surface goes to the X server through shared memory. SDL_FRAMEBUFFER_ACCELERATION set in
    // the environment still wins.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && SDL_strcasecmp(driver, "software") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {  // no GPU: the software renderer
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
    }
    Texture::dropPixelsOnUpload(true);  // the renderer keeps its own copy of every picture
    if (!renderer_) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot make a renderer for the window: " + why);
    }
    updateView();
    RenderSystem::get().attachRenderer(renderer_, view_);
    if (!fullscreen_) remember();
    Display::attach(this);
}

Window::~Window() {
    Display::detach(this);
    if (Engine::exists())
        if (auto* rs = Engine::current().findSystem<RenderSystem>()) rs->detachRenderer();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

Vec2 Window::outputToView(Vec2 p, ViewRect v) {
    return {p.x - static_cast<float>(v.x), static_cast<float>(v.y + v.height) - p.y};
}

Vec2 Window::windowToView(float x, float y) const {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return outputToView({x * static_cast<float>(ow) / static_cast<float>(std::max(1, ww)),
                         y * static_cast<float>(oh) / static_cast<float>(std::max(1, wh))},
                        view_);
}

void Window::updateView() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    view_ = fitLetterbox(ow, oh);
    if (Engine::exists())
        if (auto* rs = Engine::current().findSystem<RenderSystem>(); rs && rs->hasRenderer())
            rs->setView(view_);
}

void Window::remember() {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    if (w > 0 && h > 0) {
        settings_.width = w;
        settings_.height = h;
    }
    // SDL reports where the client area is; the frame the window manager drew around it begins a
    // title bar higher. Saving the client's corner would open the next window a title bar lower,
    // start after start.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = 0;
    settings_.x = x - left;
    settings_.y = y - top;
}

void Window::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateView();
}

void Window::present() {
    SDL_RenderPresent(renderer_);
}

bool Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateView();
                    if (!fullscreen_) remember();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    if (!fullscreen_) remember();
                    break;
#ifdef __EMSCRIPTEN__
                // A page plays on while another element or window has the keyboard; it stands
                // still while it is out of sight (another tab, the phone's home screen).
                case SDL_WINDOWEVENT_HIDDEN:
#else
                case SDL_WINDOWEVENT_FOCUS_LOST:
#endif
                    focused_ = false;
                    InputFeed::clear();  // nothing stays held while the player is elsewhere
                    break;
#ifdef __EMSCRIPTEN__
                case SDL_WINDOWEVENT_SHOWN:
#else
                case SDL_WINDOWEVENT_FOCUS_GAINED:
#endif
                    focused_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as touches; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                InputFeed::pointerDown(
                    windowToView(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                InputFeed::pointerUp(
                    windowToView(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            InputFeed::pointerMove(
                windowToView(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputFeed::wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(renderer_, &ow, &oh);
            Vec2 p = outputToView(
                {e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh)}, view_);
            int finger = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN)
                InputFeed::touchDown(finger, p);
            else if (e.type == SDL_FINGERMOTION)
                InputFeed::touchMove(finger, p);
            else
                InputFeed::touchUp(finger, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode k = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (down && (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)))) {
                toggleFullscreen();
                break;
            }
            if (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)) break;
            Key key;
            switch (k) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    key = Key::Escape;
                    break;
                case SDLK_SPACE:
                    key = Key::Space;
                    break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    key = Key::Return;
                    break;
                case SDLK_LEFT:
                    key = Key::Left;
                    break;
                case SDLK_RIGHT:
                    key = Key::Right;
                    break;
                case SDLK_UP:
                    key = Key::Up;
                    break;
                case SDLK_DOWN:
                    key = Key::Down;
                    break;
                case SDLK_TAB:
                    key = Key::Tab;
                    break;
                case SDLK_LSHIFT:
                case SDLK_RSHIFT:
                    key = Key::Shift;
                    break;
                case SDLK_PAGEUP:
                    key = Key::PageUp;
                    break;
                case SDLK_PAGEDOWN:
                    key = Key::PageDown;
                    break;
                case SDLK_p:
                    key = Key::P;
                    break;
                default:
                    return;
            }
            if (down)
                InputFeed::keyDown(key);
            else
                InputFeed::keyUp(key);
            break;
        }
        default:
            gamepads_.handle(e);
            break;
    }
}

}  // namespace zv
