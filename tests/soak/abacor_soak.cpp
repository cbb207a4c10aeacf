// The soak: one of the five programs' windows, built as its program builds it, under seeded random
// input sent through the X server (the XTEST extension), as a user's keyboard and mouse send it.
// It fails on a crash or sanitizer report (the sanitizers end the process), a Qt warning, and an
// event loop that answers no timer for two seconds; each failure names the seed and the last
// events, and the same seed sends the same input again.
//
//   abacor_soak PROGRAM SECONDS SEED
//
// Needs an X server with a window manager ($DISPLAY); tests/soak/run.sh starts both.

#include <X11/keysym.h>
#include <pthread.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "abacor/editions/abakor.h"
#include "abacor/editions/beta_window.h"
#include "abacor/editions/frm_abacor_a.h"
#include "abacor/editions/frm_abacor_b.h"
#include "abacor/mainwindow/main_window.h"
#include "x_input.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// ---- What a failure reports: the seed and the last events -------------------------------------

constexpr std::size_t kEventsKept = 30;

std::mutex g_eventsMutex;
// Never destroyed: the leak check at exit may still report through it.
std::deque<std::string>& g_events = *new std::deque<std::string>;
std::string g_program;
unsigned long long g_seed = 0;
std::atomic<unsigned long> g_steps{0};

void Note(std::string event) {
    const std::lock_guard<std::mutex> lock(g_eventsMutex);
    g_events.push_back(std::to_string(g_steps.load()) + ": " + std::move(event));
    if (g_events.size() > kEventsKept) g_events.pop_front();
}

// Written with plain stdio only: it also runs from the sanitizers' death callback and from the
// watchdog thread while the GUI thread is stuck, perhaps holding the lock.
void Report(const char* why) {
    std::fprintf(stderr, "\nsoak %s FAILED: %s\n", g_program.c_str(), why);
    std::fprintf(stderr,
                 "soak %s: seed %llu, after %lu steps; replay with: make soak SEED=%llu "
                 "SOAK_PROGRAMS=%s\n",
                 g_program.c_str(),
                 g_seed,
                 g_steps.load(),
                 g_seed,
                 g_program.c_str());
    std::fprintf(stderr, "soak %s: the last events:\n", g_program.c_str());
    const bool locked = g_eventsMutex.try_lock();
    for (const std::string& event : g_events) std::fprintf(stderr, "  %s\n", event.c_str());
    if (locked) g_eventsMutex.unlock();
    std::fflush(stderr);
}

void OnSanitizerDeath() {
    Report("a sanitizer report (above)");
}

// Where the GUI thread is stuck: it prints its own stack when the watchdog signals it.
pthread_t g_guiThread;
std::atomic<bool> g_stackPrinted{false};

void PrintStack(int) {
#if defined(__SANITIZE_ADDRESS__)
    std::fprintf(stderr, "soak: the GUI thread is at:\n");
    __sanitizer_print_stack_trace();
#endif
    g_stackPrinted = true;
}

// Warnings of the platform and not of the program: the X server and window manager of the soak
// lack what a desktop has.
bool FromTheEnvironment(const QString& message) {
    static const char* const kKnown[] = {
        "QStandardPaths: XDG_RUNTIME_DIR",
        "propagateSizeHints",
        // The fonts installed lack shaping tables for some of the scripts typed.
        "OpenType support missing",
    };
    for (const char* known : kKnown)
        if (message.contains(QLatin1String(known))) return true;
    return false;
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (FromTheEnvironment(message)) return;
    std::fprintf(stderr, "qt: %s\n", qPrintable(message));
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    Note(std::string("qt message: ") + message.toStdString() +
         (context.category ? std::string(" [") + context.category + "]" : std::string()));
    Report("a Qt warning");
    std::_Exit(3);
}

// ---- The watchdog: a timer on the GUI thread that must keep ticking ----------------------------

std::atomic<unsigned long> g_heartbeat{0};
std::atomic<bool> g_finished{false};

void Watch() {
    using Clock = std::chrono::steady_clock;
    unsigned long seen = g_heartbeat.load();
    Clock::time_point since = Clock::now();
    while (!g_finished.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const unsigned long now = g_heartbeat.load();
        if (now != seen) {
            seen = now;
            since = Clock::now();
        } else if (Clock::now() - since > std::chrono::seconds(2)) {
            Report("the event loop did not answer for 2 seconds");
            pthread_kill(g_guiThread, SIGUSR2);
            for (int i = 0; i < 100 && !g_stackPrinted.load(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::_Exit(4);
        }
    }
}

// ---- The windows, as the programs build them ----------------------------------------------------

struct Program {
    std::unique_ptr<QWidget> window;
    QString projectFile;  // abacor3's, in a folder of its own; empty for the others
};

// ---- The driver ---------------------------------------------------------------------------------

class Soak : public QObject {
public:
    Soak(QString program, int seconds, unsigned long long seed)
        : m_program(std::move(program)), m_seconds(seconds), m_random(seed) {}

    // Builds the window and starts the input; answers false for a program it does not know.
    bool Start() {
        if (!m_folder.isValid()) return false;
        if (m_program == "abacor3") {
            QGuiApplication::setDesktopFileName("org.example.abacor.Abacor3");
            QFile::copy(ABACOR_EXAMPLE_PROJECT_FILE, m_folder.filePath("abacor3.abk"));
            QFile::setPermissions(m_folder.filePath("abacor3.abk"),
                                  QFile::ReadOwner | QFile::WriteOwner);
            m_example = ReadAll(ABACOR_EXAMPLE_PROJECT_FILE);
            m_projectFile = m_folder.filePath("abacor3.abk");
            // The real prompt; the save dialogs answer at once, a file in the soak's folder, a
            // path that cannot be written, or Cancel, so the soak writes nowhere else.
            auto* window = new abacor::MainWindow(
                {m_folder.path(), "abacor3", {}, {}, [this](QWidget*, bool vectorToo) {
                     return SavePath(vectorToo ? ".svg" : ".png");
                 }});
            window->SetTableSaveDialog([this](QWidget*) { return SavePath(".csv"); });
            m_window.reset(window);
        } else if (m_program == "abacor3a") {
            QGuiApplication::setDesktopFileName("org.example.abacor.Abacor3a");
            m_window = std::make_unique<abacor::BetaWindow>();
        } else if (m_program == "abacor2b") {
            QGuiApplication::setDesktopFileName("org.example.abacor.Abacor2b");
            m_window = std::make_unique<abacor::FrmAbacorB>();
        } else if (m_program == "abacor2a") {
            QGuiApplication::setDesktopFileName("org.example.abacor.Abacor2a");
            m_window = std::make_unique<abacor::FrmAbacorA>();
        } else if (m_program == "abacor") {
            QGuiApplication::setDesktopFileName("org.example.abacor.Abacor");
            m_window = std::make_unique<abacor::Abakor>();
        } else {
            return false;
        }
        m_window->show();
        m_clock.start();

        QObject::connect(&m_heartbeat, &QTimer::timeout, [] { ++g_heartbeat; });
        m_heartbeat.start(100);
        QObject::connect(&m_stepper, &QTimer::timeout, [this] { Step(); });
        // The first input waits until the window manager has mapped and focused the window.
        QTimer::singleShot(500, this, [this] { m_stepper.start(8); });
        return true;
    }

    // Closes what is open and ends the event loop once no dialog or menu is left.
    void WindDown() {
        m_stepper.stop();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        } else {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != m_window.get() && top->isVisible()) top->close();
            m_window.reset();
            QCoreApplication::quit();
            return;
        }
        QTimer::singleShot(50, this, [this] { WindDown(); });
    }

    unsigned long Steps() const { return g_steps.load(); }

private:
    using Random = std::mt19937_64;

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    static QByteArray ReadAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString SavePath(const char* extension) {
        const int choice = Below(4);
        QString path;
        if (choice == 0) path = m_folder.filePath(QStringLiteral("saved") + extension);
        if (choice == 1) path = m_folder.filePath(QStringLiteral("saved-without-extension"));
        if (choice == 2) path = QStringLiteral("/nonexistent-folder/saved") + extension;
        Note("save dialog answers \"" + path.toStdString() + "\"");
        return path;
    }

    // The widget the input goes to: an open menu, else a modal dialog, else at times another
    // window of the program shown, else the program's window.
    QWidget* Target() {
        if (QWidget* popup = QApplication::activePopupWidget()) return popup;
        if (QWidget* modal = QApplication::activeModalWidget()) return modal;
        if (Chance(20)) {
            std::vector<QWidget*> others;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != m_window.get() && top->isVisible() && top->isWindow()) {
                    others.push_back(top);
                }
            if (!others.empty())
                return others[static_cast<std::size_t>(Below(static_cast<int>(others.size())))];
        }
        return m_window.get();
    }

    // A point of `widget`, in screen coordinates: anywhere, or in one of its visible controls.
    QPoint PointIn(QWidget* widget, std::string& where) {
        QWidget* inside = widget;
        if (Chance(70)) {
            std::vector<QWidget*> controls;
            for (QWidget* child : widget->findChildren<QWidget*>())
                if (child->isVisible() && !child->isWindow() && child->width() > 0 &&
                    child->height() > 0) {
                    controls.push_back(child);
                }
            if (!controls.empty())
                inside =
                    controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
        }
        const QPoint local(Below(std::max(1, inside->width())),
                           Below(std::max(1, inside->height())));
        where = std::string(inside->metaObject()->className()) +
                (inside->objectName().isEmpty() ? std::string()
                                                : " " + inside->objectName().toStdString()) +
                " (" + std::to_string(local.x()) + "," + std::to_string(local.y()) + ")";
        return inside->mapToGlobal(local);
    }

    // ---- Texts ----

    // Pieces of terms, so that much of what is typed calculates.
    std::u32string TermText(int length) {
        static const std::array<const char*, 40> kPieces = {
            "1",       "2",    "3",   "7",    "0",    "42",  "3.5",  ",",    "+",    "-",
            "*",       "/",    "^",   "(",    ")",    "x",   "sin(", "cos(", "tan(", "sqr(",
            "sqrt(",   "log(", "ln(", "abs(", "int(", "rnd", "pi",   "e",    "var(", "var(5)",
            "var(31)", "mod",  "and", "or",   "not",  "xor", "<",    ">",    "=",    " "};
        std::u32string text;
        while (static_cast<int>(text.size()) < length)
            for (const char* piece = Pick(kPieces); *piece; ++piece) text += char32_t(*piece);
        return text;
    }

    // Any characters: letters, marks, far planes, controls.
    std::u32string AnyText(int length) {
        std::u32string text;
        for (int i = 0; i < length; ++i) {
            const int kind = Below(10);
            char32_t c;
            if (kind < 4)
                c = char32_t(0x20 + Below(0x5f));
            else if (kind < 6)
                c = char32_t(0xa0 + Below(0x2000 - 0xa0));
            else if (kind < 7)
                c = char32_t(0x1f300 + Below(0x300));  // pictographs, outside the basic plane
            else if (kind < 8)
                c = char32_t(0x300 + Below(0x70));  // combining marks
            else if (kind < 9)
                c = char32_t(0x4e00 + Below(0x5000));
            else
                c = char32_t(Below(0x20));  // control characters
            text += c;
        }
        return text;
    }

    static std::string Printable(const std::u32string& text) {
        QString shown = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
        std::string out;
        for (QChar c : shown.left(60)) {
            if (c.unicode() < 0x20)
                out +=
                    "\\x" + QString::number(c.unicode(), 16).rightJustified(2, '0').toStdString();
            else
                out += QString(c).toStdString();
        }
        if (shown.size() > 60) out += "... (" + std::to_string(text.size()) + " characters)";
        return out;
    }

    // Queued and sent a few characters a step, as fast as the window takes them: a burst of
    // hundreds of keys sent at once would be worked off in one go, with no timer in between.
    void TypeText(const std::u32string& text) {
        Note("type \"" + Printable(text) + "\"");
        for (char32_t c : text) m_typing.push_back(c);
    }

    // A line edit lays its whole text out again at each key: about a second for 700,000
    // characters under the sanitizers. While a window holds such a line, a step sends one key,
    // so that the keys meet the event loop one at a time, as a user's do at that pace.
    bool LongLineHeld() const {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            for (const QLineEdit* line : top->findChildren<QLineEdit*>())
                if (line->text().size() > kLongLine) return true;
        }
        return false;
    }

    int KeysThisStep(int wanted) const { return LongLineHeld() ? 1 : wanted; }

    void TypeQueued() {
        const int keys = KeysThisStep(kCharactersPerStep);
        for (int i = 0; i < keys && !m_typing.empty(); ++i) {
            const char32_t c = m_typing.front();
            m_typing.pop_front();
            switch (c) {
            case U'\t': m_x.Tap(XK_Tab); break;
            case U'\n':
            case U'\r': m_x.Tap(XK_Return); break;
            case U'\b': m_x.Tap(XK_BackSpace); break;
            case 0x1b: m_x.Tap(XK_Escape); break;
            default:
                if (c < 0x20)
                    m_x.Chord({XK_Control_L}, soak::KeySym('a' + c - 1));  // Ctrl-A .. Ctrl-_
                else
                    m_x.Type(c);
            }
        }
    }

    // ---- Gestures ----

    void PressKeys() {
        struct Shortcut {
            const char* name;
            std::vector<soak::KeySym> modifiers;
            soak::KeySym key;
        };
        static const std::vector<Shortcut> kShortcuts = {
            {"Return", {}, XK_Return},
            {"Enter", {}, XK_KP_Enter},
            {"Escape", {}, XK_Escape},
            {"Tab", {}, XK_Tab},
            {"Shift+Tab", {XK_Shift_L}, XK_Tab},
            {"Delete", {}, XK_Delete},
            {"BackSpace", {}, XK_BackSpace},
            {"Insert", {}, XK_Insert},
            {"Left", {}, XK_Left},
            {"Right", {}, XK_Right},
            {"Up", {}, XK_Up},
            {"Down", {}, XK_Down},
            {"Home", {}, XK_Home},
            {"End", {}, XK_End},
            {"Page_Up", {}, XK_Page_Up},
            {"Page_Down", {}, XK_Page_Down},
            {"Shift+Left", {XK_Shift_L}, XK_Left},
            {"Shift+Home", {XK_Shift_L}, XK_Home},
            {"Shift+End", {XK_Shift_L}, XK_End},
            {"Ctrl+Left", {XK_Control_L}, XK_Left},
            {"Ctrl+A", {XK_Control_L}, XK_a},
            {"Ctrl+C", {XK_Control_L}, XK_c},
            {"Ctrl+X", {XK_Control_L}, XK_x},
            {"Ctrl+V", {XK_Control_L}, XK_v},
            {"Ctrl+Z", {XK_Control_L}, XK_z},
            {"Ctrl+Y", {XK_Control_L}, XK_y},
            {"Ctrl+Shift+Z", {XK_Control_L, XK_Shift_L}, XK_z},
            {"Ctrl+Backspace", {XK_Control_L}, XK_BackSpace},
            {"Ctrl+Delete", {XK_Control_L}, XK_Delete},
            {"Shift+Insert", {XK_Shift_L}, XK_Insert},
            {"Ctrl+Insert", {XK_Control_L}, XK_Insert},
            {"Shift+Delete", {XK_Shift_L}, XK_Delete},
            {"Menu", {}, XK_Menu},
            {"Shift+F10", {XK_Shift_L}, XK_F10},
            {"F1", {}, XK_F1},
            {"F2", {}, XK_F2},
            {"F4", {}, XK_F4},
            {"F5", {}, XK_F5},
            {"Alt+Down", {XK_Alt_L}, XK_Down},
            {"Alt+Up", {XK_Alt_L}, XK_Up},
            {"Alt+E", {XK_Alt_L}, XK_e},
            {"Alt+C", {XK_Alt_L}, XK_c},
            {"Alt+L", {XK_Alt_L}, XK_l},
            {"Alt+R", {XK_Alt_L}, XK_r},
            {"Alt+T", {XK_Alt_L}, XK_t},
            {"Ctrl+R", {XK_Control_L}, XK_r},
            {"Shift+Right", {XK_Shift_L}, XK_Right},
            {"Shift+Up", {XK_Shift_L}, XK_Up},
            {"Shift+Down", {XK_Shift_L}, XK_Down},
            {"Space", {}, XK_space},
            {"Select", {}, XK_Select},
            // Graph mode's jumps to the next zero, extremum and intersection, and back.
            {"Z", {}, XK_z},
            {"M", {}, XK_m},
            {"I", {}, XK_i},
            {"Shift+Z", {XK_Shift_L}, XK_z},
            {"Shift+M", {XK_Shift_L}, XK_m},
            {"Shift+I", {XK_Shift_L}, XK_i},
            {"Alt+A", {XK_Alt_L}, XK_a},
            {"Alt+U", {XK_Alt_L}, XK_u},
            {"Alt+O", {XK_Alt_L}, XK_o},
            {"Ctrl+Tab", {XK_Control_L}, XK_Tab},
            {"space", {}, XK_space},
            {"Ctrl+plus", {XK_Control_L}, XK_plus},
            {"Ctrl+minus", {XK_Control_L}, XK_minus},
            {"Ctrl+0", {XK_Control_L}, XK_0},
            {"Ctrl+S", {XK_Control_L}, XK_s},
            {"Ctrl+P", {XK_Control_L}, XK_p},
            {"Ctrl+W", {XK_Control_L}, XK_w},
            {"Ctrl+Q", {XK_Control_L}, XK_q},
        };
        const int count = KeysThisStep(1 + (Chance(20) ? Below(8) : 0));
        for (int i = 0; i < count; ++i) {
            const Shortcut& shortcut =
                kShortcuts[static_cast<std::size_t>(Below(static_cast<int>(kShortcuts.size())))];
            Note(std::string("key ") + shortcut.name);
            m_x.Chord(shortcut.modifiers, shortcut.key);
        }
    }

    void Click(unsigned button, int times) {
        std::string where;
        const QPoint point = PointIn(Target(), where);
        static const char* const kButtons[] = {"", "left", "middle", "right"};
        Note(std::string(times == 2 ? "double click " : "click ") + kButtons[button] + " at " +
             where);
        m_x.MoveTo(point);
        for (int i = 0; i < times; ++i) m_x.Click(button);
    }

    void Drag() {
        std::string from, to;
        QWidget* target = Target();
        const QPoint start = PointIn(target, from);
        const QPoint end = PointIn(target, to);
        const bool shifted = Chance(20);
        Note(std::string("drag ") + (shifted ? "with Shift " : "") + "from " + from + " to " + to);
        m_x.MoveTo(start);
        if (shifted) m_x.Key(XK_Shift_L, true);
        m_x.Button(1, true);
        const int steps = 2 + Below(6);
        for (int i = 1; i <= steps; ++i) m_x.MoveTo(start + (end - start) * i / steps);
        m_x.Button(1, false);
        if (shifted) m_x.Key(XK_Shift_L, false);
    }

    void Wheel() {
        std::string where;
        const QPoint point = PointIn(Target(), where);
        // 4 and 5 turn the wheel, 6 and 7 tilt it.
        const unsigned button = 4 + static_cast<unsigned>(Below(Chance(80) ? 2 : 4));
        const int notches = 1 + Below(6);
        const bool withControl = Chance(15);
        Note("wheel button " + std::to_string(button) + " x" + std::to_string(notches) +
             (withControl ? " with Ctrl" : "") + " at " + where);
        m_x.MoveTo(point);
        if (withControl) m_x.Key(XK_Control_L, true);
        for (int i = 0; i < notches; ++i) m_x.Click(button);
        if (withControl) m_x.Key(XK_Control_L, false);
    }

    // A random text on the clipboard and the selection, then pasted by a key or the middle button.
    // Lines are kept under kLongestLine characters: a line that a paste could take past it, or
    // that other gestures (a paste by a key, Add to term) took past it, is cleared, as a user
    // would, by a click on it, Ctrl+A and Backspace. Returns whether it cleared one.
    bool ClearLongLines(qsizetype pasted) {
        bool cleared = false;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible()) continue;
            for (QLineEdit* line : top->findChildren<QLineEdit*>()) {
                if (!line->isVisible() || line->isReadOnly() ||
                    line->text().size() + pasted <= kLongestLine)
                    continue;
                Note("line of " + std::to_string(line->text().size()) + " characters cleared");
                m_x.MoveTo(line->mapToGlobal(line->rect().center()));
                m_x.Click(1);
                m_x.Chord({XK_Control_L}, XK_a);
                m_x.Tap(XK_BackSpace);
                cleared = true;
            }
        }
        return cleared;
    }

    void Paste() {
        // Terms up to kLongestLine. A key in a calculator lays its line out twice, the term and
        // its result, and under the sanitizers Qt takes over a second for each layout of a
        // megabyte (the sanitizer's allocator maps and faults in every large block again): a
        // line of a megabyte would stall every key beyond the two seconds.
        static const std::array<int, 6> kSizes = {1, 40, 1000, 32768, 100000, kLongestLine};
        const int size = 1 + Below(Pick(kSizes));
        ClearLongLines(size);
        // Any characters only up to 4 KiB: Qt lays a line of mixed scripts out in half a second per
        // 100,000 characters in a release build, many times that under the sanitizers, and
        // again at each key; no window of the programs can shorten that.
        const std::u32string text = Chance(50) ? TermText(size) : AnyText(std::min(size, 4096));
        const QString clip = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
        QApplication::clipboard()->setText(clip, QClipboard::Clipboard);
        QApplication::clipboard()->setText(clip, QClipboard::Selection);
        const int how = Below(3);
        Note("paste \"" + Printable(text) + "\" by " +
             (how == 0   ? "Ctrl+V"
              : how == 1 ? "Shift+Insert"
                         : "middle click"));
        if (how == 0) m_x.Chord({XK_Control_L}, XK_v);
        if (how == 1) m_x.Chord({XK_Shift_L}, XK_Insert);
        if (how == 2) Click(2, 1);
    }

    // The mode list or mode box by the mouse, or the keys on the mode list.
    void ChangeMode() {
        QWidget* control = nullptr;
        for (QWidget* child : m_window->findChildren<QWidget*>())
            if (child->isVisible() && (qobject_cast<QComboBox*>(child) != nullptr ||
                                       qobject_cast<QCheckBox*>(child) != nullptr)) {
                if (!control || Chance(50)) control = child;
            }
        if (!control) return;
        const QPoint centre = control->mapToGlobal(control->rect().center());
        Note("mode change on " + std::string(control->metaObject()->className()) + " " +
             control->objectName().toStdString());
        m_x.MoveTo(centre);
        m_x.Click(1);
        if (qobject_cast<QComboBox*>(control) && Chance(50)) {
            // The list opened: a step with the keys and a choice, or the wheel on it.
            static const std::array<soak::KeySym, 6> kKeys = {
                XK_Up, XK_Down, XK_Page_Up, XK_Page_Down, XK_Home, XK_End};
            const int moves = 1 + Below(5);
            for (int i = 0; i < moves; ++i) m_x.Tap(Pick(kKeys));
            m_x.Tap(Chance(80) ? XK_Return : XK_Escape);
        }
    }

    // abacor3's project file changed under it, as an editor, a file manager or a build does.
    void ChangeProjectFile() {
        if (m_projectFile.isEmpty()) return;
        const QString moved = m_projectFile + QStringLiteral(".moved");
        QByteArray content;
        const int kind = Below(9);
        switch (kind) {
        case 0: content = m_example; break;
        case 1: {
            // The example with lines dropped, doubled or cut short.
            content = m_example;
            for (int i = Below(20); i >= 0 && !content.isEmpty(); --i) {
                const int at = Below(static_cast<int>(content.size()));
                const int length = Below(200);
                if (Chance(50))
                    content.remove(at, length);
                else
                    content.insert(at,
                                   content.mid(Below(static_cast<int>(content.size())), length));
            }
            break;
        }
        case 2: content = QByteArray(); break;
        case 3:
            for (int i = Below(4096); i > 0; --i) content.append(char(Below(256)));
            break;
        default: break;
        }
        if (kind <= 3) {
            Note("project file rewritten: " + std::to_string(content.size()) + " bytes (" +
                 std::to_string(kind) + ")");
            QFile file(m_projectFile);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(content);
        } else if (kind == 4) {
            Note("project file renamed away");
            QFile::remove(moved);
            QFile::rename(m_projectFile, moved);
        } else if (kind == 5) {
            Note("project file renamed back");
            if (QFile::exists(moved)) {
                QFile::remove(m_projectFile);
                QFile::rename(moved, m_projectFile);
            }
        } else if (kind == 6) {
            Note("project file removed");
            QFile::remove(m_projectFile);
        } else if (kind == 7) {
            // Written beside it and renamed over it, as editors save.
            Note("project file replaced by a rename");
            const QString beside = m_projectFile + QStringLiteral(".new");
            QFile file(beside);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(m_example);
            file.close();
            QFile::remove(m_projectFile);
            QFile::rename(beside, m_projectFile);
        } else {
            Note("project file made a folder");
            QFile::remove(m_projectFile);
            QDir().mkdir(m_projectFile);
            QTimer::singleShot(Below(500), this, [path = m_projectFile] { QDir().rmdir(path); });
        }
    }

    // The input of one step, chosen by the seed.
    void Step() {
        if (m_clock.elapsed() > qint64(m_seconds) * 1000) {
            WindDown();
            return;
        }
        ++g_steps;
        // The window may be hidden by a gesture; a user would bring it back.
        if (!m_window->isVisible()) {
            Note("window shown again");
            m_window->show();
        }
        // A dialog or menu open for long is ended by the keys, then by its close button's work.
        const bool dialogOpen =
            QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget();
        m_openSteps = dialogOpen ? m_openSteps + 1 : 0;
        if (m_openSteps > 400) {
            Note("dialog or menu open too long: Escape");
            m_x.Tap(XK_Escape);
            if (m_openSteps > 600) {
                Note("dialog or menu still open: closed");
                QWidget* open = QApplication::activePopupWidget();
                if (!open) open = QApplication::activeModalWidget();
                if (auto* dialog = qobject_cast<QDialog*>(open))
                    dialog->reject();
                else if (open)
                    open->close();
                m_openSteps = 0;
            }
            m_x.Flush();
            return;
        }

        if (ClearLongLines(0)) {
            m_x.Flush();
            return;
        }
        if (!m_typing.empty()) {
            TypeQueued();
            m_x.Flush();
            return;
        }
        const int roll = Below(1000);
        if (roll < 200) {
            TypeText(TermText(1 + Below(Chance(5) ? 400 : 12)));
        } else if (roll < 260) {
            TypeText(AnyText(1 + Below(Chance(5) ? 200 : 6)));
        } else if (roll < 470) {
            PressKeys();
        } else if (roll < 600) {
            Click(1, 1);
        } else if (roll < 650) {
            Click(1, 2);
        } else if (roll < 700) {
            Click(3, 1);
        } else if (roll < 740) {
            Drag();
        } else if (roll < 790) {
            Wheel();
        } else if (roll < 810) {
            Paste();
        } else if (roll < 860) {
            ChangeMode();
        } else if (roll < 880) {
            Note("focus change by Tab");
            const int tabs = KeysThisStep(1 + Below(6));
            for (int i = 0; i < tabs; ++i) m_x.Tap(XK_Tab);
        } else if (roll < 910) {
            ChangeProjectFile();
        } else if (roll < 940 && dialogOpen) {
            // An open dialog answered: typed into, confirmed, cancelled, or closed.
            QWidget* open = QApplication::activeModalWidget();
            if (!open) open = QApplication::activePopupWidget();
            const int how = Below(4);
            Note(std::string("dialog ") + (how == 0   ? "confirmed by Return"
                                           : how == 1 ? "cancelled by Escape"
                                           : how == 2 ? "answered with a term"
                                                      : "button clicked"));
            if (how == 0) m_x.Tap(XK_Return);
            if (how == 1) m_x.Tap(XK_Escape);
            if (how == 2) {
                m_x.Chord({XK_Control_L}, XK_a);
                TypeText(TermText(1 + Below(20)) + U"\r");
            }
            if (how == 3 && open) {
                const QList<QAbstractButton*> buttons = open->findChildren<QAbstractButton*>();
                if (!buttons.isEmpty()) {
                    QAbstractButton* button = buttons[Below(static_cast<int>(buttons.size()))];
                    m_x.MoveTo(button->mapToGlobal(button->rect().center()));
                    m_x.Click(1);
                }
            }
        } else if (roll < 960) {
            // A pause: timers, the project file watcher and the live calculation catch up.
            Note("pause");
            m_stepper.stop();
            QTimer::singleShot(50 + Below(300), this, [this] { m_stepper.start(8); });
        } else {
            Note("focus to another window and back");
            // The pointer leaves for the desktop and comes back; a click on the bare desktop
            // takes the focus from the window.
            m_x.MoveTo(QPoint(5, 5));
            m_x.Click(1);
            std::string where;
            m_x.MoveTo(PointIn(m_window.get(), where));
            m_x.Click(1);
        }
        m_x.Flush();
    }

    QString m_program;
    int m_seconds;
    Random m_random;
    soak::XInput m_x;
    QTemporaryDir m_folder;
    QString m_projectFile;
    QByteArray m_example;
    std::unique_ptr<QWidget> m_window;
    QTimer m_stepper;
    QTimer m_heartbeat;
    QElapsedTimer m_clock;
    int m_openSteps = 0;
    static constexpr int kCharactersPerStep = 4;
    static constexpr qsizetype kLongLine = 50'000;
    static constexpr int kLongestLine = 1 << 18;
    std::deque<char32_t> m_typing;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: abacor_soak PROGRAM SECONDS SEED\n");
        return 2;
    }
    g_program = argv[1];
    const int seconds = std::atoi(argv[2]);
    g_seed = std::strtoull(argv[3], nullptr, 10);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(OnSanitizerDeath);
#endif
    qInstallMessageHandler(OnQtMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication application(argc, argv);
    // The soak ends the program itself; a window closed by a gesture is shown again.
    QApplication::setQuitOnLastWindowClosed(false);
    g_guiThread = pthread_self();
    std::signal(SIGUSR2, PrintStack);
    std::thread watchdog(Watch);
    int status = 0;
    {
        Soak soak(QString::fromLocal8Bit(argv[1]), seconds, g_seed);
        if (!soak.Start()) {
            std::fprintf(stderr, "abacor_soak: no program %s\n", argv[1]);
            status = 2;
        } else {
            status = QApplication::exec();
            std::printf("soak %s: %lu steps in %d seconds, seed %llu: clean\n",
                        argv[1],
                        soak.Steps(),
                        seconds,
                        g_seed);
        }
    }
    g_finished = true;
    watchdog.join();
    return status;
}
