/*
 * Sends synthetic key, button and pointer events to the X server through XTEST, so they arrive as
 * a user's would. The constructor opens the display and collects up to four keycodes that carry no
 * keysyms. Type lends those keycodes in turn to characters the keyboard map lacks, and the
 * destructor clears them again before closing the display. Key, Tap and Chord press keys by
 * keysym, and Xlib holds the requests until Flush or Type's XSync sends them.
 */
#include "x_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>

namespace soak {

struct XInput::State {
    Display* display = nullptr;
    std::vector<KeyCode> spare;  // keycodes without symbols, lent to missing characters
    std::size_t nextSpare = 0;
};

XInput::XInput() : m_state(std::make_unique<State>()) {
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "soak: no X display with the XTEST extension\n");
        std::exit(2);
    }
    m_state->display = display;
    int low = 0, high = 0;
    XDisplayKeycodes(display, &low, &high);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(low), high - low + 1, &perCode);
    // Scans from the highest keycode down and stops once four empty ones are found.
    for (int code = high; code >= low && m_state->spare.size() < 4; --code) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            if (map[(code - low) * perCode + i] != NoSymbol) empty = false;
        if (empty) m_state->spare.push_back(static_cast<KeyCode>(code));
    }
    XFree(map);
    if (m_state->spare.empty()) {
        std::fprintf(stderr, "soak: the keyboard map has no free keycode\n");
        std::exit(2);
    }
}

XInput::~XInput() {
    for (KeyCode code : m_state->spare) {
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(m_state->display, code, 2, none, 1);
    }
    XCloseDisplay(m_state->display);
}

void XInput::Flush() {
    XFlush(m_state->display);
}

void XInput::Key(KeySym sym, bool down) {
    const KeyCode code = XKeysymToKeycode(m_state->display, sym);
    // A keysym with no keycode on the current map sends nothing.
    if (code) XTestFakeKeyEvent(m_state->display, code, down ? True : False, CurrentTime);
}

void XInput::Tap(KeySym sym) {
    Key(sym, true);
    Key(sym, false);
}

void XInput::Chord(const std::vector<KeySym>& modifiers, KeySym sym) {
    for (KeySym modifier : modifiers) Key(modifier, true);
    Tap(sym);
    // Modifiers are released in the reverse of their press order.
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) Key(*it, false);
}

void XInput::Type(char32_t character) {
    Display* display = m_state->display;
    // Latin-1's printable characters are their own keysyms; every other one is 0x1000000 + its
    // code point.
    const bool latin1 =
        (character >= 0x20 && character < 0x7f) || (character >= 0xa0 && character < 0x100);
    const auto sym = static_cast<KeySym>(latin1 ? character : (0x1000000 | character));
    KeyCode code = XKeysymToKeycode(display, sym);
    bool shift = false;
    // Level 0 is unshifted and level 1 is shifted; a keycode holding the sym at any other level is
    // given up for a spare.
    if (code && XkbKeycodeToKeysym(display, code, 0, 0) != sym) {
        if (XkbKeycodeToKeysym(display, code, 0, 1) == sym)
            shift = true;
        else
            code = 0;
    }
    if (!code) {
        // Spares are used round-robin, so with four spares the fifth missing character reuses the
        // first one.
        code = m_state->spare[m_state->nextSpare++ % m_state->spare.size()];
        // The same sym on both levels types it whether Shift is held or not.
        KeySym both[2] = {sym, sym};
        XChangeKeyboardMapping(display, code, 2, both, 1);
        // Waits until the server has the new map before the key event that relies on it.
        XSync(display, False);
    }
    if (shift) Key(XK_Shift_L, true);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shift) Key(XK_Shift_L, false);
}

void XInput::MoveTo(QPoint global) {
    // Screen -1 places the pointer on the current screen.
    XTestFakeMotionEvent(m_state->display, -1, global.x(), global.y(), CurrentTime);
}

void XInput::Button(unsigned button, bool down) {
    XTestFakeButtonEvent(m_state->display, button, down ? True : False, CurrentTime);
}

void XInput::Click(unsigned button) {
    Button(button, true);
    Button(button, false);
}

}  // namespace soak
