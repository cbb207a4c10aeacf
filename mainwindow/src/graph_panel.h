#pragma once
// Graph mode's controls on frmMain: the canvas panel ePic(2) with its zoom caption, and the zoom
// box over the canvas's top right corner. Script drawings share the canvas.

#include <QObject>

class QComboBox;
class QLabel;
class QWidget;

namespace abacor {

class ImageCanvas;

class GraphPanel : public QObject {
    Q_OBJECT

public:
    // Creates the canvas, hidden, and the zoom box and caption, hidden, showing "1" and "1 x".
    explicit GraphPanel(QWidget* window);

    // Shows or hides the zoom box and its caption; the canvas is shown by the frame once the
    // window has its new size.
    void ShowZoom(bool shown);

    ImageCanvas* ePic2 = nullptr;  // the canvas
    QLabel* eLabel2 = nullptr;
    QComboBox* eZoom = nullptr;
};

}  // namespace abacor
