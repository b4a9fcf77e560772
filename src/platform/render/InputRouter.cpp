/*
 * Translates SDL events into the game's input: keys, mouse, UI pointers, and virtual keys and axes
 * for controllers. Handle takes one event at a time and reports window-level requests through
 * RouterActions, while Tick polls the sticks. Mouse and fingers share PointerDown, PointerMove and
 * PointerUp, where pointers_ remembers whether each press began on the UI, so a whole drag goes
 * either to the UI or to the look input. Positions are converted to pixels with y up before they
 * are passed on.
 */
#include "platform/render/InputRouter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/render/AdOverlay.h"
#include "platform/render/Window.h"
#include "platform/ui/UI.h"

namespace platform {

namespace {

// The UI pointer with ids when the UI has it; the single pointer otherwise.
template <class U>
concept PointerIds = requires(int id, Vector2 p) {
    U::PointerDown(id, p);
    U::PointerMove(id, p);
    U::PointerUp(id, p);
};

// The UI class is a template parameter so that the branch not taken is discarded; in a plain
// function both calls would have to compile. Without ids, every finger acts as the same pointer.
template <class U>
void UiDown(int id, Vector2 p) {
    if constexpr (PointerIds<U>)
        U::PointerDown(id, p);
    else
        U::PointerDown(p);
}

// A UI with a single pointer has no move call, so moves are dropped for it.
template <class U>
void UiMove(int id, Vector2 p) {
    if constexpr (PointerIds<U>) U::PointerMove(id, p);
}

template <class U>
void UiUp(int id, Vector2 p) {
    if constexpr (PointerIds<U>)
        U::PointerUp(id, p);
    else
        U::PointerUp(p);
}

// Returns -1 to 1, with 0 inside the dead zone. If the dead zone were 0.2, a push of 0.6 would
// give (0.6 - 0.2) / 0.8 = 0.5. copysign makes both directions shrink towards zero, and the clamp
// catches SDL's lowest value, -32768, which divides to just under -1.
float Stick(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    const float v = SDL_GameControllerGetAxis(pad, axis) / 32767.0f;
    if (std::fabs(v) < InputRouter::kDeadZone) return 0;
    // Rescaled past the dead zone so small pushes still start slowly.
    return std::clamp((v - std::copysign(InputRouter::kDeadZone, v)) / (1 - InputRouter::kDeadZone), -1.0f,
                      1.0f);
}

}  // namespace

// Pads are closed while their subsystem is still running.
InputRouter::~InputRouter() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

Vector2 InputRouter::ToScreen(float wx, float wy) const {
    // Window points, y down, to UI pixels, y up.
    const float x = wx * window_.pixelRatioX();
    // The height is already in pixels, so only the point is scaled: at 1440 pixels and a ratio of
    // 2, y = 100 becomes 1440 - 200 = 1240.
    const float y = static_cast<float>(window_.height()) - wy * window_.pixelRatioY();
    return {x, y};
}

// A covering ad takes the press. Erasing the id makes the later moves and release find no pointer,
// so neither the UI nor the look input sees the rest of that gesture.
void InputRouter::PointerDown(int id, Vector2 p) {
    if (AdOverlay::Covering()) {
        AdOverlay::Tap(p, window_.width(), window_.height());
        pointers_.erase(id);
        return;
    }
    Pointer ptr;
    // Decided once, at the press: a drag that starts on the look area keeps turning the view even
    // when it crosses a button.
    ptr.onUi = UI::HitTest(p) != nullptr;
    ptr.last = p;
    pointers_[id] = ptr;
    // The UI hears of presses that missed it too, and PointerUp matches this by not checking onUi.
    UiDown<UI>(id, p);
}

// Without a press there is no entry, so a hovering mouse neither turns the view nor moves a UI
// pointer.
void InputRouter::PointerMove(int id, Vector2 p, Vector2 delta) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    it->second.last = p;
    if (it->second.onUi)
        UiMove<UI>(id, p);
    else
        Input::FeedMouseMove(delta.x * kDragLook, delta.y * kDragLook);  // drag on the look area
}

// Drops a release whose press went to an ad or was forgotten when the window lost focus.
void InputRouter::PointerUp(int id, Vector2 p) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    pointers_.erase(it);
    UiUp<UI>(id, p);
}

void InputRouter::Handle(const SDL_Event& e, RouterActions& actions) {
    switch (e.type) {
        case SDL_QUIT:
            actions.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::NotifyFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while away never arrive.
                Input::ResetInputAxes();
                pointers_.clear();
                Application::NotifyFocus(false);
            }
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                window_.RefreshSize();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const SDL_Keycode sym = e.key.keysym.sym;
            if (down && !e.key.repeat) {
                if (sym == SDLK_F11 || (sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))) {
                    actions.toggleFullscreen = true;
                    // Leaves before FeedKey, so the Enter of Alt+Enter does not also act as a key
                    // press in the game. F12 and F1 carry on to the key mapping.
                    break;
                }
                if (sym == SDLK_F12) actions.screenshot = true;
                if (sym == SDLK_F1) actions.toggleOverlay = true;
            }
            // The game sees one press per held key, and a held Backspace deletes once.
            if (e.key.repeat) break;
            // SDL sends no text event for Backspace, so it is passed to the selected element as a
            // character.
            if (down && sym == SDLK_BACKSPACE && UI::selected()) UI::TypeText("\b");
            const KeyCode key = KeyCodeFromSdl(sym);
            if (key != KeyCode::None) Input::FeedKey(key, down);
            break;
        }
        case SDL_TEXTINPUT:
            if (UI::selected()) UI::TypeText(e.text.text);
            break;
        case SDL_MOUSEMOTION: {
            // SDL also reports touches as mouse events. The finger cases handle those, so letting
            // them through here would count each touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            const Vector2 p = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Input::FeedMousePosition(p.x, p.y);
            PointerMove(0, p,
                        {e.motion.xrel * window_.pixelRatioX(), -e.motion.yrel * window_.pixelRatioY()});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                     : 2;
            const Vector2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Input::FeedMousePosition(p.x, p.y);
            Input::FeedMouseButton(button, down);
            // Only the left button acts as a pointer, under id 0; the others end as button state.
            if (button != 0) break;
            if (down)
                PointerDown(0, p);
            else
                PointerUp(0, p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const float w = static_cast<float>(window_.width()), h = static_cast<float>(window_.height());
            // Finger positions are fractions of the window with y down, so they scale by the pixel
            // size directly instead of going through ToScreen.
            const Vector2 p{e.tfinger.x * w, (1 - e.tfinger.y) * h};
            // Adding 1 keeps id 0 for the mouse: finger 0 becomes pointer 1. The mask makes the
            // wider SDL id fit an int.
            const int id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
            if (e.type == SDL_FINGERDOWN) PointerDown(id, p);
            if (e.type == SDL_FINGERMOTION) PointerMove(id, p, {e.tfinger.dx * w, -e.tfinger.dy * h});
            if (e.type == SDL_FINGERUP) PointerUp(id, p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                // For an added device, which is a device index, but the removed event carries an
                // instance id. pads_ is keyed by the instance id so that removal can find the pad.
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.count(id)) {
                    // Opening a pad that is already open raises its reference count, so this close
                    // gives back only the extra reference.
                    SDL_GameControllerClose(pad);
                    break;
                }
                pads_[id] = pad;
                const char* name = SDL_GameControllerName(pad);
                Debug::Log(std::string("Controller connected: ") + (name ? name : "unnamed"));
            }
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
                pads_.erase(it);
                Debug::Log("Controller disconnected");
                // A stick held while unplugged must not keep walking.
                if (stickMoved_) {
                    // If another pad is still being pushed, the next Tick sets the axes again.
                    Input::SetVirtualAxis("Horizontal", 0);
                    Input::SetVirtualAxis("Vertical", 0);
                    stickMoved_ = false;
                }
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) Input::SetVirtualKey(KeyCode::Space, down);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) Input::SetVirtualKey(KeyCode::Escape, down);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) Input::SetVirtualKey(KeyCode::Escape, down);
            break;
        }
        default:
            break;
    }
}

void InputRouter::StartControllers() {
    if (controllersStarted_) return;
    // Set before the attempt, so a failed start is logged once and not retried every frame.
    controllersStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("Controllers are not available: ") + SDL_GetError());
}

void InputRouter::Tick(float dt) {
    Vector2 move{0}, look{0};
    for (auto& [id, p] : pads_) {
        auto* pad = static_cast<SDL_GameController*>(p);
        // Pads add up, so any of them can steer; 0.7 and 0.6 on one axis make 1.3, which the clamp
        // below cuts to 1. SDL's stick y grows downwards, hence the minus.
        move += Vector2(Stick(pad, SDL_CONTROLLER_AXIS_LEFTX), -Stick(pad, SDL_CONTROLLER_AXIS_LEFTY));
        look += Vector2(Stick(pad, SDL_CONTROLLER_AXIS_RIGHTX), -Stick(pad, SDL_CONTROLLER_AXIS_RIGHTY));
    }
    move = glm::clamp(move, Vector2(-1), Vector2(1));
    // The stick owns the movement axes only while pushed, so an on-screen joystick still works.
    if (move != Vector2(0) || stickMoved_) {
        // stickMoved_ still holds the last Tick's state here, which lets one final write of 0
        // through after the stick is released. From then on the axes are left alone.
        Input::SetVirtualAxis("Horizontal", move.x);
        Input::SetVirtualAxis("Vertical", move.y);
        stickMoved_ = move != Vector2(0);
    }
    // A held stick is a turning rate, so it is multiplied by dt, unlike a mouse or finger drag,
    // which is already a distance.
    if (look != Vector2(0)) Input::FeedMouseMove(look.x * kStickLook * dt, look.y * kStickLook * dt);
}

}  // namespace platform
