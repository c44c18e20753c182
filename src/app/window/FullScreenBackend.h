#pragma once

// How the window enters and leaves full screen. The flag is the program's own
// record of the state: changes the system or the user make to the window
// (dragging a maximised window, say) do not update it.
class FullScreenBackend
{
public:
    virtual ~FullScreenBackend();

    virtual void enter() = 0;
    virtual void leave() = 0;
    virtual bool isFullScreen() const = 0;
};
