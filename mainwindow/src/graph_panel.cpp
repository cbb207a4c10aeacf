#include "graph_panel.h"

#include <QComboBox>
#include <QLabel>

#include "abacor/widgets/controls.h"
#include "image_canvas.h"
#include "layout.h"

namespace abacor {

GraphPanel::GraphPanel(QWidget* window) : QObject(window) {
    ePic2 = new ImageCanvas(window);
    ePic2->setObjectName("ePic(2)");
    PlaceTwips(ePic2, layout::kCanvas);
    ePic2->hide();
    eLabel2 = new QLabel("1 x", ePic2);
    eLabel2->setObjectName("eLabel(2)");
    PlaceTwips(eLabel2, layout::kZoomCaption);
    eLabel2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    eLabel2->hide();

    eZoom = new QComboBox(window);
    eZoom->setObjectName("eZoom");
    eZoom->setEditable(true);
    eZoom->addItems({"20", "10", "4", "2", "1", "1/2", "1/4", "1/10"});
    eZoom->setCurrentText("1");
    PlaceTwips(eZoom, layout::kZoom);
    eZoom->hide();
}

void GraphPanel::ShowZoom(bool shown) {
    eZoom->setVisible(shown);
    eLabel2->setVisible(shown);
}

}  // namespace abacor
