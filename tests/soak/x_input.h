#pragma once
// Keyboard and mouse input sent through the X server's XTEST extension, so that it reaches the
// program as a user's does: through the window manager's focus and the toolkit's own event
// handling. Apart from the soak's Qt code, since Xlib's headers and Qt's clash.

#include <QPoint>
#include <memory>
#include <vector>

namespace soak {

using KeySym = unsigned long;  // X's, as <X11/keysym.h> names them

class XInput {
public:
    XInput();   // on $DISPLAY; ends the process when it has no X server with XTEST
    ~XInput();  // gives the borrowed keycodes back
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    void Flush();
    void Key(KeySym sym, bool down);
    void Tap(KeySym sym);
    // A key with modifiers held around it.
    void Chord(const std::vector<KeySym>& modifiers, KeySym sym);
    // One character as typed: with Shift where the keyboard map has it shifted; a character the
    // map lacks is put on a free keycode first, as input methods do.
    void Type(char32_t character);
    void MoveTo(QPoint global);
    void Button(unsigned button, bool down);
    void Click(unsigned button);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace soak
