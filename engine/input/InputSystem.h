#pragma once
// The one way device events reach the game. Script events (--input) and SDL's events from a
// window take the same path, so a headless run plays exactly as a player would. Call BeginFrame
// at the start of every frame, then Deliver that frame's script events.
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <functional>

#include "engine/input/InputScript.h"

struct SDL_Window;

namespace eng {

class InputSystem {
public:
    // Ends the last frame's downs and ups and takes the action map's state from before this
    // frame's events. In a window it then reads SDL's pending events and delivers them.
    static void BeginFrame();
    // Every device event, scripted or from SDL. Pointer and touch positions are screen pixels
    // with y down, as the script writes them; they are flipped to y up here.
    static void Deliver(const InputEvent& e);
    // An SDL event, turned into the events above (a pad is opened as it arrives). Listeners see
    // every SDL event afterwards, window events included.
    static void DeliverSdlEvent(const SDL_Event& e);
    static int AddSdlEventListener(std::function<void(const SDL_Event&)> listener);
    static void RemoveSdlEventListener(int handle);

    // Reads SDL's devices through this window from now on (null: headless again). Pads already
    // plugged in arrive as add events in the next BeginFrame. A window given to System::SetWindow
    // instead is attached by the next BeginFrame.
    static void AttachWindow(SDL_Window* window);
    // Closes the pads and SDL's game-controller subsystem; before SDL_Quit.
    static void Shutdown();
    // Devices, pads, listeners and the pointer back to their first state (the action map keeps
    // its bindings, System its settings). For tests and a fresh run.
    static void Reset();

private:
    // device: the SDL pad a PadAdd event brings (null for scripted pads).
    static void DeliverWith(const InputEvent& e, SDL_GameController* device);
    static void OpenPad(int deviceIndex);
};

}  // namespace eng
