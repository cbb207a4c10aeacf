#pragma once
// What the window tests share: frmMain over a temporary program folder that may hold a project
// file, with prompts answered from a queue and recorded, and the gestures the tests use on it.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "abacor/mainwindow/main_window.h"

namespace abacor::test {

#ifdef ABACOR_EXAMPLE_PROJECT_FILE
inline QByteArray ExampleProjectFile() {
    QFile file(ABACOR_EXAMPLE_PROJECT_FILE);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
#endif

// One notch of the mouse wheel over `widget`, sent to it: -120 turns towards the user.
inline void TurnWheel(QWidget* widget, int delta = -120) {
    const QPointF centre = QRectF(widget->rect()).center();
    QWheelEvent wheel(centre,
                      widget->mapToGlobal(centre),
                      QPoint(),
                      QPoint(0, delta),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &wheel);
}

// A control of `window` found by its object name, the name the program gives it ("ePic(2)",
// "eCheck(4)", "eZoom"); a test that asks for one the window lacks fails at once.
template <typename T = QWidget>
T* Control(const QWidget& window, const char* name) {
    T* control = window.findChild<T*>(QString::fromLatin1(name));
    if (!control) qFatal("the window has no control named %s", name);
    return control;
}

struct WindowFixture {
    // Without a project file the folder holds none.
    explicit WindowFixture(const std::optional<QByteArray>& projectFile = std::nullopt) {
        if (projectFile) Write(*projectFile);
        window = std::make_unique<MainWindow>(MainWindow::Options{
            folder.path(),
            "abacor3",
            [this](const QString& title, const QString& prompt, const QString& defaultText) {
                asked.append({title, prompt, defaultText});
                // What happens while the dialog is open, such as a save of the project file.
                if (whilePrompting) std::exchange(whilePrompting, {})();
                return answers.isEmpty() ? QString() : answers.takeFirst();
            },
            {},
            [this](QWidget*, bool vectorToo) {
                savesOffered.append(vectorToo);
                return savePath;
            }});
        window->SetTableSaveDialog([this](QWidget*) { return savePath; });
        window->show();
    }

    // Rewrites the project file in place, as a text editor does.
    void Write(const QByteArray& projectFile) {
        QFile file(folder.filePath("abacor3.abk"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(projectFile);
    }

    QComboBox* modes() const { return window->eModeSelect; }
    QListWidget* list() const { return window->abList; }
    QString line(int row) const { return list()->item(row)->text(); }
    QStringList lines() const {
        QStringList items;
        for (int row = 0; row < list()->count(); ++row) items << line(row);
        return items;
    }

    // Chooses the mode-list entry with this caption, as the program sets it.
    bool choose(const QString& caption) {
        const int index = modes()->findText(caption);
        if (index < 0) return false;
        modes()->setCurrentIndex(index);
        return true;
    }

    // Opens the mode list and chooses the entry at `index` with the keys, as a user does.
    void chooseInOpenList(int index) {
        modes()->showPopup();
        QAbstractItemView* view = modes()->view();
        QTRY_VERIFY(view->isVisible());
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
    }

    // Makes `row` the one selected line of the list.
    void select(int row) {
        list()->setCurrentRow(row);
        list()->clearSelection();
        list()->item(row)->setSelected(true);
    }

    QPoint rowCentre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }

    void doubleClick(int row) {
        select(row);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }

    // Edits line `row` by a double click, answering the dialog with `answer`.
    void enter(int row, const QString& answer) {
        answers << answer;
        doubleClick(row);
    }

    // Types a zoom into the zoom box and presses Enter.
    void zoom(const QString& text) {
        QLineEdit* line = Control<QComboBox>(*window, "eZoom")->lineEdit();
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Return);
    }

    QColor pixel(int x, int y) const { return window->CanvasImage().pixelColor(x, y); }

    QTemporaryDir folder;
    std::unique_ptr<MainWindow> window;
    QStringList answers;
    QList<QStringList> asked;
    std::function<void()> whilePrompting;  // runs once, in the next prompt
    QString savePath;          // the answer of the save dialogs, the picture's and the table's
    QList<bool> savesOffered;  // per picture save dialog: whether SVG was offered
};

}  // namespace abacor::test
